/*
 * Keeps a challenge's progress in the key-value store and reports changes to listeners and
 * analytics. Nothing is cached: each query builds its key from the kind's prefix and the challenge
 * number and asks the store again. Unlock, Completed and Failed write first and raise their event
 * last, because listeners read the state back. Without a store, queries give false, 0 or empty
 * text and writes are skipped, while events and analytics still go out.
 */
#include "game/challenges/ChallengeAsset.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {
namespace {

struct ActiveCard {
  int number = 0;
};

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

// A counter that a damaged save left below 0 starts again from 0.
int ReadCounter(const std::string& key) {
  engine::KeyValueStore* store = Store();
  const int value = store ? store->GetInt(key, 0) : 0;
  // A stored -3 is logged and read as 0, so the next increment writes 1 over it.
  if (value < 0) {
    engine::log::Error("CHALLENGE::: Stored counter \"{}\" is {}; read as 0", key, value);
    return 0;
  }
  return value;
}

// Indexed by ContainerType's value, so the order must match the enum: index 2 is "red" and
// ContainerType::Red is 2.
constexpr std::array<std::string_view, 7> kContainerNames = {"none",   "blue", "red",   "green",
                                                             "purple", "teal", "yellow"};

}  // namespace

int ChallengeAsset::ActiveCardNumber() {
  return GameContext::Current().Slot<ActiveCard>().number;
}

void ChallengeAsset::SetActiveCardNumber(int number) {
  GameContext::Current().Slot<ActiveCard>().number = number;
}

// The ids already end in an underscore, so time_ with number 12 gives "time__12try_". Changing the
// format would orphan saved counters.
std::string ChallengeAsset::PlayedKey() const {
  return AnalyticID() + "_" + std::to_string(challengeNumber) + "try_";
}

std::string ChallengeAsset::CompletedCountKey() const {
  return AnalyticID() + "_" + std::to_string(challengeNumber) + "completed_";
}

bool ChallengeAsset::IsUnlocked() const {
  const engine::KeyValueStore* store = Store();
  return store && store->GetInt(UnlockID() + std::to_string(challengeNumber), 0) == 1;
}

bool ChallengeAsset::IsCompleted() const {
  const engine::KeyValueStore* store = Store();
  return store && store->GetInt(CompletedID() + std::to_string(challengeNumber), 0) == 1;
}

bool ChallengeAsset::IsFailed() const {
  const engine::KeyValueStore* store = Store();
  return store && store->HasKey(FailedID() + std::to_string(challengeNumber));
}

std::string ChallengeAsset::FailedDate() const {
  const engine::KeyValueStore* store = Store();
  return store ? store->GetString(FailedID() + std::to_string(challengeNumber), "") : "";
}

int ChallengeAsset::PlayedCount() const {
  return ReadCounter(PlayedKey());
}

int ChallengeAsset::CompletedCount() const {
  return ReadCounter(CompletedCountKey());
}

void ChallengeAsset::ChallengePlayed() {
  if (engine::KeyValueStore* store = Store()) store->SetInt(PlayedKey(), PlayedCount() + 1);
}

void ChallengeAsset::ChallengeCompleted() {
  if (engine::KeyValueStore* store = Store())
    store->SetInt(CompletedCountKey(), CompletedCount() + 1);
}

void ChallengeAsset::Unlock() {
  if (engine::KeyValueStore* store = Store())
    store->SetInt(UnlockID() + std::to_string(challengeNumber), 1);
  // Raised after the flag is stored, since a listening card asks IsUnlocked() while it redraws.
  if (UnlockedEvent.ListenerCount() > 0) UnlockedEvent.Raise();
}

void ChallengeAsset::Play() {
  stageLevelCount = 0;
  // Must precede the notification below, which reads the counter back: the first run reports 1.
  ChallengePlayed();
  AnalyticEventsNotifier::NotifyChallengeLevelCount(AnalyticID(), ActiveCardNumber(),
                                                    PlayedCount());
  engine::KeyValueStore* store = Store();
  if (store && store->GetInt(CHALLENGE_PLAYED, 0) == 0) {
    store->SetInt(CHALLENGE_PLAYED, 1);
    AnalyticEventsNotifier::SetChallengePlayedDimension("null");
  }
}

void ChallengeAsset::Completed() {
  if (engine::KeyValueStore* store = Store())
    store->SetInt(CompletedID() + std::to_string(challengeNumber), 1);
  AnalyticEventsNotifier::NotifyChallengeLevel(AnalyticID(), ActiveCardNumber(), true);
  ChallengeCompleted();
  CompletedEvent.Raise();
}

void ChallengeAsset::Failed() {
  if (engine::KeyValueStore* store = Store())
    store->SetString(FailedID() + std::to_string(challengeNumber),
                     engine::FormatIso8601(engine::WallClock::Now()));
  AnalyticEventsNotifier::NotifyChallengeLevel(AnalyticID(), ActiveCardNumber(), false);
  // Losing a replay of a challenge already won still stores the date and sends the analytics, but
  // raises no event.
  if (!IsCompleted()) FailedEvent.Raise();
}

// Removing the key is what ends the failed state; no event is raised, so listeners are not told.
void ChallengeAsset::DeleteDateKey() {
  if (engine::KeyValueStore* store = Store())
    store->DeleteKey(FailedID() + std::to_string(challengeNumber));
}

void ChallengeAsset::ChangeReward() {
  if (ChangeRewardEvent.ListenerCount() > 0) ChangeRewardEvent.Raise();
}

std::string_view ContainerTypeName(ContainerType type) {
  // A negative value becomes huge as size_t, so the one bounds check below covers both ends.
  const auto i = static_cast<size_t>(type);
  return i < kContainerNames.size() ? kContainerNames[i] : "none";
}

bool ParseContainerType(std::string_view name, ContainerType* out) {
  for (size_t i = 0; i < kContainerNames.size(); ++i)
    if (kContainerNames[i] == name) {
      *out = static_cast<ContainerType>(i);
      return true;
    }
  // On failure *out is left untouched.
  return false;
}

}  // namespace game
