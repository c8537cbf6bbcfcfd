/*
 * Turns game-state changes into a win count, a shield and a chest claim, and writes each change of
 * them to the key-value store. Initialize must have read the stored values before any state is
 * counted; Awake does it for an unlocked player, otherwise the first home screen after the unlock.
 * A win goes through IncrementStreak, which also marks a reached chest; a level left unwon goes
 * through OnLevelLost. The mark stays in the store until ClaimChest pays it, so a claim can come
 * in a later session.
 */
#include "game/economy/WinStreakTracker.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/JsonReader.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/RewardLoader.h"
#include "game/puzzle/Level.h"

namespace game {

namespace {

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

}  // namespace

// Errors are caught at two levels: a bad file gives an empty list, while a bad chest costs that
// chest alone and the loop goes on.
std::vector<WinStreakChestData> LoadWinStreakChests(const std::filesystem::path& file,
                                                    const std::filesystem::path& rewardsDir) {
  std::vector<WinStreakChestData> out;
  nlohmann::json root;
  try {
    root = engine::JsonReader::ParseFile(file);
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected an object");
    engine::JsonReader top(file, root);
    top.RejectUnknownKeys({"format", "chests"});
    if (top.Int("format") != 1) top.Fail("format", "unsupported version (this game reads 1)");
    // Called for its check alone: the list is walked below, outside this try.
    top.Array("chests");
  } catch (const engine::JsonError& e) {
    engine::log::Error("WinStreak: {}; no chests", e.what());
    return out;
  }
  const nlohmann::json& list = root["chests"];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      if (!list[i].is_object())
        engine::JsonReader::FailFile(file, fmt::format("field 'chests/{}': expected an object", i));
      engine::JsonReader in(file, list[i], fmt::format("chests/{}", i));
      in.RejectUnknownKeys({"step", "rewards"});
      WinStreakChestData chest;
      chest.stepIdx = in.Int("step");
      // IncrementStreak compares steps with a count it has just raised, so it is at least 1 and a
      // step 0 would never be reached.
      if (chest.stepIdx < 1) in.Fail("step", "a step counts from 1");
      for (const auto& n : in.Array("rewards")) {
        if (!n.is_string()) in.Fail("rewards", "expected reward asset names");
        auto loaded = RewardLoader::Load(rewardsDir / (n.get<std::string>() + ".json"));
        // One reward that fails to load drops the whole chest, so a chest is not paid in part.
        if (!loaded.ok) in.Fail("rewards", loaded.error);
        chest.rewards.push_back(loaded.value);
      }
      if (chest.rewards.empty()) in.Fail("rewards", "no reward");
      out.push_back(std::move(chest));
    } catch (const engine::JsonError& e) {
      engine::log::Error("WinStreak: {}; that chest is left out", e.what());
    }
  }
  return out;
}

int WinStreakTracker::ReadNonNegative(std::string_view key) {
  engine::KeyValueStore* store = Store();
  const int v = store ? store->GetInt(key, 0) : 0;
  if (v < 0) {
    engine::log::Error("WinStreak: stored \"{}\" is {}; read as 0", key, v);
    return 0;
  }
  return v;
}

void WinStreakTracker::Awake() {
  // Finds the tracker at call time instead of capturing `this`, so the hook holds no pointer to a
  // tracker that is gone.
  RewardOwners::Get().addWinStreakShield = [] {
    if (WinStreakTracker* t = WinStreakTracker::Instance()) t->AddShield();
  };
  if (IsUnlocked()) Initialize();
  stateChanges_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState s) { OnGameStateChange(s); }, this);
}

void WinStreakTracker::OnDestroy() {
  stateChanges_.Reset();
}

bool WinStreakTracker::IsUnlocked() const {
  return GameManager::PlayerLevel() >= START_LEVEL &&
         !ABTestManager::HomeScreenTest.IsControlGroup();
}

engine::SystemTime WinStreakTracker::WindowEnd(engine::SystemTime now) {
  // A window begun on Monday at 10:00 ends on Thursday at 23:59:59. The time of day is replaced in
  // local time, so the conversion back must come last.
  engine::LocalDateTime end =
      engine::WallClock::ToLocal(now + std::chrono::hours(24 * DURATION_IN_DAYS));
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  end.millisecond = 0;
  return engine::WallClock::FromLocal(end);
}

void WinStreakTracker::Initialize() {
  LoadResetDate();
  currentStreak_ = ReadNonNegative(STREAK_PREF_KEY);
  // Clamped to 0 or 1: a stored 5 reads as 1, a stored -2 as 0.
  shieldCount_ = std::min(1, ReadNonNegative(SHIELD_PREF_KEY));
  // The window may have run out while the game was closed; the count just read then belongs to the
  // old window.
  if (engine::WallClock::Now() >= resetDate_) {
    ResetStreak();
    SetNewResetDate();
  }
  isInitialized_ = true;
}

void WinStreakTracker::LoadResetDate() {
  engine::KeyValueStore* store = Store();
  const std::string text = store ? store->GetString(RESET_DATE_PREF_KEY) : std::string();
  if (text.empty()) {
    SetNewResetDate();
    return;
  }
  std::optional<engine::SystemTime> end = engine::ParseIso8601(text);
  if (!end) {
    engine::log::Error("WinStreak: stored \"{}\" is not a date (\"{}\"); a new window starts",
                       RESET_DATE_PREF_KEY, text);
    // The count goes with the unreadable date. ResetStreak writes 0 to the store, which Initialize
    // reads right after this.
    ResetStreak();
    SetNewResetDate();
    return;
  }
  const engine::SystemTime now = engine::WallClock::Now();
  // Begun just after midnight, a window lasts a little under 96 hours, so a real end stays within
  // this limit. The streak is kept here, unlike with an unreadable date.
  if (*end - now > std::chrono::hours(24 * (DURATION_IN_DAYS + 1))) {
    engine::log::Warn("WinStreak: the window's end is more than {} days ahead; pulled back",
                      DURATION_IN_DAYS + 1);
    SetNewResetDate();
    return;
  }
  resetDate_ = *end;
}

void WinStreakTracker::SetNewResetDate() {
  resetDate_ = WindowEnd(engine::WallClock::Now());
  const std::string text = engine::FormatIso8601(resetDate_);
  engine::log::Info("WINSTREAK::: reset date: {}", text);
  if (engine::KeyValueStore* store = Store()) store->SetString(RESET_DATE_PREF_KEY, text);
}

void WinStreakTracker::OnGameStateChange(GameState state) {
  if (!IsUnlocked()) return;
  if (!isInitialized_) {
    // A player who unlocks the streak during a session starts counting from the next home screen;
    // states before it are ignored.
    if (state == GameState::HomeScreen) Initialize();
    if (!isInitialized_) return;
  }
  switch (state) {
    case GameState::Playing: {
      GameManager* gm = GameManager::Instance();
      Level* level = gm ? gm->CurrentLevel().get() : nullptr;
      // A challenge level leaves the flag off, so quitting one costs neither shield nor streak. An
      // unknown level counts as a main-road one.
      inLevel_ = !(level && level->IsChallengeLevel());
      break;
    }
    case GameState::LevelCompleted:
      // Cleared at the win, or the next level load or home screen would be taken for a loss.
      inLevel_ = false;
      IncrementStreak();
      break;
    case GameState::HomeScreen:
    case GameState::RestartLevel:
    case GameState::LevelLoading:
      // Leaving a level can pass through several of these states. The first one clears the flag,
      // so a restart followed by a load is charged once.
      if (inLevel_) {
        inLevel_ = false;
        OnLevelLost();
      }
      break;
    default:
      break;
  }
}

// Negative once the end has passed, until Initialize or the next counted win starts a new window.
std::chrono::seconds WinStreakTracker::TimeLeft() const {
  return std::chrono::duration_cast<std::chrono::seconds>(resetDate_ - engine::WallClock::Now());
}

void WinStreakTracker::IncrementStreak() {
  // Checked before counting, so the win itself belongs to the new window: a streak of 7 whose
  // window has ended becomes 1, not 8.
  if (engine::WallClock::Now() >= resetDate_) {
    ResetStreak();
    SetNewResetDate();
  }
  ++currentStreak_;
  if (engine::KeyValueStore* store = Store()) {
    store->SetInt(STREAK_PREF_KEY, currentStreak_);
    for (const auto& chest : chestDatas)
      if (chest.stepIdx == currentStreak_) {
        store->SetInt(CHEST_AVAILABLE_KEY, 1);
        store->SetInt(CHEST_STEP_KEY, currentStreak_);
      }
  }
}

void WinStreakTracker::ResetStreak() {
  currentStreak_ = 0;
  if (engine::KeyValueStore* store = Store()) store->SetInt(STREAK_PREF_KEY, 0);
}

void WinStreakTracker::AddShield() {
  if (shieldCount_ > 0) return;
  shieldCount_ = 1;
  if (engine::KeyValueStore* store = Store()) store->SetInt(SHIELD_PREF_KEY, 1);
}

void WinStreakTracker::ConsumeShield() {
  if (shieldCount_ <= 0) return;
  --shieldCount_;
  if (engine::KeyValueStore* store = Store()) store->SetInt(SHIELD_PREF_KEY, shieldCount_);
}

void WinStreakTracker::OnLevelLost() {
  if (HasShield()) {
    engine::log::Info("WinStreak: the shield keeps the streak of {}", currentStreak_);
    ConsumeShield();
    return;
  }
  ResetStreak();
}

bool WinStreakTracker::IsChestAvailable() const {
  engine::KeyValueStore* store = Store();
  return store && store->GetInt(CHEST_AVAILABLE_KEY, 0) == 1;
}

bool WinStreakTracker::ClaimChest(std::vector<std::shared_ptr<const RewardData>>* paid) {
  engine::KeyValueStore* store = Store();
  if (!IsChestAvailable() || !store) return false;
  // Read before the key is deleted below.
  const int step = store->GetInt(CHEST_STEP_KEY, 0);
  // Cleared first: the claim never pays twice, even if cut off.
  store->SetInt(CHEST_AVAILABLE_KEY, 0);
  store->DeleteKey(CHEST_STEP_KEY);
  const WinStreakChestData* chest = nullptr;
  // The loop runs to the end, so of two chests on the same step the later one in the list is paid.
  for (const auto& c : chestDatas)
    if (c.stepIdx == step) chest = &c;
  if (!chest) {
    engine::log::Error("WinStreak: no chest at step {}; nothing is paid", step);
    return false;
  }
  // Step 3 gives "winstreak_003".
  const std::string id = fmt::format("winstreak_{:03d}", step);
  for (const auto& r : chest->rewards) {
    if (r->Kind() == RewardKind::Coins) {
      if (CoinManager* coins = CoinManager::Instance())
        coins->AddCoin(r->Count(), ResourceItemType::Extra, id);
    } else if (r->Kind() == RewardKind::Gems) {
      if (GemManager* gems = GemManager::Instance())
        gems->AddGem(r->Count(), ResourceItemType::Extra, id);
    } else {
      r->Use()->GrantReward(ResourceItemType::Extra, id);
    }
  }
  // Left untouched when the claim returns false.
  if (paid) *paid = chest->rewards;
  return true;
}

}  // namespace game
