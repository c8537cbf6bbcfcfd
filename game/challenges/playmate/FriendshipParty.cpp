/*
 * Runs the party's rules, from the pick to the landing of each picture. AssignPowerUps fills
 * party_, which links character indices to button indices, and starts the schedule. Released worms
 * and friend actions do not add progress at once: they queue a Flight, and Tick adds the step when
 * it lands. The gift is the exception and adds its steps directly when activated. Tick must run
 * each frame, since it also moves the clock that ButtonSlide reads and lifts the input mask.
 */
#include "game/challenges/playmate/FriendshipParty.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/util/Random.h"
#include "game/puzzle/powerups/PowerUp.h"
#include "game/puzzle/powerups/PowerUpCollection.h"

namespace game {

// The characters are kept by reference, so they must outlive the party.
FriendshipParty::FriendshipParty(const FriendshipCharacters& characters) : characters_(characters) {
  const int n = std::max(0, characters.buttonCount);
  for (int i = 0; i < n; ++i) {
    auto button = std::make_unique<FriendshipPowerUpButton>();
    if (i < static_cast<int>(characters.configs.size()))
      button->Initialize(characters.configs[static_cast<size_t>(i)]);
    // The handler captures this, so the party has to stay at one address; the handles are stored
    // to keep the subscriptions with the party.
    subscriptions_.push_back(button->OnPowerUpUsed.Subscribe(
        [this](FriendshipPowerUpButton* b) { OnPowerUpClicked(b); }));
    buttons_.push_back(std::move(button));
  }
}

bool FriendshipParty::AssignPowerUps(int selectedIndex, double now) {
  const auto& configs = characters_.configs;
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(configs.size())) {
    engine::log::Error("Selected index {} is out of range for configs.", selectedIndex);
    return false;
  }
  // The old party is dropped only after the index check, so a bad index leaves a running party as
  // it was.
  party_.clear();
  if (buttons_.empty()) return false;
  const FriendshipPowerUpConfig& picked = configs[static_cast<size_t>(selectedIndex)];
  buttons_[0]->Initialize(picked);
  buttons_[0]->SetPlayerName(PLAYER_NAME);
  party_.push_back({selectedIndex, 0});
  engine::log::Info("Selected character: {}, Target Color: {}", picked.playerName,
                    picked.targetColorName);
  // Drawing from a pool without putting back keeps the characters distinct. With 7 characters and
  // pick 2 the pool is {0, 1, 3, 4, 5, 6}, and four of them go to buttons 1 to 4.
  std::vector<int> pool;
  for (int i = 0; i < static_cast<int>(configs.size()); ++i)
    if (i != selectedIndex) pool.push_back(i);
  for (int b = 1; b < static_cast<int>(buttons_.size()); ++b) {
    if (pool.empty()) {
      engine::log::Warn("Not enough configs to fill all buttons. Stopping at {}.", b);
      break;
    }
    const auto at =
        static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())));
    const int c = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    buttons_[static_cast<size_t>(b)]->Initialize(configs[static_cast<size_t>(c)]);
    party_.push_back({c, b});
    engine::log::Info("Assigned character: {}, Target Color: {}",
                      configs[static_cast<size_t>(c)].playerName,
                      configs[static_cast<size_t>(c)].targetColorName);
  }

  // The gift's progress goes to the party while the gift's button is still ready.
  giftSubscriptions_.clear();
  // The configs and the collection can name the same gift object. Subscribing to it twice would
  // run OnGiftActivated twice and add 4 steps instead of 2, so each pointer is kept once.
  std::vector<PowerUp*> gifts;
  const auto addGift = [&](PowerUp* p) {
    if (p && p->AnalyticID() == FriendshipPowerUpConfig::GIFT_ID &&
        std::find(gifts.begin(), gifts.end(), p) == gifts.end())
      gifts.push_back(p);
  };
  for (const FriendshipPowerUpConfig& c : configs) addGift(c.powerUp);
  addGift(PowerUpCollection::Shared().FindByAnalyticId(FriendshipPowerUpConfig::GIFT_ID));
  for (PowerUp* gift : gifts)
    giftSubscriptions_.push_back(gift->OnActivate.Subscribe([this] { OnGiftActivated(); }));

  // Setting now_ here as well lets ButtonSlide measure from this pick even before the next Tick.
  now_ = now;
  pickTime_ = now;
  maskEnabled_ = true;
  schedule_.Start(now, static_cast<int>(buttons_.size()), delay, showInterval);
  return true;
}

// Adds two steps to each party button. The gift character's own button is left out, unless a chest
// character currently holds the gift; then it is fed like the others. The chest is looked for
// first because it may come after the gift button in party_.
void FriendshipParty::OnGiftActivated() {
  bool chestHoldsGift = false;
  for (const Member& m : party_) {
    const auto& b = *buttons_[static_cast<size_t>(m.button)];
    if (b.IsRandom() && b.GetPowerUp() &&
        b.GetPowerUp()->AnalyticID() == FriendshipPowerUpConfig::GIFT_ID)
      chestHoldsGift = true;
  }
  for (const Member& m : party_) {
    auto& b = *buttons_[static_cast<size_t>(m.button)];
    if (b.IsGift() && !chestHoldsGift) continue;
    b.UpdateProgress(GIFT_PROGRESS);
  }
}

void FriendshipParty::OnPowerUpClicked(FriendshipPowerUpButton* button) {
  PowerUp* p = button ? button->GetPowerUp() : nullptr;
  if (p && p->AnalyticID() == DOUBLE_RELEASE_ID) doubleRelease_.ShowDoubleReleaseCounter();
}

bool FriendshipParty::IsWormInChallenge(std::string_view colorKeyword) const {
  // The empty check is repeated in ButtonForColor, so a material without a known colour never
  // counts as part of the challenge.
  return !colorKeyword.empty() && ButtonForColor(colorKeyword) != nullptr;
}

FriendshipPowerUpButton* FriendshipParty::ButtonForColor(std::string_view colorKeyword) const {
  const std::string wanted = ToLower(colorKeyword);
  if (wanted.empty()) return nullptr;
  // A colour shared by two characters goes to the later one.
  FriendshipPowerUpButton* found = nullptr;
  for (const Member& m : party_)
    if (characters_.configs[static_cast<size_t>(m.config)].targetColorName == wanted)
      found = buttons_[static_cast<size_t>(m.button)].get();
  return found;
}

int FriendshipParty::IndexOf(const FriendshipPowerUpButton* button) const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].get() == button) return static_cast<int>(i);
  return -1;
}

const FriendshipPowerUpConfig* FriendshipParty::GetConfigForButton(
    const FriendshipPowerUpButton* button) const {
  const int index = IndexOf(button);
  // A button that is null or not of this party has index -1. Members hold indices from 0 up, so
  // none matches and the result is null.
  for (const Member& m : party_)
    if (m.button == index) return &characters_.configs[static_cast<size_t>(m.config)];
  return nullptr;
}

glm::vec4 FriendshipParty::FindInspectorColorForTargetBot(
    const FriendshipPowerUpButton* button) const {
  const FriendshipPowerUpConfig* c = GetConfigForButton(button);
  if (!c) return glm::vec4(1.0f);
  return ColorForName(characters_.wormColors, c->targetColorName);
}

std::string FriendshipParty::FindColorNameByMaterial(std::string_view materialName) const {
  return game::FindColorNameByMaterial(characters_.wormColors, materialName);
}

bool FriendshipParty::OnWormReleased(std::string_view materialName, int wormId) {
  const std::string keyword = FindColorNameByMaterial(materialName);
  FriendshipPowerUpButton* button = ButtonForColor(keyword);
  if (!button) return false;
  // A sender of -1 marks a worm's picture. It lands 0.4 + 0.5 = 0.9 s after the release, and the
  // step is added then.
  flights_.push_back({-1, IndexOf(button), wormId, 0.0f, WORM_PICTURE_WAIT, WORM_PICTURE_FLIGHT,
                      ColorForName(characters_.wormColors, keyword)});
  return true;
}

std::optional<FriendAction> FriendshipParty::PerformBotAction() {
  // The views follow party_, so the indices in the chosen action are positions in party_. They are
  // turned into button indices below, before they reach a flight or lastAction_.
  std::vector<FriendView> views;
  for (const Member& m : party_) {
    const auto& b = *buttons_[static_cast<size_t>(m.button)];
    views.push_back({b.PlayerName(), true, b.IsReady()});
  }
  auto action = ChooseFriendAction(views, engine::Random::Shared());
  // Clearing first makes a skipped action read as none, not as the one before it.
  lastAction_.reset();
  if (!action) return lastAction_;
  const int sender = party_[static_cast<size_t>(action->sender)].button;
  const int target = party_[static_cast<size_t>(action->target)].button;
  flights_.push_back({sender, target, -1, 0.0f, FRIEND_PICTURE_WAIT, FRIEND_PICTURE_FLIGHT,
                      FindInspectorColorForTargetBot(buttons_[static_cast<size_t>(target)].get())});
  lastAction_ = FriendAction{sender, target};
  return lastAction_;
}

float FriendshipParty::Flight::Progress() const {
  // A picture with wait 0.3 and duration 0.8 stays at 0 up to age 0.3 and is half way at age 0.7.
  if (age <= wait) return 0.0f;
  return std::clamp((age - wait) / duration, 0.0f, 1.0f);
}

void FriendshipParty::Tick(double now, float dt) {
  now_ = now;
  // The schedule is polled before the flights age, so a picture queued now already ages by this
  // frame's dt.
  if (schedule_.Poll(now)) PerformBotAction();
  // Landings may add flights (none today) or reset buttons: copy out first.
  std::vector<Flight> landed;
  for (Flight& f : flights_) {
    f.age += dt;
    if (f.age >= f.wait + f.duration) landed.push_back(f);
  }
  // The test must stay the same as the one that fills landed. If they differed, a flight could
  // land twice or vanish without adding its step.
  std::erase_if(flights_, [](const Flight& f) { return f.age >= f.wait + f.duration; });
  for (const Flight& f : landed) {
    auto& target = *buttons_[static_cast<size_t>(f.target)];
    target.UpdateProgress(1);
    if (f.from >= 0) {
      target.ShowThankYou();
      const auto& sender = *buttons_[static_cast<size_t>(f.from)];
      engine::log::Info("[botAutoHelp] {} \xE2\x86\x92 {} color={}", sender.PlayerName(),
                        target.PlayerName(), engine::ToHexColor(f.color));
      OnFriendHelped(f.from, f.target);
    }
  }
  for (auto& b : buttons_) b->Tick(dt);
  // Before a pick, pickTime_ is -1. Without the first test, now - pickTime_ would look like a long
  // past pick and lift the mask. With 5 buttons it lifts 1.5 + 5 * 0.8 = 5.5 s after the pick, the
  // same wait the schedule uses.
  if (pickTime_ >= 0.0 &&
      now - pickTime_ >= static_cast<double>(delay) + static_cast<double>(showInterval) *
                                                          static_cast<double>(buttons_.size()))
    maskEnabled_ = false;
}

float FriendshipParty::ButtonSlide(int index) const {
  if (pickTime_ < 0.0) return 0.0f;
  // Button 2 starts 1.5 + 2 * 0.8 = 3.1 s after the pick. Half way through its 0.3 s slide t is
  // 0.5 and the result 0.75, so it starts fast and slows into place.
  const double start = pickTime_ + delay + static_cast<double>(showInterval) * index;
  const float t = std::clamp(static_cast<float>((now_ - start) / moveDuration), 0.0f, 1.0f);
  return 1.0f - (1.0f - t) * (1.0f - t);
}

void FriendshipParty::HideProfiles() {
  maskEnabled_ = true;
  // A negative pick time makes ButtonSlide return 0 and keeps Tick from lifting the mask until the
  // next AssignPowerUps.
  pickTime_ = -1.0;
}

void FriendshipParty::StopRoutines() {
  engine::log::Info("Challenge failed. Resetting all Friendship Challenge buttons.");
  schedule_.Stop();
  // Pictures dropped here never land, so they add no step. The party and the progress already made
  // are left alone.
  flights_.clear();
}

void FriendshipParty::ResetButtons() {
  engine::log::Info("Resetting all buttons.");
  for (auto& b : buttons_) b->ResetProgress();
  // With no members ButtonForColor finds nothing, so later worms start no flights; without the
  // gift subscriptions an activated gift adds nothing either.
  party_.clear();
  giftSubscriptions_.clear();
}

void FriendshipParty::ResetButtons(int index) {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) {
    engine::log::Warn("ResetButtons: Invalid index {}. Skipping reset.", index);
    return;
  }
  engine::log::Info("Resetting button at index {}", index);
  // Only the progress of this one button goes back; it stays in the party and keeps its colour.
  buttons_[static_cast<size_t>(index)]->ResetProgress();
}

}  // namespace game
