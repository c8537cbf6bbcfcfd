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

}  // namespace game
