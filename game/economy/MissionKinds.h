#pragma once
// The mission kinds built so far. Counting kinds use the target as the number
// to reach and stop counting there; the level and rank kinds follow the
// player's level and rank.
#include <cstdint>
#include <memory>
#include <string>

#include "game/economy/Mission.h"

namespace game {

// Worms released.
class WormReleaseMission : public Mission {
 public:
  int releasedCount = 0;
  const char* Kind() const override { return "WormReleaseMission"; }
  int Progress() const override { return releasedCount; }
  void OnActivate() override;
};

// Taps on a worm whose way out was blocked.
class WormBumpMission : public Mission {
 public:
  int bumpCount = 0;
  const char* Kind() const override { return "WormBumpMission"; }
  int Progress() const override { return bumpCount; }
  void OnActivate() override;
};

// Rank-ups while active.
class RankUpMission : public Mission {
 public:
  int rankUpCount = 0;
  const char* Kind() const override { return "RankUpMission"; }
  int Progress() const override { return rankUpCount; }
  void OnActivate() override;
};

// The player level reached.
class ReachLevelMission : public Mission {
 public:
  const char* Kind() const override { return "ReachLevelMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// Levels completed: the player level - 1.
class CompleteLevelMission : public Mission {
 public:
  const char* Kind() const override { return "CompleteLevelMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// The player's rank reached.
class ReachRankMission : public Mission {
 public:
  const char* Kind() const override { return "ReachRankMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// Never activated: what it would count is left open.
class FindPaintBallMission : public Mission {
 public:
  int foundCount = 0;
  const char* Kind() const override { return "FindPaintBallMission"; }
  bool CanActivate() const override { return false; }
  int Progress() const override { return foundCount; }
  void OnActivate() override { foundCount = GetSavedProgress(); }
};

// Coins gained. The level's coins count once: at Next, where the panel adds
// them, and the blast that pays them then lands on a count that absorbs its
// credits up to that amount; what it has not absorbed by the next level's
// load is dropped.
class CollectCoinMission : public Mission {
 public:
  int collectedCount = 0;
  const char* Kind() const override { return "CollectCoinMission"; }
  int Progress() const override { return collectedCount; }
  void OnActivate() override;
  void AddLevelCompletedCoin(int levelCoins);
  int PendingAbsorb() const { return pendingAbsorb_; }

 private:
  void OnCoinChange(int64_t change);
  int pendingAbsorb_ = 0;
};

// A level finished with at most `bumpThreshold` bumps (progress 1). Its saved
// progress is loaded, so an achieved mission not yet paid survives a restart.
class FinishLevelWithinBumpMission : public Mission {
 public:
  int bumpThreshold = 10;
  int progress = 0;
  int bumpCount = 0;
  const char* Kind() const override { return "FinishLevelWithinBumpMission"; }
  int Progress() const override { return progress; }
  void OnActivate() override;
};

// A mission of the named kind, or null for a kind not known.
std::shared_ptr<Mission> MakeMission(const std::string& kind);

}  // namespace game
