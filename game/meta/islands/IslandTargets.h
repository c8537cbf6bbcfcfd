#pragma once
// What ties the shooter, the islands and their targets together.
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// A thing on an island that bullets colour: a ground region or a paintable prop.
class IShootTarget {
 public:
  virtual ~IShootTarget() = default;
  // Where bullets aim.
  virtual glm::vec3 ShootPosition() const = 0;
  // A bullet carrying `hitCount` worms arrived at `position`.
  virtual void OnShot(glm::vec3 position, int hitCount) = 0;
  // Worms still to be fired at the target: the shooter lowers it when it fires.
  virtual int HitPoint() const = 0;
  virtual void SetHitPoint(int value) = 0;
  // Whether the worms that arrived (as saved) fill the target.
  virtual bool IsFull() const = 0;
};

class IShootTargetProvider {
 public:
  virtual ~IShootTargetProvider() = default;
  virtual bool CanShoot() = 0;
  virtual IShootTarget* GetShootTarget() = 0;
};

// Renderers whose materials show an island's locked look ("_IsLocked").
class IMetaIslandLockObject {
 public:
  virtual ~IMetaIslandLockObject() = default;
  virtual std::vector<engine::MeshRenderer*> GetRenderers() const = 0;
};

}  // namespace game
