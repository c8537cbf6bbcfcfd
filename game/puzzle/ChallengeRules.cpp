/*
 * Holds the regular level's formulas and the challenge answers that override them or fall back on
 * them. A challenge's kind is read in two ways: the stored flags need both the challenge flag and
 * the data, while Is looks at the data alone, so the answers can differ when the two are set
 * apart. Answers that depend on a worm fetch the registered modes at each call, so modes
 * registered later are still found.
 */
#include "game/puzzle/ChallengeRules.h"

#include <algorithm>

#include "engine/math/Maths.h"
#include "game/puzzle/IChallengeModes.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

bool IsKing(const Worm& worm) {
  return worm.Tags() == WormTags::KingWorm || worm.Tags() == WormTags::KingShortWorm;
}

}  // namespace

const ChallengeRules& ChallengeRules::Regular() {
  return *SharedRegular();
}

// Built on the first call and kept until the program ends, which keeps the plain reference given
// out by Regular valid.
const std::shared_ptr<const ChallengeRules>& ChallengeRules::SharedRegular() {
  // Holds no state: one for every regular level and run.
  static const std::shared_ptr<const ChallengeRules> rules = std::make_shared<RegularLevelRules>();
  return rules;
}

// ---- a regular level ----

float RegularLevelRules::MaxDistance(float levelSize) const {
  // The cap keeps a large level from stretching the curves and the ray without limit.
  return std::min(levelSize + Worm::MIN_ADDED_DISTANCE, Worm::DEFAULT_MAX_DISTANCE);
}

int RegularLevelRules::MaxMoveCount(int wormCount, int fileMaxMoveCount, bool fileIsChallenge,
                                    bool hardMoveControlGroup) const {
  // The control group comes first and overrides even a challenge file's own limit. For 3 worms it
  // allows 6 moves, while the regular formula rounds 4.2 to 4.
  if (hardMoveControlGroup) return 2 * wormCount;
  if (fileIsChallenge) return fileMaxMoveCount;
  return engine::RoundHalfToEven(static_cast<float>(wormCount) * 1.4f);
}

bool RegularLevelRules::CanRunOutOfMoves(int playerLevel) const {
  return playerLevel >= Level::MOVE_COUNT_START_LEVEL;
}

int RegularLevelRules::StartingWormCount(int wormCount, int) const {
  return wormCount;
}

// ---- a challenge ----

ChallengeLevelRules::ChallengeLevelRules(bool inChallenge, const ChallengeLevelData* challenge)
    : challenge_(challenge),
      inChallenge_(inChallenge),
      colorBox_(inChallenge && challenge && challenge->IsColorBox()),
      treasureHunt_(inChallenge && challenge && challenge->IsTreasureHunt()),
      playmate_(inChallenge && challenge && challenge->IsPlaymate()) {}

// Takes the kind test as a member pointer so that the null check sits in one place; without data
// the answer is no for every kind.
bool ChallengeLevelRules::Is(bool (ChallengeLevelData::*kind)() const) const {
  return challenge_ && (challenge_->*kind)();
}

bool ChallengeLevelRules::CanRunOutOfMoves(int playerLevel) const {
  // Decided by the data alone, so these two kinds have no move limit even when the level's
  // challenge flag is off.
  if (Is(&ChallengeLevelData::IsColorBox) || Is(&ChallengeLevelData::IsTimeRush)) return false;
  return RegularLevelRules::CanRunOutOfMoves(playerLevel);
}

int ChallengeLevelRules::StartingWormCount(int wormCount, int fileMaxMoveCount) const {
  // Treasure Hunt counts its moves down as its worms.
  return Is(&ChallengeLevelData::IsTreasureHunt) ? fileMaxMoveCount : wormCount;
}

bool ChallengeLevelRules::IsKingPath(bool forcedColor) const {
  return forcedColor && Is(&ChallengeLevelData::IsTreasureHunt);
}

std::optional<ChallengeLevelType> ChallengeLevelRules::AnnouncedKind() const {
  if (Is(&ChallengeLevelData::IsTreasureHunt)) return challenge_->Kind();
  return std::nullopt;
}

bool ChallengeLevelRules::ReleaseCompletesLevel() const {
  // Within a challenge only Time Rush ends on the last release; a set flag without data therefore
  // gives false.
  return !inChallenge_ || Is(&ChallengeLevelData::IsTimeRush);
}

bool ChallengeLevelRules::CountsMisclicks() const {
  return !inChallenge_ || Is(&ChallengeLevelData::IsTreasureHunt);
}

bool ChallengeLevelRules::AlwaysCrawlBack() const {
  return inChallenge_ && !Is(&ChallengeLevelData::IsTimeRush);
}

bool ChallengeLevelRules::UsesModes() const {
  return colorBox_ || playmate_;
}

bool ChallengeLevelRules::MayLeave(Worm& worm) const {
  if (!colorBox_) return true;
  IChallengeModes* modes = IChallengeModes::Current();
  return !modes || modes->CanGetWorm(worm);
}

// No value means the worm must not crawl, which only Color Box answers, when the modes refuse the
// move. With a stop of 2, a free Color Box worm gets 3.5 and a blocked one 2; a Treasure Hunt king
// gets 3 only when free, but a Playmate worm in the run gets 3 either way.
std::optional<float> ChallengeLevelRules::CrawlDistance(Worm& worm, bool free, float stop) const {
  IChallengeModes* modes = inChallenge_ ? IChallengeModes::Current() : nullptr;
  if (colorBox_) {
    if (modes && !modes->CanMove(worm)) return std::nullopt;
    return free ? 3.5f : stop;
  }
  if (treasureHunt_) return IsKing(worm) && free ? 3.0f : stop;
  if (playmate_) return modes && modes->IsWormInRun(worm) ? 3.0f : stop;
  return stop;
}

bool ChallengeLevelRules::CrawlSlowsDown(Worm& worm) const {
  IChallengeModes* modes = IChallengeModes::Current();
  return playmate_ && modes && modes->IsWormInRun(worm);
}

FreeCrawlEnd ChallengeLevelRules::EndOfFreeCrawl(Worm& worm) const {
  // The flag is tested before the data, so data alone never changes how a crawl ends. In Treasure
  // Hunt only a king is switched off; its other worms crawl on.
  if (!inChallenge_) return FreeCrawlEnd::CrawlOn;
  if (Is(&ChallengeLevelData::IsColorBox)) return FreeCrawlEnd::HandOver;
  if (Is(&ChallengeLevelData::IsPlaymate)) return FreeCrawlEnd::SwitchOff;
  if (Is(&ChallengeLevelData::IsTreasureHunt) && IsKing(worm)) return FreeCrawlEnd::SwitchOff;
  return FreeCrawlEnd::CrawlOn;
}

void ChallengeLevelRules::HandOver(Worm& worm) const {
  // Outside a challenge, or with no modes registered, there is nobody to tell and the call does
  // nothing.
  if (IChallengeModes* modes = inChallenge_ ? IChallengeModes::Current() : nullptr)
    modes->WormReleased(worm);
}

}  // namespace game
