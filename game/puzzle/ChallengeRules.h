#pragma once
// What a level's mode changes in the puzzle: distances, counts and what a
// release means. Level and Worm ask these questions and animate the answers;
// a new mode answers them in one place instead of adding branches there.
//
// RegularLevelRules are the rules of a regular level. ChallengeLevelRules add
// the challenge modes' answers (Color Box, Treasure Hunt, Playmate, Time
// Rush); the answers that depend on the worm ask the registered
// IChallengeModes, and with none registered the worm acts as in a regular
// level.
#include <memory>
#include <optional>

#include "game/puzzle/ChallengeLevelData.h"

namespace game {

class Worm;

// How the crawl of a freed worm ends.
enum class FreeCrawlEnd {
  // It crawls on and leaves as any freed worm does.
  CrawlOn,
  // After a short pause it is released, handed to the modes and switched off.
  HandOver,
  // It is released and switched off at once.
  SwitchOff,
};

class ChallengeRules {
 public:
  virtual ~ChallengeRules() = default;

  // ---- the level ----
  // Length of every worm's extended curve and of the blocking ray.
  virtual float MaxDistance(float levelSize) const = 0;
  // The move limit. `fileIsChallenge` is the level file's own flag.
  virtual int MaxMoveCount(int wormCount, int fileMaxMoveCount, bool fileIsChallenge,
                           bool hardMoveControlGroup) const = 0;
  virtual bool CanRunOutOfMoves(int playerLevel) const = 0;
  // The remaining-worm count the level starts from.
  virtual int StartingWormCount(int wormCount, int fileMaxMoveCount) const = 0;
  // Whether every start of the level drops its saved record.
  virtual bool StartsFresh() const = 0;
  // Whether the worms take the forced material of their path.
  virtual bool ForcesColors() const = 0;
  // Whether the worm laid on a path (with or without a forced material) is a king.
  virtual bool IsKingPath(bool forcedColor) const = 0;
  // The kind a new worm announces to its looks, if any.
  virtual std::optional<ChallengeLevelType> AnnouncedKind() const = 0;
  // Whether the level judges taps itself (failure when out of moves); where
  // it does not, the modes do.
  virtual bool FailsWhenOutOfMoves() const = 0;
  // Whether the last release completes the level.
  virtual bool ReleaseCompletesLevel() const = 0;
  // Whether a bump counts as a misclick (in the misclick test).
  virtual bool CountsMisclicks() const = 0;

  // ---- the worm ----
  // Whether a blocked worm always crawls back, whatever the solvability test says.
  virtual bool AlwaysCrawlBack() const = 0;
  // Whether the worm's actions ask the challenge modes.
  virtual bool UsesModes() const = 0;
  // Whether a freed worm may leave.
  virtual bool MayLeave(Worm& worm) const = 0;
  // Whether leaving raises the worm's unblocked event.
  virtual bool RaisesUnblocked() const = 0;
  // How far the worm crawls on its tap (`stop` being the ray's answer); none:
  // it does not crawl at all.
  virtual std::optional<float> CrawlDistance(Worm& worm, bool free, float stop) const = 0;
  // Whether the crawl slows down to a halt on its own.
  virtual bool CrawlSlowsDown(Worm& worm) const = 0;
  virtual FreeCrawlEnd EndOfFreeCrawl(Worm& worm) const = 0;
  // The freed worm of a HandOver end has arrived.
  virtual void HandOver(Worm& worm) const = 0;

  // Rules of a regular level (a worm without a level uses them).
  static const ChallengeRules& Regular();
  static const std::shared_ptr<const ChallengeRules>& SharedRegular();
};

class RegularLevelRules : public ChallengeRules {
 public:
  float MaxDistance(float levelSize) const override;
  int MaxMoveCount(int wormCount, int fileMaxMoveCount, bool fileIsChallenge,
                   bool hardMoveControlGroup) const override;
  bool CanRunOutOfMoves(int playerLevel) const override;
  int StartingWormCount(int wormCount, int fileMaxMoveCount) const override;
  bool StartsFresh() const override { return false; }
  bool ForcesColors() const override { return false; }
  bool IsKingPath(bool) const override { return false; }
  std::optional<ChallengeLevelType> AnnouncedKind() const override { return std::nullopt; }
  bool FailsWhenOutOfMoves() const override { return true; }
  bool ReleaseCompletesLevel() const override { return true; }
  bool CountsMisclicks() const override { return true; }
  bool AlwaysCrawlBack() const override { return false; }
  bool UsesModes() const override { return false; }
  bool MayLeave(Worm&) const override { return true; }
  bool RaisesUnblocked() const override { return true; }
  std::optional<float> CrawlDistance(Worm&, bool, float stop) const override { return stop; }
  bool CrawlSlowsDown(Worm&) const override { return false; }
  FreeCrawlEnd EndOfFreeCrawl(Worm&) const override { return FreeCrawlEnd::CrawlOn; }
  void HandOver(Worm&) const override {}
};

// A level played as a challenge. `inChallenge` is the level's challenge flag
// and `challenge` its challenge's data (either may be missing: the level's
// flag can be set apart from its data); each answer reads the one it always has.
class ChallengeLevelRules final : public RegularLevelRules {
 public:
  ChallengeLevelRules(bool inChallenge, const ChallengeLevelData* challenge);

  bool CanRunOutOfMoves(int playerLevel) const override;
  int StartingWormCount(int wormCount, int fileMaxMoveCount) const override;
  bool StartsFresh() const override { return challenge_ != nullptr; }
  bool ForcesColors() const override { return inChallenge_; }
  bool IsKingPath(bool forcedColor) const override;
  std::optional<ChallengeLevelType> AnnouncedKind() const override;
  bool FailsWhenOutOfMoves() const override { return !inChallenge_; }
  bool ReleaseCompletesLevel() const override;
  bool CountsMisclicks() const override;
  bool AlwaysCrawlBack() const override;
  bool UsesModes() const override;
  bool MayLeave(Worm& worm) const override;
  bool RaisesUnblocked() const override { return !colorBox_; }
  std::optional<float> CrawlDistance(Worm& worm, bool free, float stop) const override;
  bool CrawlSlowsDown(Worm& worm) const override;
  FreeCrawlEnd EndOfFreeCrawl(Worm& worm) const override;
  void HandOver(Worm& worm) const override;

 private:
  bool Is(bool (ChallengeLevelData::*kind)() const) const;

  const ChallengeLevelData* challenge_;
  bool inChallenge_;
  // The kinds whose worms act differently, only while the level is in a challenge.
  bool colorBox_;
  bool treasureHunt_;
  bool playmate_;
};

}  // namespace game
