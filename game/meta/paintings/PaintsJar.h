#pragma once
// The paints jar: a small glass jar that collects the paint balls the player finds and, after a
// completed level, lets the player shoot them into the current painting. It makes every ball
// and keeps the two saved counters that tie balls to the painting sequence:
//   "pj_ball_index"  the sequence number of the next ball to hand out (balls handed over so far)
//   "pj_ball_count"  the balls that belong to the jar: in it, and flying to it
// A ball belongs to the jar from the start of its flight, so a run killed mid-flight restores
// exactly the balls handed over, with their numbers: the jar's balls always carry
// index - count .. index - 1.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "game/core/Singleton.h"
#include "game/meta/paintings/PaintBall.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Level;
class PaintingObject;

class PaintsJar : public Singleton<PaintsJar> {
 public:
  static constexpr const char* BALL_SPAWN_INDEX_KEY = "pj_ball_index";
  static constexpr const char* BALL_COUNT_KEY = "pj_ball_count";
  static constexpr const char* PAINTING_IDX_KEY = "painting_idx";
  static constexpr int kBallLayer = 7;

  // Scene data (Create fills them).
  glm::vec3 screenOffset{150.0f, 560.0f, 14.0f};  // below the play screen's side buttons
  engine::Bounds bounds{glm::vec3(0.0f), glm::vec3(0.8f, 1.0f, 0.8f)};
  engine::Ref<engine::GameObject> model;
  engine::Ref<engine::GameObject> ballsEnterPos;
  engine::Ref<engine::GameObject> ballsContainerObj;
  engine::Ref<PaintsJarBallScaler> ballScaler;
  engine::Ref<PaintsJarBallMover> ballMover;
  engine::Ref<PaintBall> paintBallPf;
  float levelCompleteDelay = 1.0f;
  float jumpDuration = 2.0f;
  float jumpPower = 10.0f;
  float shootInterval = 1.0f;
  float hideDuration = 0.65f;

  // The jar with its glass, lid, opening, box and ball template, under `parent`.
  static PaintsJar* Create(engine::Transform* parent);

  // What the shoot routine reads of the touch: held now, and began this frame.
  struct ShootInput {
    bool held = false;
    bool began = false;
  };
  // The primary button or touch unless a test puts its own.
  void SetInputSource(std::function<ShootInput()> source) { input_ = std::move(source); }

  void Start() override;
  void OnDestroy() override;

  // The saved next ball index, read safely: below 0 reads 0, past the sequence is the end.
  int GetNextBallIndex() const;
  // The saved count, cut to 0 .. the index.
  int SavedBallCount() const;
  // Up to `count` balls for the next elements under `parent`, not advancing the index.
  std::vector<PaintBall*> SpawnBalls(int count, engine::Transform* parent);
  // Puts a ball into the jar that was not handed over by a flight (made in the jar).
  void AddBall(PaintBall* ball);
  // A flown ball arrives (it is already counted as the jar's).
  void BallArrived(PaintBall* ball);
  bool PopBall(PaintBall*& ball);
  // Hands balls to the jar: they fly in, and the index and the count grow by their number now.
  void AddBallsFromSpecialWorm(const std::vector<PaintBall*>& balls);
  void InstantBalls(int count, bool updateBallIndex);
  void PaintingExtraBalls(int count) { InstantBalls(count, true); }
  bool ChallengePaint(int count, engine::Transform* at);

  void Show();
  void AddInstantPaintTask() { Show(); }
  void OnLevelLoaded(Level* level);
  void OnLevelCompleted(Level* level);

  // Waits for flights and pending special worms, faces the painting screen, shoots, and ends
  // with the painting's completion or the continue button.
  engine::Routine PaintRoutine();
  engine::Routine ShootRoutine(engine::Ref<PaintingObject> painting);
  engine::Routine WaitForShootingBalls();
  engine::Routine HideJarRoutine();

  int BallCount() const { return static_cast<int>(currentBalls_.size()); }
  int MovingBallsCount() const;
  int FlyingCount() const { return flyingCount_; }
  int SpecialWormCount() const { return specialWormCount_; }
  void SetSpecialWormCount(int n) { specialWormCount_ = n; }
  const std::vector<engine::Ref<PaintBall>>& CurrentBalls() const { return currentBalls_; }
  bool IsPaintRoutineRunning() const { return paintRoutineRunning_; }
  engine::Transform* BallsContainer() const;
  engine::Transform* BallsEnterPosTf() const;

 private:
  void SaveCount();
  void SetIndex(int index);
  void Receive(PaintBall* ball);
  void UpdateScreenPosition();
  ShootInput ReadInput() const;

  std::function<ShootInput()> input_;
  std::vector<engine::Ref<PaintBall>> currentBalls_;
  std::vector<engine::Ref<PaintBall>> shootingBalls_;
  int flyingCount_ = 0;
  int specialWormCount_ = 0;
  bool paintRoutineRunning_ = false;
  glm::vec3 screenPos_{0.0f};
  glm::vec3 startPos_{0.0f};
  glm::quat startRotation_{1, 0, 0, 0};
  glm::quat modelScreenRotation_{1, 0, 0, 0};
  bool started_ = false;
};

}  // namespace game
