#pragma once
// The Playmate party on game time: the buttons, the characters picked for
// them (the player's first, named "YOU"), the colours they collect, the worm
// pictures flying to them, the friends' schedule and the double-release
// icons. The mode's component drives it (Tick with the game time) and draws
// it; everything random comes from engine::Random::Shared(), so a run
// started with a seed replays.
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/challenges/playmate/FriendSchedule.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/challenges/playmate/FriendshipPowerUpButton.h"

namespace game {

class FriendshipParty {
 public:
  static constexpr const char* PLAYER_NAME = "YOU";
  static constexpr const char* DOUBLE_RELEASE_ID = "doublerelease";
  // A released worm's picture waits, then flies to its button.
  static constexpr float WORM_PICTURE_WAIT = 0.4f;
  static constexpr float WORM_PICTURE_FLIGHT = 0.5f;
  // A friend's picture waits, then follows its curve.
  static constexpr float FRIEND_PICTURE_WAIT = 0.3f;
  static constexpr float FRIEND_PICTURE_FLIGHT = 0.8f;
  static constexpr int GIFT_PROGRESS = 2;

  float delay = 1.5f;         // before the buttons slide in
  float moveDuration = 0.3f;  // one button's slide
  float showInterval = 0.8f;  // between two buttons' slides

  // The buttons are as many as the asset says; each starts with the
  // character of its index.
  explicit FriendshipParty(const FriendshipCharacters& characters);
  FriendshipParty(const FriendshipParty&) = delete;
  FriendshipParty& operator=(const FriendshipParty&) = delete;

  // The intro's pick at game time `now`: button 0 gets the picked character
  // as "YOU", the others distinct characters drawn at random; the buttons
  // slide in and the friends' schedule starts. An index outside the
  // characters logs an error and changes nothing.
  bool AssignPowerUps(int selectedIndex, double now);
  bool HasParty() const { return !party_.empty(); }

  // Whether the colour (any case) is the target of a character of this run.
  bool IsWormInChallenge(std::string_view colorKeyword) const;
  // The party button collecting that colour; null when none.
  FriendshipPowerUpButton* ButtonForColor(std::string_view colorKeyword) const;
  const FriendshipPowerUpConfig* GetConfigForButton(const FriendshipPowerUpButton* button) const;
  // The picture colour of the button's character; white outside the party.
  glm::vec4 FindInspectorColorForTargetBot(const FriendshipPowerUpButton* button) const;
  std::string FindColorNameByMaterial(std::string_view materialName) const;

  // A released worm: when its material's colour feeds a party button, its
  // picture flies there and adds one step when it lands. True when it does.
  bool OnWormReleased(std::string_view materialName, int wormId = -1);
  // One friend action now (also what the schedule does); the buttons of the
  // sender and the target, none when the action was skipped.
  std::optional<FriendAction> PerformBotAction();
  const std::optional<FriendAction>& LastAction() const { return lastAction_; }
  void Tick(double now, float dt);

  // The failed run: the schedule and every flight stop, and the pictures go.
  void StopRoutines();
  // The won run: every button back to 0 and the party forgotten.
  void ResetButtons();
  void ResetButtons(int index);

  // Slide of button i: 0 hidden below, 1 in place.
  float ButtonSlide(int index) const;
  // The input mask: on while the buttons are hidden or sliding in.
  bool MaskEnabled() const { return maskEnabled_; }
  void HideProfiles();

  std::span<const std::unique_ptr<FriendshipPowerUpButton>> Buttons() const { return buttons_; }
  FriendshipPowerUpButton& Button(int index) { return *buttons_[static_cast<size_t>(index)]; }
  // The party in button order: the character index of each button that has one.
  struct Member {
    int config = -1;
    int button = -1;
  };
  std::span<const Member> Party() const { return party_; }
  const FriendshipCharacters& Characters() const { return characters_; }
  FriendSchedule& Schedule() { return schedule_; }
  DoubleReleaseCounter& DoubleRelease() { return doubleRelease_; }
  const DoubleReleaseCounter& DoubleRelease() const { return doubleRelease_; }

  // A picture on its way to a button; the view draws it from `from` (-1: the
  // worm, at `wormId`) to `target`.
  struct Flight {
    int from = -1;
    int target = -1;
    int wormId = -1;
    float age = 0.0f;
    float wait = 0.0f;
    float duration = 0.0f;
    glm::vec4 color{1.0f};
    float Progress() const;
  };
  std::span<const Flight> Flights() const { return flights_; }

  // Raised when a friend's picture lands (sender, target).
  engine::Event<int, int> OnFriendHelped;

 private:
  void OnPowerUpClicked(FriendshipPowerUpButton* button);
  void OnGiftActivated();
  int IndexOf(const FriendshipPowerUpButton* button) const;

  const FriendshipCharacters& characters_;
  std::vector<std::unique_ptr<FriendshipPowerUpButton>> buttons_;
  std::vector<Member> party_;
  std::vector<Flight> flights_;
  FriendSchedule schedule_;
  DoubleReleaseCounter doubleRelease_;
  std::vector<engine::Subscription> subscriptions_;
  std::vector<engine::Subscription> giftSubscriptions_;
  std::optional<FriendAction> lastAction_;
  double now_ = 0.0;
  double pickTime_ = -1.0;
  bool maskEnabled_ = true;
};

}  // namespace game
