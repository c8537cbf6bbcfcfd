#pragma once
// What crosses the sea round the islands: boats sailing straight across, fish zig-zagging along
// a path whose waves depend on the current island, and one boat plying between two points.
// Nothing of it is saved and nothing reacts to it.
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/GameEvent.h"

namespace engine {
class Camera;
class Random;
class Transform;
}  // namespace engine

namespace game {

// A fish's zig-zag between two points.
struct FishPath {
  int waveCount = 0;          // as adjusted for the island
  bool longPath = false;      // the growing side
  float extraSeconds = 0.0f;  // 2 s for each inner point of a long path
  std::vector<glm::vec3> points;

  // `baseWaves` from the template; the count grows by the island index on one side of the chain
  // and shrinks by it on the other. A count that would fall below 0 is taken as 0: a one-point
  // path at the end.
  static FishPath Compute(int baseWaves, int islandIdx, int islandCount, bool spawnLeft,
                          glm::vec3 start, glm::vec3 end, float offsetZMin, float offsetZMax,
                          engine::Random& rng);
};

// Crosses the sea once from `from` to `to` over `seconds`, then destroys itself.
class WaterUser : public engine::Component {
 public:
  float lifeSeconds = 0.0f;
  void Cross(std::vector<glm::vec3> points, float seconds);
};

// Every few seconds sends a boat or a fish across the sea in front of the camera.
class WaterUserSpawner : public engine::Component {
 public:
  glm::vec3 center{0.0f};   // the middle of the crossings, at the sea's height
  float halfWidth = 14.0f;  // crossings run from one side to the other
  float minInterval = 2.5f, maxInterval = 6.0f;
  int baseWaveCount = 4;
  // Makes a boat (kind 0, 1) or a fish (kind 2, 3) under `parent`.
  std::function<engine::GameObject*(int kind, engine::Transform* parent)> makeUser;

  void Start() override;
  void Update() override;
  void SpawnUser();
  int SpawnCount() const { return spawnCount_; }

 private:
  float currentTime_ = 0.0f, spawnInterval_ = 0.0f;
  int spawnCount_ = 0;
};

// Keeps its object over the island the camera looks at (the sea's life follows the player).
class FollowCameraPivot : public engine::Component {
 public:
  void LateUpdate() override;
};

// One boat sailing from A to B, hidden a while at each end, then back.
class BoatMovement : public engine::Component {
 public:
  float speed = 5.0f;
  engine::Transform* pointA = nullptr;
  engine::Transform* pointB = nullptr;
  bool movingTowardsB = true;
  GameEvent<> OnReachedDestination;

  void SetMovementPoints(engine::Transform* a, engine::Transform* b) {
    pointA = a;
    pointB = b;
  }
  void Update() override;
};

class MetaBoatPool : public engine::Component {
 public:
  engine::Transform* pointA = nullptr;
  engine::Transform* pointB = nullptr;
  std::function<BoatMovement*(engine::Transform* parent)> makeBoat;

  void Start() override;
  BoatMovement* Get();
  void SendNextBoat();
  BoatMovement* Current() const { return boat_; }
  const std::vector<BoatMovement*>& Boats() const { return boats_; }

 private:
  std::vector<BoatMovement*> boats_;
  BoatMovement* boat_ = nullptr;
  engine::Subscription reachedSub_;
};

// The game's simple pool of boats: `poolSize` inactive copies made at once, and a fresh copy when
// every one is out; a copy goes back by being deactivated.
class ObjectPool : public engine::Component {
 public:
  // The last pool created.
  static ObjectPool* Instance() { return instance_; }

  std::function<engine::GameObject*(engine::Transform* parent)> prefab;
  int poolSize = 5;

  void Awake() override;
  void OnDestroy() override;
  engine::GameObject* GetObjectFromPool();
  void ReturnObjectToPool(engine::GameObject* obj);
  const std::vector<engine::GameObject*>& PooledObjects() const { return pooledObjects_; }

 private:
  static ObjectPool* instance_;
  std::vector<engine::GameObject*> pooledObjects_;
};

// Sails forward until it leaves the main camera's view, then goes back to its pool.
class BoatMovement1 : public engine::Component {
 public:
  float speed = 5.0f;
  float rotationSpeed = 90.0f;  // degrees a second

  void Start() override;
  void Update() override;
  void SetSpeed(float newSpeed) { speed = newSpeed; }
  // One turn step towards the heading for `movingRight`, by at most rotationSpeed × frame time.
  void RotateTowardsDirection(bool movingRight);

 private:
  engine::Camera* mainCamera_ = nullptr;
};

// Every spawnInterval seconds a pooled boat (from ObjectPool::Instance) starts just off a
// screen edge on the far sea line (world z = kSeaLineZ).
class BoatSpawner : public engine::Component {
 public:
  static constexpr float kSeaLineZ = 20.0f;
  float spawnInterval = 2.0f;
  float boatSpeed = 5.0f;

  void Start() override;
  void Update() override;
  void SpawnBoat();
  // Where the next boat starts for a draw r in 0..1, seen from `camera` (logged).
  static glm::vec3 SpawnPosition(const engine::Camera& camera, float r);

 private:
  double nextSpawnTime_ = 0.0;
};

// Shows its boat only while the boat's position is inside the camera's view.
class ViewportChecker : public engine::Component {
 public:
  engine::Camera* mainCamera = nullptr;  // null: the main camera
  BoatMovement* boatPrefab = nullptr;
  void Update() override;
  static bool InView(glm::vec3 viewport);
};

}  // namespace game
