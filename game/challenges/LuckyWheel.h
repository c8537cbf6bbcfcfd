#pragma once
// The lucky wheel: eight reward segments, spun with five progress points.
// Progress comes from won levels above player level 11 (one each, up to five),
// a rewarded ad (five) and a challenge's lucky-spin reward (its count), and is
// kept under "CurrentLevelCount". At each start one random segment shows a
// temporary reward until it is won. Every draw (the temporary segment and
// reward, the spin's angle) comes from the shared random numbers, so a seeded
// run replays it.
//
// Only a lucky-spin reward fills the wheel: any other reward adds nothing,
// whatever the last spin reward was. After a challenge gain the panel takes
// input again, whatever the progress, so its close button always works.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Level;
class RewardData;

class LuckyWheel : public Singleton<LuckyWheel> {
 public:
  LuckyWheel() = default;
  // Holds its subscriptions; never copied.
  LuckyWheel(const LuckyWheel&) = delete;

  static constexpr int SEGMENT_COUNT = 8;
  static constexpr float SEGMENT_ANGLE = 45.0f;
  static constexpr const char* CurrentLevelCountKey = "CurrentLevelCount";
  static constexpr int TotalLevelCount = 5;
  static constexpr int START_LEVEL = 11;

  float spinDuration = 1.0f;
  float fillDuration = 1.2f;
  float toIconDuration = 1.5f;

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> wheel;
  engine::Ref<engine::ui::Image> progressImg;
  engine::Ref<engine::ui::Text> progressText, descriptionText;
  engine::Ref<engine::GameObject> greenButton, yellowButton;
  std::vector<engine::Ref<engine::ui::Text>> segmentTexts;
  std::vector<engine::Ref<engine::ui::Image>> segmentIcons;
  std::vector<std::shared_ptr<const RewardData>> rewardData;
  std::vector<std::shared_ptr<const RewardData>> temporaryRewards;
  // Pays a claimed reward (set by the scene; unset: the reward grants itself).
  std::function<void(const RewardData&)> grant;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The segment under the pointer at a wheel angle (degrees).
  static int Segment(float angle);

  int CurrentLevelCount() const { return levelCount_; }
  void SetCurrentLevelCount(int count);
  bool CanSpin() const { return levelCount_ >= TotalLevelCount; }
  bool IsSpinning() const { return isSpinning_; }
  bool IsInteractable() const { return interactable_; }
  bool IsOpen() const;

  void OpenWheel();
  void CloseWheel();
  void OnSpinButton();
  void OnRewardedAdSuccess();
  // A challenge's lucky-spin reward of `spins`, flying from `from`.
  void GetChallengeReward(int spins);
  void ReplaceRandomReward();
  void ClaimReward(float angle);
  void OnLevelCompleted(Level* level);
  void OnLevelLoaded(Level* level);

  // The reward segment i shows now.
  std::shared_ptr<const RewardData> RewardAt(int i) const;
  bool HasTemporaryReward(int i) const { return originalRewards_.count(i) > 0; }
  // Raised on every progress change.
  engine::Event<> OnLevelCountChanged;
  // Raised with the claimed segment at the end of a spin.
  engine::Event<int> OnRewardClaimed;

  // What OpenWheel leads to when the wheel closes (the challenge menu).
  std::function<void()> onClosedAfterChallenge;

 private:
  void LoadProgress();
  void SaveProgress();
  void UpdateUITexts();
  void ShowSpinButton(bool show);
  void RefreshUI();
  void AddProgress(int count, float fill);

  int levelCount_ = 0;
  bool isSpinning_ = false;
  bool interactable_ = true;
  bool afterChallenge_ = false;
  float angle_ = 0.0f;
  std::map<int, std::shared_ptr<const RewardData>> originalRewards_;
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
