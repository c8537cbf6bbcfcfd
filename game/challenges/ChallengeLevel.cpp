/*
 * Runs the challenge menu and records how challenge levels end. Level events mark the played
 * challenge completed or failed, and a regular win may unlock new ones. Opening the menu brings
 * the stored state up to date before the view is redrawn, and a card's play prepares that state
 * before the level loader takes over. The challenges all come from the shared ChallengeCatalog.
 */
#include "game/challenges/ChallengeLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeDailyReset.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"

namespace game {

// Null without a game manager or a level, and on a regular level, so callers must check it. The
// pointer is borrowed from the level and must not be kept past it.
ChallengeAsset* CurrentChallenge() {
  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  if (!level || !level->IsChallengeLevel()) return nullptr;
  return dynamic_cast<ChallengeAsset*>(level->ChallengeData());
}

void ChallengeLevel::Awake() {
  if (EventHub* hub = EventHub::Instance()) {
    subscriptions_.push_back(
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
    subscriptions_.push_back(
        hub->OnLevelFailed.AddListener([this](Level* l) { OnLevelFailed(l); }, 0, this));
  }
}

void ChallengeLevel::OnDestroy() {
  // The listeners capture this, so they must be gone before the component is.
  subscriptions_.clear();
}

std::string ChallengeLevel::GetChallengeLevelName(int kind) {
  switch (static_cast<ChallengeLevelType>(kind)) {
    case ChallengeLevelType::Time:
      return "Time Rush";
    case ChallengeLevelType::ColorBox:
      return "Color Box";
    case ChallengeLevelType::Friend:
      return "Playmate";
    default:
      return "Treasure Hunt";
  }
}

void ChallengeLevel::OnLevelCompleted(Level* level) {
  if (GameManager::PlayerLevel() <= LAST_LEVEL_WITHOUT) return;
  auto* challenge = level && level->IsChallengeLevel()
                        ? dynamic_cast<ChallengeAsset*>(level->ChallengeData())
                        : nullptr;
  if (challenge) {
    challenge->Completed();
    return;
  }
  // A regular win may reach a challenge's unlock level.
  UnlockReached(GameManager::PlayerLevel() + 1, /*markTabs=*/true);
}

void ChallengeLevel::OnLevelFailed(Level* level) {
  auto* challenge = level && level->IsChallengeLevel()
                        ? dynamic_cast<ChallengeAsset*>(level->ChallengeData())
                        : nullptr;
  if (challenge) challenge->Failed();
}

// Records a failure without waiting for the level's own failed event; does nothing on a regular
// level.
void ChallengeLevel::FailCurrentChallenge() {
  if (ChallengeAsset* challenge = CurrentChallenge()) challenge->Failed();
}

std::vector<ChallengeMark> ChallengeLevel::Challenges() const {
  std::vector<ChallengeMark> marks;
  for (const auto& c : ChallengeCatalog::Shared().Challenges())
    marks.push_back({c->challengeNumber, c->unlockLevel, c->Name()});
  return marks;
}

void ChallengeLevel::UnlockReached(int playerLevel, bool markTabs) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  for (const auto& c : ChallengeCatalog::Shared().Challenges()) {
    // Challenges already unlocked are skipped, so a tab the player has looked at does not get its
    // dot back. At level 15, with unlock levels 11 (open), 15 and 20, only the second changes.
    if (playerLevel < c->unlockLevel || c->IsUnlocked()) continue;
    c->Unlock();
    if (markTabs && store) store->SetFloat(std::string(CHALLENGE_UNLOCKED) + c->Name(), 1.0f);
  }
}

int ChallengeLevel::CountOpenChallenges() {
  int n = 0;
  // Playmate challenges stay out of the count, as their tab only shows coming soon cards.
  for (const auto& c : ChallengeCatalog::Shared().Challenges())
    if (c->Kind() != ChallengeLevelType::Friend && c->IsUnlocked() && !c->IsCompleted() &&
        !c->IsFailed())
      ++n;
  return n;
}

void ChallengeLevel::Open() {
  // The order matters: the reset and the unlocks change the stored state that refreshView draws,
  // so both come before it, and the panel is shown last with its cards already right.
  const ChallengeDailyReset::Check check =
      ChallengeDailyReset::CheckChallengePlayed(ChallengeCatalog::Shared().Challenges());
  resetText_ = check.resetText;
  if (auto* text = reset_text.get()) {
    text->gameObject().SetActive(resetText_.has_value());
    if (resetText_) text->SetText(*resetText_);
  }
  UnlockReached(GameManager::PlayerLevel());
  if (refreshView) refreshView();
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
  engine::log::Info("CHALLENGE::: Menu opened{}", check.reset ? " after the daily reset" : "");
}

void ChallengeLevel::Close() {
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
}

bool ChallengeLevel::IsOpen() const {
  const engine::GameObject* panel = mainPanel.get();
  return panel && panel->activeSelf();
}

void ChallengeLevel::PlayChallenge(const std::shared_ptr<ChallengeAsset>& challenge) {
  if (!challenge) return;
  ChallengeDailyReset::SetChallengePlayed();
  // Set before the level loads because the completed screen later shows this number, which it
  // cannot work out from the level. A challenge outside the shared catalog gets 0.
  ChallengeAsset::SetActiveCardNumber(ChallengeCatalog::Shared().CardNumber(*challenge));
  challenge->Play();
  Close();
  if (loadChallenge) loadChallenge(challenge);
}

}  // namespace game
