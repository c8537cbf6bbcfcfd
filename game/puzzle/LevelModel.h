#pragma once
// The rules-side state of a level in play, apart from its objects: the paths
// its worms are laid on (from the level file), its move limit, its live
// counts and its saved record. Level owns one, feeds it the worms' events and
// animates what follows; the answers that differ by mode come from the
// level's ChallengeRules, and the player's facts are passed in, not read.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/spline/SplinePoint.h"
#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelStateData.h"

namespace game {

class ChallengeRules;

// What the move rules need to know of the player.
struct PlayerFacts {
  int playerLevel = 1;
  // The hard-move test's control group (twice the worms in moves).
  bool hardMoveControlGroup = false;
};

class LevelModel {
 public:
  // `file` may be null: a level without worms. `name` names the record's file.
  LevelModel(std::string name, std::shared_ptr<const LevelFile> file);

  // ---- the level file ----
  const std::string& Name() const { return name_; }
  // Paths with at least two points.
  int WormCount() const { return wormCount_; }
  int MisclickCount() const { return file_ ? file_->misclickCount : 0; }
  int FileMaxMoveCount() const { return file_ ? file_->maxMoveCount : 0; }
  bool IsHardLevel() const { return file_ && file_->isHardLevel; }
  bool IsChallengeFile() const { return file_ && file_->isChallengeLevel; }
  // Path `index` of the file as the worm lays it: tail first, each point with
  // its axes (the head's forward and up carried along the path); empty when
  // the path has fewer than two points or there is none.
  std::vector<engine::SplinePoint> WormPoints(int index) const;
  bool HasForcedColor(int index) const;
  // The box around the level origin and every point, plus one unit, as the
  // level check sizes a level; centred on the origin.
  engine::Bounds LocalBounds() const;

  // ---- moves ----
  int MaxMoveCount(const ChallengeRules& rules, const PlayerFacts& player) const;
  // May go below zero.
  int MovesLeft(const ChallengeRules& rules, const PlayerFacts& player) const;
  bool CanRunOutOfMoves(const ChallengeRules& rules, const PlayerFacts& player) const;
  bool IsOutOfMoves(const ChallengeRules& rules, const PlayerFacts& player) const;

  // ---- the saved record ----
  LevelStateData& Record() { return record_; }
  const LevelStateData& Record() const { return record_; }
  // Takes up the saved record when it fits this level and may be resumed;
  // otherwise (and always where the rules start fresh) starts a fresh one and
  // saves it. True when the saved record was resumed.
  bool OpenRecord(const ChallengeRules& rules, const PlayerFacts& player);
  // The record may be resumed: not complete, not at the move limit where
  // moves run out, and some worm still in play.
  bool IsResumable(const ChallengeRules& rules, const PlayerFacts& player) const;

  // ---- live counts ----
  int CurrentWormCount() const { return currentWormCount_; }
  int ReleasingWormCount() const { return releasingWormCount_; }
  void StartCounts(const ChallengeRules& rules);
  // A worm that will never be in play (left in the record, not laid, taken).
  void WormGone() { --currentWormCount_; }
  // A tap reported by a worm; a power-up's worm costs no move.
  void CountTap(bool costsMove);
  // The worm `index` is leaving: counted out, and gone in the record.
  void WormLeaving(int index);
  // The worm `index` stopped with its head at `headDistance`.
  void WormStopped(int index, float headDistance);
  // A leaving worm is released; true when that completes the level.
  bool WormReleased(const ChallengeRules& rules);
  // A bump in the misclick test costs a share of the stars: of what lies above
  // the first star (`firstStar`), one allowed misclick's part.
  void Misclick(float firstStar);

 private:
  std::string name_;
  std::shared_ptr<const LevelFile> file_;
  LevelStateData record_;
  int wormCount_ = 0;
  int currentWormCount_ = 0;
  int releasingWormCount_ = 0;
};

}  // namespace game
