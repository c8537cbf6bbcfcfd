#pragma once
// The vacuum: a vacuum cleaner slides into view and sucks up to `wormCount`
// worms into its tube, farthest from the level's middle first, `interval`
// apart. Each is released at once for the level's counts (no move is spent),
// its curve is rewritten to lead from its head into the tube, and it crawls in
// until it is inside, where it is disabled. The whole use is a pause task.
//
// The worms are chosen when the task runs, not when it was queued, and a worm
// that started to leave meanwhile is skipped: two uses queued back to back never release a worm
// twice. A crawl that does not get into the tube within `crawlTimeLimit` is
// ended there, so the pause always ends.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePoint.h"
#include "engine/tween/AnimationCurve.h"
#include "game/puzzle/powerups/PowerUpController.h"

namespace engine {
class GameObject;
class SplineNode;
}  // namespace engine

namespace game {

class Level;
class Worm;

class VacuumPowerUpController : public PowerUpController {
 public:
  int wormCount = 10;
  int friendshipChallengeWormCount = 6;
  float interval = 0.15f;
  float wormMoveSpeedMultiplier = 5.0f;
  float wormMoveCurveScale = 5.0f;
  // The sideways bulge along the path into the tube, over 0..1.
  engine::AnimationCurve wormMoveCurve;
  float showDuration = 0.5f;
  glm::vec3 hidePos{0.0f, -10.0f, 0.0f};
  float crawlTimeLimit = 4.0f;
  // The vacuum model (null: made in code under the main camera at the start).
  engine::Ref<engine::GameObject> model;
  // The tube's curve (model-local) and its nodes, mouth first, end last.
  engine::Spline tubeCurve;
  std::vector<engine::Ref<engine::SplineNode>> nodes;

  VacuumPowerUpController();

  void Start() override;
  void Update() override;
  void ActivatePowerUp() override;

  // Worms one use takes in this level: fewer in a Playmate challenge level.
  int WormCountFor(const Level* level) const;
  // The worms of `level` not yet released nor on their way out, farthest from
  // its middle first (squared length of the head position), at most `count`.
  static std::vector<Worm*> ChooseWorms(const Level& level, int count);

  // A tube node in the world: where it is and the way into the tube.
  struct TubeNode {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
  };
  // Rewrites a worm's curve (world space) to lead into the tube: the last
  // points are laid on the tube nodes, and from two points past the head
  // (`headIndex`) a straight run to the mouth, bulging sideways by `bulge`
  // times `bulgeScale`. With no room between the head and the tube only the
  // tube points move.
  static void RewriteCurve(std::vector<engine::SplinePoint>& world, int headIndex,
                           const std::vector<TubeNode>& tube, const engine::AnimationCurve& bulge,
                           float bulgeScale);
  std::vector<TubeNode> TubeNodes() const;

  bool InUse() const { return inUse_; }
  // The worms on their way into the tube.
  const std::vector<engine::Ref<Worm>>& MovingWorms() const { return moving_; }

 private:
  engine::Routine UseRoutine(int count);
  engine::Routine ShowRoutine();
  engine::Routine HideRoutine();
  void ProcessWorm(Worm& worm);
  void BuildModel();

  bool inUse_ = false;
  std::vector<engine::Ref<Worm>> moving_;
  std::vector<float> movingSince_;
};

// A worm on its way into the vacuum's tube; it only knows the nodes.
class VacuumWorm : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SplineNode>> tubeNodes;
  void Load(Worm*) {}
};

}  // namespace game
