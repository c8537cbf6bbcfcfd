#pragma once
// A limp chain of transforms moved by verlet steps on the fixed step: the
// roots follow their own transforms (whatever moves them), every transform
// below a root is a particle that keeps its distance to its parent, carries
// its velocity with some damping, is pulled back towards its rest pose by
// `elasticity`, may stray at most (1 - stiffness) * 2 segment lengths from it,
// and is pushed by a constant `force` (a displacement per step at 60 steps a
// second, so the chain hangs the same way at any fixed rate).
//
// The rest pose is each particle's offset from its parent when the chain was
// built, in its root's space. Build() collects the particles again (after the
// tree or the roots changed); a chain builds itself before its first step.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class VerletChain : public Component {
 public:
  static constexpr float kDefaultDamping = 0.1f;
  static constexpr float kDefaultElasticity = 0.1f;
  static constexpr float kDefaultStiffness = 0.1f;

  // Objects whose transforms are the roots.
  std::vector<Ref<GameObject>> roots;
  glm::vec3 force{0.0f};
  float damping = kDefaultDamping;
  float elasticity = kDefaultElasticity;
  float stiffness = kDefaultStiffness;

  struct Particle {
    Transform* transform = nullptr;
    int parent = -1;  // -1: a root
    int root = 0;     // index of its root particle
    float length = 0.0f;
    glm::vec3 restOffset{0.0f};  // from the parent, in the root's space
    glm::vec3 position{0.0f};
    glm::vec3 previous{0.0f};
  };

  void Build();
  // One verlet step of `dt` seconds, written back to the transforms.
  void Step(float dt);
  void FixedUpdate() override;

  const std::vector<Particle>& Particles() const { return particles_; }

 private:
  void Collect(Transform& t, int parent, int root);

  std::vector<Particle> particles_;
  bool built_ = false;
};

}  // namespace engine
