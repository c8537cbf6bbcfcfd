#pragma once
// The rank bar of the play screen and the rank-up pop-up. The bar shows the
// progress towards the next rank between the two rank numbers; when a
// counted worm completes a rank the bar fills, play pauses for the pop-up
// (new rank, "+5", the item the rank unlocks), and the player takes the
// reward with Continue or three times it after a rewarded ad. A rank-up by
// ad (the ladder's) only updates the texts.
//
// A rank-up that comes while play is already paused (a pause task releasing
// worms) queues its pop-up as a pause task all the same, so its reward is
// never lost; the wait for a full bar gives up after a second of real time
// and sets the bar full, so a hidden bar still leads to the pop-up.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Level;
class PlayerRankHandler;
class Rank;
class ShopItemData;
class UIProgressBar;
class Worm;

class PlayerRankUI : public engine::Component {
 public:
  static constexpr const char* RV_PLACEMENT = "RANK_UP_3X_RV";
  // The longest wait, in real seconds, for the bar to show itself full.
  static constexpr double BAR_FILL_TIMEOUT = 1.0;

  engine::Ref<UIProgressBar> progressBar;
  engine::Ref<engine::ui::Image> currentRankImage;
  engine::Ref<engine::ui::Image> nextRankImage;
  engine::Ref<engine::GameObject> nextLevelChestImage;
  engine::Ref<engine::ui::Text> currentRankText;
  engine::Ref<engine::ui::Text> nextRankText;
  // The icon that flies from the bar's next rank into the pop-up and back to
  // the current rank; its first child is the badge decoration.
  engine::Ref<engine::ui::RectTransform> rankIcon;
  // The tier's badge picture inside the flying icon (badge variant).
  engine::Ref<engine::ui::Image> rankIcon1;
  engine::Ref<engine::ui::Text> rankIconText;
  // Where and how large the icon lands inside the pop-up.
  engine::Ref<engine::ui::RectTransform> popUpRankIconPos;
  // The pop-up's own badge: the new rank's tier picture in the badge variant.
  engine::Ref<engine::ui::Image> popUpRankBadge;
  // The pop-up badge's animation, fired by ACTIVATE_TRIGGER (badge variant).
  engine::Ref<engine::Animator> rankAnimation;
  engine::Ref<engine::ui::Image> rankStar;
  // The item the new rank unlocks; its parent is shown or hidden with it.
  engine::Ref<engine::ui::Image> shop_reward;
  engine::Ref<engine::GameObject> popUp;
  engine::Ref<engine::ui::Text> rankNameText;
  engine::Ref<engine::ui::Text> rankReachText;
  engine::Ref<engine::ui::Text> rewardAmountText;
  engine::Ref<engine::ui::Text> rankLevelText;
  engine::Ref<engine::ui::Button> popUpContinueBtn;
  engine::Ref<engine::GameObject> rankPBContainer;
  engine::Ref<engine::ui::Text> rvButtonText;
  engine::Ref<engine::ui::Text> rvBtnRewardText;
  engine::Ref<engine::ui::Text> coinBtnRewardText;
  // The gem amounts of the currency variant (reward + 5, three times on the ad button).
  engine::Ref<engine::ui::Text> gemBtnRewardText;
  engine::Ref<engine::ui::Text> gemRvBtnRewardText;
  static constexpr const char* ACTIVATE_TRIGGER = "Activate";
  float rankIconMoveDuration = 0.4f;
  float rankIconPunchScale = 0.35f;
  float rankIconPunchDuration = 0.5f;
  float popUpScaleDuration = 0.4f;
  glm::vec3 popUpScaleStartSize{0.65f, 0.65f, 0.65f};
  float coinBlastDelay = 0.5f;
  // The badge animation of the badge variant; the pop-up shows either way.
  bool isAbtest = false;
  // Presents the item the new rank unlocks (the unlock screen, set by the scene).
  std::function<void(ShopItemData*)> showUnlockedItem;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Initialize();
  void UpdateRankTexts();
  void SetPopUpTexts();
  std::string GetCurrentRankResourceID() const;
  void OnContinueButton();
  void OnCoinRewardedAd();
  void EnableWormSprite();
  void AddRankNameSpace();
  // A text's size in the rank name's font, glyph by glyph: the width is the
  // advances of the characters the font has (others are skipped), the height
  // the font's ascent to descent once any character counted. (0, 0) with a
  // warning when there is no usable font.
  glm::vec2 GetStringSize(const std::string& text) const;

  bool IsRankingUp() const { return rankingUp_; }
  bool IsPopUpShown() const;
  bool IsInitialized() const { return isInitialized_; }
  ShopItemData* UnlockedItem() const { return unlockedItemData_; }
  // Coins (or gems in the currency variant) the pop-up pays for the current rank.
  int PopUpReward() const;

 private:
  bool BadgeVariant() const;
  bool CurrencyVariant() const;
  void OnLevelLoaded(Level* level);
  void OnWormReleased(Worm* worm);
  void OnRankUp(int rank);
  void ShowBar(bool on);
  engine::Routine WaitForBar(engine::Ref<PlayerRankUI> self);
  engine::Routine PopUpRoutine();
  engine::Routine Appearance();
  engine::Routine FinishSequence(engine::Ref<PlayerRankUI> self);

  PlayerRankHandler* Handler() const;

  bool isContinueBtnPressed_ = false;
  bool rankingUp_ = false;
  bool isInitialized_ = false;
  bool rankNameMoved_ = false;
  int rewardMultiplier_ = 1;
  glm::vec3 coinBlastPosition_{0.0f};
  glm::vec2 initialRankNamePos_{0.0f};
  ShopItemData* unlockedItemData_ = nullptr;
  engine::Subscription loadedListener_;
  engine::Subscription releasedListener_;
  engine::Subscription rankUpListener_;
};

}  // namespace game
