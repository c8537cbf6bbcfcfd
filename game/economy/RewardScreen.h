#pragma once
// The chest overlay that hands out a list of rewards: the background darkens,
// a closed chest jumps from where the reward was won, bursts open, the rewards
// rise out of it one after another and each is granted as its rise ends, then
// the chest shrinks away. A list of coins only skips the chest: one coin
// blast of their sum.
//
// There is a view for every entry (views are added from the first one as a
// list needs them). Gems handed to DoChestReward are paid by a gem blast when
// their rise ends. A call made while a sequence runs waits for it to end, so
// two lists never share the views.
#include <deque>
#include <functional>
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
class Transform;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class RewardData;
class WinStreakChestRewardItem;

class RewardScreen : public Singleton<RewardScreen> {
 public:
  // The overlay in code: a dim background, the chest ("ChestIcon", closed and
  // open) and one reward view; hidden until the first call.
  static RewardScreen* Build(engine::ui::RectTransform* parent);

  float chestJumpDuration = 0.5f;
  float chestPunchDuration = 0.3f;
  float rewardsDelay = 0.2f;
  float rewardsMoveDuration = 0.4f;
  float rewardsMoveDistance = 10.0f;
  engine::Ref<engine::ui::Image> backgroundImg;
  float backgroundFadeDuration = 0.3f;
  float backgroundAlpha = 0.45f;
  float finishDelay = 1.0f;
  float chestHideDuration = 0.3f;
  engine::Ref<engine::GameObject> chestContainer;
  engine::Ref<engine::GameObject> chestTarget;
  engine::Ref<engine::GameObject> chestOpen, chestClosed;
  engine::Ref<engine::GameObject> mainContainer;
  std::vector<engine::Ref<WinStreakChestRewardItem>> rewardItems;

  using Rewards = std::vector<std::shared_ptr<RewardData>>;

  void DoChestReward(ResourceItemType sourceItemType, const std::string& sourceId, Rewards rewards,
                     glm::vec3 chestStartPos, bool isChestOnly);
  void DoChestRewardSequence(ResourceItemType sourceItemType, const std::string& sourceId,
                             Rewards rewards, glm::vec3 chestStartPos,
                             std::function<void()> action = nullptr);

  bool IsRunning() const { return running_; }
  // Sequences waiting for the running one.
  size_t Queued() const { return queue_.size(); }

 private:
  struct Sequence {
    ResourceItemType type;
    std::string id;
    Rewards rewards;
    glm::vec3 start;
    bool payGems;
    std::function<void()> action;
  };
  void Enqueue(Sequence s);
  engine::Routine RunQueue();
  engine::Routine ChestSequence(Sequence s);
  engine::Routine Rise(WinStreakChestRewardItem* view, std::shared_ptr<RewardData> reward,
                       ResourceItemType type, std::string id, bool payGems);
  engine::Routine FadeBackground(float from, float to);
  engine::Routine ShrinkChest();
  WinStreakChestRewardItem* View(size_t i);

  std::deque<Sequence> queue_;
  bool running_ = false;
};

}  // namespace game
