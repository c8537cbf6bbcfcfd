/*
 * Keeps the state of one level in play without any scene objects: the worms as the file gives
 * them, the saved record and the live worm counts. OpenRecord picks up or restarts the record and
 * StartCounts sets the counts; after that the tap, leaving, stopping, release and misclick methods
 * update them. Those updates change the record in memory only and do not save it. Limits and the
 * conditions for winning come from the ChallengeRules passed in, so the same record can be judged
 * differently under other rules.
 */
#include "game/puzzle/LevelModel.h"

#include <algorithm>

#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "game/core/PersistentDataManager.h"
#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/LevelFileFrames.h"

namespace game {

LevelModel::LevelModel(std::string name, std::shared_ptr<const LevelFile> file)
    : name_(std::move(name)), file_(std::move(file)), record_(name_) {
  // Counts the worms for which WormPoints returns points; without a file nothing is counted.
  if (file_)
    for (const LevelFileWorm& w : file_->worms)
      if (w.points.size() >= 2) ++wormCount_;
}

// Returns an empty list when there is no file, the index is out of range or the worm has fewer
// than 2 points.
std::vector<engine::SplinePoint> LevelModel::WormPoints(int index) const {
  std::vector<engine::SplinePoint> p;
  if (!file_ || index < 0 || index >= static_cast<int>(file_->worms.size())) return p;
  const LevelFileWorm& worm = file_->worms[static_cast<size_t>(index)];
  const int n = static_cast<int>(worm.points.size());
  if (n < 2) return p;
  const std::vector<LevelFilePointFrame> frames = LevelFilePathFrames(worm);
  // The head's axes pass through the head's rotation, as a head object turned
  // to them has always held them: they differ from the file's in the last
  // bits, and the head's pose (down to the sign of its rotation) follows them.
  const glm::quat head = engine::LookRotation(frames[0].forward, frames[0].up);
  const glm::vec3 headForward = head * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 headUp = head * glm::vec3(0.0f, 1.0f, 0.0f);
  // The file runs head first, the worm tail first: p(k) is point n-1-k.
  p.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int i = n - 1 - k;
    engine::SplinePoint& sp = p[static_cast<size_t>(k)];
    sp.position = worm.points[static_cast<size_t>(i)];
    sp.size = 1.0f;
    sp.color = glm::vec4(1.0f);
    // The head and the point behind it share the head's axes, as in LevelFilePathFrames. With n =
    // 4 these are k = 3 and k = 2; in the other branch i is at least 2, so the point ahead exists.
    if (k >= n - 2) {
      sp.tangent = headForward;
      sp.normal = headUp;
    } else {
      // Towards the point ahead.
      sp.tangent = worm.points[static_cast<size_t>(i - 1)] - sp.position;
      sp.normal = frames[static_cast<size_t>(i)].up;
    }
  }
  return p;
}

bool LevelModel::HasForcedColor(int index) const {
  return file_ && index >= 0 && index < static_cast<int>(file_->worms.size()) &&
         file_->worms[static_cast<size_t>(index)].forceColor.has_value();
}

engine::Bounds LevelModel::LocalBounds() const {
  // Starts at the level origin, so the origin stays inside even when all worms lie to one side of
  // it.
  engine::Bounds b(glm::vec3(0.0f), glm::vec3(0.0f));
  if (file_)
    for (const LevelFileWorm& w : file_->worms)
      for (const glm::vec3& point : w.points) b.Encapsulate(point);
  b.Expand(1.0f);
  return b;
}

// ---- moves ----

int LevelModel::MaxMoveCount(const ChallengeRules& rules, const PlayerFacts& player) const {
  return rules.MaxMoveCount(wormCount_, FileMaxMoveCount(), IsChallengeFile(),
                            player.hardMoveControlGroup);
}

int LevelModel::MovesLeft(const ChallengeRules& rules, const PlayerFacts& player) const {
  // Goes below zero when more moves were made than the limit allows, which is why IsOutOfMoves
  // tests for <= 0.
  return MaxMoveCount(rules, player) - record_.movedCount;
}

bool LevelModel::CanRunOutOfMoves(const ChallengeRules& rules, const PlayerFacts& player) const {
  return rules.CanRunOutOfMoves(player.playerLevel);
}

bool LevelModel::IsOutOfMoves(const ChallengeRules& rules, const PlayerFacts& player) const {
  return CanRunOutOfMoves(rules, player) && MovesLeft(rules, player) <= 0;
}

// ---- the saved record ----

bool LevelModel::OpenRecord(const ChallengeRules& rules, const PlayerFacts& player) {
  bool resumed = false;
  if (PersistentDataManager::DataExists(name_)) {
    LevelStateData fromFile(name_);
    // Distances are matched to worms by position, so a record with another number of worms than
    // the level now has is dropped.
    if (fromFile.Load() && static_cast<int>(fromFile.wormDistances.size()) == wormCount_) {
      record_ = std::move(fromFile);
      resumed = true;
    }
  }
  if (!resumed) record_ = LevelStateData(name_, wormCount_);
  // Judges record_ itself, so it must follow the choice between the loaded and the new record. A
  // reset record is saved at once, replacing the old one on disk.
  if (!IsResumable(rules, player) || rules.StartsFresh()) {
    record_.Reset();
    record_.Save();
    return false;
  }
  return resumed;
}

bool LevelModel::IsResumable(const ChallengeRules& rules, const PlayerFacts& player) const {
  const LevelStateData& s = record_;
  // Where moves never run out, a record at its limit is still play in progress.
  if (CanRunOutOfMoves(rules, player) && s.movedCount >= MaxMoveCount(rules, player)) return false;
  if (s.isCompleted) return false;
  if (s.wormDistances.empty()) return false;
  // WormLeaving stores -1 for a worm that left. Distances {-1, -1, 0} can be resumed, {-1, -1, -1}
  // cannot; the small margin keeps a worm whose distance came out just below zero.
  return std::any_of(s.wormDistances.begin(), s.wormDistances.end(),
                     [](float d) { return d > -0.001f; });
}

// ---- live counts ----

void LevelModel::StartCounts(const ChallengeRules& rules) {
  currentWormCount_ = rules.StartingWormCount(wormCount_, FileMaxMoveCount());
  releasingWormCount_ = 0;
}

void LevelModel::CountTap(bool costsMove) {
  if (costsMove) ++record_.movedCount;
}

// The worm leaves the current count at once but stays in the releasing count until WormReleased,
// so each call needs its matching one. An index outside the record still changes the counts.
void LevelModel::WormLeaving(int index) {
  ++releasingWormCount_;
  --currentWormCount_;
  if (index >= 0 && index < static_cast<int>(record_.wormDistances.size()))
    record_.wormDistances[static_cast<size_t>(index)] = -1.0f;
}

void LevelModel::WormStopped(int index, float headDistance) {
  if (index >= 0 && index < static_cast<int>(record_.wormDistances.size()))
    record_.wormDistances[static_cast<size_t>(index)] = headDistance;
}

// Only the last worm out completes the level. With two leaving at once and none left, the first
// call finds one still releasing and returns false; the second returns true.
bool LevelModel::WormReleased(const ChallengeRules& rules) {
  --releasingWormCount_;
  if (!rules.ReleaseCompletesLevel()) return false;
  if (releasingWormCount_ > 0) return false;
  return currentWormCount_ <= 0;
}

void LevelModel::Misclick(float firstStar) {
  ++record_.misclickedCount;
  const int allowed = MisclickCount();
  // Spreads the stretch from full progress down to firstStar over the allowed misclicks: with
  // firstStar 0.4 and 5 allowed, each costs 0.12. With none allowed the divisor is 1, so a single
  // misclick costs the whole stretch.
  const float drop = (1.0f - firstStar) / static_cast<float>(allowed > 0 ? allowed : 1);
  record_.starProgress = engine::Clamp01(record_.starProgress - drop);
}

}  // namespace game
