#pragma once
// The challenge menu: one tab per kind, one card per challenge of that kind
// (ChallengeCatalog's order), the daily reset and its "Reset in: " line. It
// also records the results of the challenge being played, as the tabs do: a
// win (from player level 11) marks it completed, every failure marks it
// failed. The settings panel and the home screen reach it through
// IChallengeMenu.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/IChallengeMenu.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class ChallengeAsset;
class Level;

class ChallengeLevel : public Singleton<ChallengeLevel>, public IChallengeMenu {
 public:
  ChallengeLevel() = default;
  // Holds its subscriptions; never copied.
  ChallengeLevel(const ChallengeLevel&) = delete;

  // Player levels above this one see challenges.
  static constexpr int LAST_LEVEL_WITHOUT = 10;
  // Prefix of a tab's dot key (+ the tab's title): a challenge of the tab was
  // unlocked by a win and the tab has not been looked at since.
  static constexpr const char* CHALLENGE_UNLOCKED = "CHALLENGE_WATCHED_";

  // ---- set by the scene ----
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::ui::Text> reset_text;
  // Rebuilds the cards' faces and the tab dots (the menu's view).
  std::function<void()> refreshView;

  void Awake() override;
  void OnDestroy() override;

  // Daily reset check, then shows the panel.
  void Open();
  void Close();
  bool IsOpen() const;

  // "Time Rush", "Color Box", "Playmate", else "Treasure Hunt".
  static std::string GetChallengeLevelName(int kind);

  // ---- IChallengeMenu ----
  void FailCurrentChallenge() override;
  void OpenChallengeMenu() override { Open(); }
  std::vector<ChallengeMark> Challenges() const override;

  // A card's play: the clock of the daily reset, the card number, Play, and
  // the challenge handed to the level loader.
  void PlayChallenge(const std::shared_ptr<ChallengeAsset>& challenge);
  // Hands the challenge to the loader and restarts the level (set by the scene).
  std::function<void(const std::shared_ptr<ChallengeAsset>&)> loadChallenge;

  // Challenges unlocked, not completed and not failed (the side button's badge).
  static int CountOpenChallenges();
  // Every challenge whose unlock level is reached is unlocked; `markTabs`
  // puts the dot on the tabs of those unlocked now.
  static void UnlockReached(int playerLevel, bool markTabs = false);

  const std::optional<std::string>& ResetText() const { return resetText_; }

 private:
  void OnLevelCompleted(Level* level);
  void OnLevelFailed(Level* level);

  std::vector<engine::Subscription> subscriptions_;
  std::optional<std::string> resetText_;
};

// The challenge asset of the level being played, if it is one.
ChallengeAsset* CurrentChallenge();

}  // namespace game
