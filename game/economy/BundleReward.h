#pragma once
// The reveal of a bundle: its coins on top, its unlimited lives and other
// rewards in a row below. Continue hands them over: the lives fly to the
// lives display, the coins blast to the counter, the others fly one after
// another to the Continue button and are granted as each arrives; then the
// screen closes. The coins paid are the sum of every coin reward, and every
// unlimited-life reward is granted; there is a view for each row reward.
// Nothing here is sold: ShowBundle is what a purchase would open.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ResourceItemType.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class RewardData;
class WinStreakChestRewardItem;

class BundleReward : public Singleton<BundleReward> {
 public:
  using Rewards = std::vector<std::shared_ptr<RewardData>>;

  // The screen in code, hidden until a bundle is shown.
  static BundleReward* Build(engine::ui::RectTransform* parent);

  float moveDuration = 1.0f;
  float waitPowerupDelay = 0.2f;
  float rewardDelay = 1.0f;
  engine::Ref<engine::GameObject> mainContainer;
  engine::Ref<engine::GameObject> coin;
  engine::Ref<engine::ui::Text> coinText;
  engine::Ref<engine::GameObject> extraLife;
  engine::Ref<engine::ui::Text> lifeText;
  engine::Ref<engine::GameObject> rewardContainer;
  engine::Ref<engine::ui::Button> continueButton;
  std::vector<engine::Ref<WinStreakChestRewardItem>> rewardItems;
  // Where the lives fly; the lives display's place, set by the display when it
  // starts. While the display is there its place is read again at each
  // hand-over, so a layout that moved it since is followed.
  glm::vec3 lifePos{0.0f};
  engine::Ref<engine::GameObject> lifeTarget;
  void SetLifeTarget(engine::GameObject* target);

  void OnCloned(const engine::CloneMap& map) override;

  void ShowBundle(ResourceItemType itemType, const std::string& id, Rewards rewards);
  void OnContinueButton();

  bool IsShown() const;
  bool HasCoin() const { return coinTotal_ > 0; }
  int CoinTotal() const { return coinTotal_; }
  size_t RowCount() const { return rewardDatas_.size(); }
  size_t LifeCount() const { return specialRewardDatas_.size(); }
  // "30m", or "2h" from an hour.
  static std::string LifeText(int minutes);

 private:
  WinStreakChestRewardItem* View(size_t i);
  engine::Routine HandOver();
  engine::Routine Fly(engine::Ref<engine::GameObject> view, std::shared_ptr<RewardData> reward,
                      glm::vec3 start, glm::vec3 control, glm::vec3 end);

  ResourceItemType currentResourceItemType_ = ResourceItemType::IAP;
  std::string productID_;
  int coinTotal_ = 0;
  Rewards rewardDatas_;
  Rewards specialRewardDatas_;
  bool handingOver_ = false;
};

}  // namespace game
