#pragma once
// Special worms: from player level 8, once per level number while paintings remain, one worm
// of a freshly loaded level becomes a special worm carrying up to four paint balls with the
// next colours of the painting sequence. Tapped free, picked up, or still blocked when the
// level is completed, it swells, its balls pop and fly into the jar, and it leaves the level.
//
// The jar counts special worms whose balls are not handed over yet (SpecialWormCount); the
// paint routine waits for that count, so every way a special worm leaves brings it down: the
// pop, being destroyed with its level unpopped, and being switched off (a power-up that
// draws worms away disables them) before its pop, which pops it then.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/core/ISpecialWorm.h"
#include "game/core/Singleton.h"
#include "game/meta/paintings/PaintBall.h"

namespace engine {
class GameObject;
}

namespace game {

class Level;
class Worm;

class SpecialWorm : public engine::Component, public ISpecialWorm {
 public:
  engine::Ref<Worm> worm;
  float popDelay = 1.0f;
  float popScale = 1.15f;
  float popScaleDelay = 0.1f;
  float popScaleDuration = 0.4f;
  engine::Ease popEase = engine::Ease::OutBack;
  float releaseSpeedDamping = 0.5f;
  // The x of the ball template's scale, which spaces the balls.
  float ballScale = 0.5f;

  SpecialWorm() = default;
  SpecialWorm(const SpecialWorm& o);
  void OnCloned(const engine::CloneMap& map) override;

  void AddBalls(std::vector<PaintBall*> balls);
  void OnWormMoved();
  void StartPop();
  void Pop();
  void OnLevelCompleted(Level* level);
  bool IsPopped() const { return isPopped_; }
  bool IsPopStarted() const { return isPopStarted_; }
  void SetPaintTask(const std::vector<PaintBall*>&) {}
  int BallCount() const override { return isPopped_ ? 0 : static_cast<int>(balls_.size()); }
  const std::vector<engine::Ref<PaintBall>>& Balls() const { return balls_; }
  // Each ball's distance along the body from the tail.
  const std::vector<float>& BallDistances() const { return ballDistances_; }
  void PlaceBalls();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadRoutine();
  void SpaceBalls(float length);
  engine::Routine StopRoutine();
  void ListenToMoves(bool on);
  std::vector<engine::Ref<PaintBall>> balls_;
  std::vector<float> ballDistances_;
  engine::Subscription moved_, completed_, pickedUp_;
  bool isPopped_ = false;
  bool isPopStarted_ = false;
  bool counted_ = false;  // raised the jar's count and has not lowered it yet
  float spacedLength_ = -1.0f;
};

class SpecialWormSpawner : public engine::Component {
 public:
  static constexpr int kFirstLevel = 8;
  static constexpr int kMaxBalls = 4;
  static constexpr const char* kKeySuffix = "_sp_worm";

  void Awake() override;
  void OnLevelLoaded(Level* level);
  bool IsSpawnLevel() const;
  std::string CurrentLevelSpecialWormKey() const;
  bool Spawn(Level* level);
  void OnWormReleased(Worm* worm);
  // The worm to replace for `count` balls: one with exactly that many points, else the
  // shortest with at least that many, else the longest; the first worm when every worm has
  // enough or the level has one.
  static int GetWormIndex(const std::vector<int>& pointCounts, int count);
  bool HasSpecialWorm() const { return hasSpecialWorm_; }
  Worm* CurrentSpecialWorm() const { return currentSpecialWorm_.get(); }

 private:
  engine::Ref<Worm> currentSpecialWorm_;
  engine::Ref<engine::GameObject> holder_;
  engine::Subscription released_;
  bool hasSpecialWorm_ = false;
  int spawnLevel_ = 0;
};

}  // namespace game
