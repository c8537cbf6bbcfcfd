#pragma once
// Things on an island that come alive with their region: the revivable object that watches the
// region's progress, and the props it drives (trees that leaf, lanterns that rise and bob, a
// corn field that grows and greens, flowers that sprout, stone figures that crack open, a farmer
// who turns about). No prop saves anything: the instant operations give the finished look on
// every visit.
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameEvent.h"

namespace engine {
class Animator;
class BlendShapeRenderer;
class Spline;
class MeshRenderer;
class Random;
}  // namespace engine

namespace game {

class MetaIslandRegion;

class RevivableObject : public engine::Component {
 public:
  static constexpr int kWaitingLayer = 10;
  float reviveThreshold = 0.95f;
  GameEvent<> onRevived;
  GameEvent<> onInstantRevive;

  void Start() override;
  void OnDestroy() override;
  void OnRegionPainted(float progress);
  // May run more than once (a reviver ball and the region can both revive the object).
  void Revive(bool instant);
  bool IsRevived() const { return isRevived_; }

 private:
  MetaIslandRegion* region_ = nullptr;
  bool isRevived_ = false;
  engine::Subscription progressSub_;
};

// A ball that grows from its start scale and revives the waiting objects it reaches.
class ReviverBall : public engine::Component {
 public:
  float scaleDuration = 0.4f, startScale = 0.25f, targetScale = 1.0f;
  // Filled at once to its target scale when `autoFill` (a region restored full), else grown.
  void DoFil(bool autoFill);
  void Activate();
  // Revives the waiting objects within `radius` of the ball, horizontally.
  void ReviveInRadius(float radius);
  // Whether a sphere of `sphereRadius` centred at `centre` lies within `radius` of `ball`,
  // heights ignored: dx² + dz² + r² < radius².
  static bool IsInRadius(glm::vec3 ball, glm::vec3 centre, float sphereRadius, float radius);

 private:
  void GrowStep();
  float growTimer_ = 0.0f;
  engine::Ref<engine::MeshRenderer> look_;
};

class IslandTree : public engine::Component {
 public:
  float minDelay = 0.2f, maxDelay = 0.4f;
  bool sequential = false;
  float scaleDuration = 0.35f;
  engine::Transform* leavesContainer = nullptr;

  // Delays before each leaf shows: leaf 0 at once, the others drawn in min..max; sequential
  // delays add up.
  static std::vector<float> LeafDelays(int leaves, float minDelay, float maxDelay, bool sequential,
                                       engine::Random& rng);
  void OnRevive();
  void NoAnimationRevive();
  void Update() override;

 private:
  std::vector<float> delays_;
  std::vector<bool> shown_;
  float wait_ = -1.0f;  // before the leaves are built
  bool running_ = false;
};

class LanternMovement : public engine::Component {
 public:
  float moveSpeedMin = 0.8f, moveSpeedMax = 1.2f, moveDistanceMax = 0.25f, maxOffset = 3.0f;
  engine::Transform* activeParent = nullptr;
  void Awake() override;
  void ReviveObject();
  void InstantReviveObject();
  void Update() override;

 private:
  void SetUpBobbing();
  std::vector<engine::Transform*> lanterns_;
  std::vector<glm::vec3> startPositions_;
  std::vector<float> times_, speeds_;
};

// One stalk's look at growth u (0..1) and full height h.
struct CornLook {
  float blendWeight;  // of the grow shape, 100 at u = 0
  glm::vec4 color;    // white to green
  float scaleY;
  static CornLook At(float u, float h);
};

class IslandCornField : public engine::Component {
 public:
  std::vector<engine::MeshRenderer*> stalks;
  // Each stalk's grow shape (shape 0), parallel to `stalks`; a null entry has none.
  std::vector<engine::BlendShapeRenderer*> growShapes;
  engine::MeshRenderer* plane = nullptr;
  glm::vec4 targetColor{0.55f, 0.45f, 0.25f, 1.0f};
  void Active();
  void Update() override;

 private:
  std::vector<float> heights_;
  float t_ = -1.0f;
  glm::vec4 planeFrom_{1.0f};
};

class FlowerSpawner : public engine::Component {
 public:
  static constexpr int MAX_TRY = 30;
  int count = 10;
  float radius = 1.2f;
  // Where a flower may stand (island-local x, z); null: anywhere in the radius.
  std::function<bool(glm::vec3 world)> surface;
  std::function<engine::GameObject*(engine::Transform* parent)> makeFlower;
  void Spawn();
  int Spawned() const { return static_cast<int>(flowers_.size()); }
  void Update() override;

 private:
  std::vector<engine::Transform*> flowers_;
  std::vector<float> times_;
  bool active_ = false;
};

// The dog that comes out of the stone and runs laps along its path round the prop. Its run
// settles at kRunSpeed once it has run a full second.
class IslandDog : public engine::Component {
 public:
  static constexpr float kRunSpeed = 1.5f;  // units a second
  engine::Transform* RunnerModel = nullptr;
  // In the dog's own space; a closed loop when its last point repeats the first.
  std::shared_ptr<engine::Spline> path;
  float followSpeed = 0.6f;  // until the run settles

  // Run start (the runner shows and sets off), and the run alone on a visit to a revived dog.
  void OnReviveDog2();
  void OnReviveNoAnimation();
  bool IsMoving() const { return move_; }
  float Travelled() const { return travelled_; }
  void Update() override;

 private:
  bool move_ = false;
  float speedTimer_ = 0.0f, travelled_ = 0.0f;
};

class StoneFigure : public engine::Component {
 public:
  engine::GameObject* aliveObj = nullptr;
  std::vector<engine::Transform*> crackPieces;
  // Fired on `animator` (when set) as the shell bursts, kCrackSeconds into the sequence.
  static constexpr float kCrackSeconds = 0.75f;
  engine::Animator* animator = nullptr;
  std::string triggerName;
  void Alive();
  void NoAnimation();
};

class IslandFarmer : public engine::Component {
 public:
  engine::Transform* farmer = nullptr;
  void FarmerHere();

 private:
  int c_ = 0;
};

}  // namespace game
