/*
 * Simulates hanging trees of transforms and writes the resulting positions back. Build flattens
 * each root's subtree into one array where a parent precedes its children, and Step relies on that
 * order to place a particle against its parent's finished position. The particles hold plain
 * transform pointers, so a changed tree needs a new Build before the next Step.
 */
#include "engine/physics/VerletChain.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// At 60 steps a second dt * kRate is 1; at 30 it is 2 and the push doubles.
constexpr float kRate = 60.0f;

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

void VerletChain::Build() {
  particles_.clear();
  for (const Ref<GameObject>& r : roots)
    if (GameObject* go = r.get()) Collect(go->transform(), -1, static_cast<int>(particles_.size()));
  built_ = true;
}

void VerletChain::Collect(Transform& t, int parent, int root) {
  Particle p;
  p.transform = &t;
  p.parent = parent;
  p.root = root;
  p.position = p.previous = t.position();
  if (parent >= 0) {
    const Particle& up = particles_[static_cast<size_t>(parent)];
    const glm::vec3 offset = p.position - up.position;
    p.length = glm::length(offset);
    const Transform* rootTf = particles_[static_cast<size_t>(root)].transform;
    // Undoing the root's rotation here lets Step apply the root's current one.
    p.restOffset = glm::inverse(rootTf->rotation()) * offset;
  }
  const int self = static_cast<int>(particles_.size());
  particles_.push_back(p);
  for (size_t i = 0; i < t.childCount(); ++i)
    if (Transform* c = t.GetChild(i)) Collect(*c, self, root);
}

void VerletChain::FixedUpdate() {
  Step(Time::fixedDeltaTime());
}

void VerletChain::Step(float dt) {
  if (!built_) Build();
  // Negated so that a NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  const float steps = dt * kRate;
  const glm::vec3 push = force * steps;
  const float keep = 1.0f - std::fmin(std::fmax(damping, 0.0f), 1.0f);
  for (Particle& p : particles_) {
    if (p.parent < 0) {
      p.position = p.previous = p.transform->position();
      continue;
    }
    const Particle& up = particles_[static_cast<size_t>(p.parent)];
    const glm::quat rootRotation = particles_[static_cast<size_t>(p.root)].transform->rotation();
    const glm::vec3 velocity = (p.position - p.previous) * keep;
    p.previous = p.position;
    p.position += velocity + push;

    // Back towards the rest pose, within the reach the stiffness leaves it.
    const glm::vec3 rest = up.position + rootRotation * p.restOffset;
    p.position += (rest - p.position) * std::fmin(std::fmax(elasticity, 0.0f), 1.0f);
    // Length 2 and stiffness 0.1 give a reach of 2 * 0.9 * 2 = 3.6. A stiffness above 1 makes it
    // negative, which switches the limit off.
    const float reach = p.length * (1.0f - stiffness) * 2.0f;
    const glm::vec3 away = p.position - rest;
    const float far = glm::length(away);
    if (reach >= 0.0f && far > reach && far > 0.0f) p.position = rest + away * (reach / far);

    // Its segment keeps its length.
    glm::vec3 dir = p.position - up.position;
    const float len = glm::length(dir);
    // A particle on top of its parent has no direction, so the rest direction is used, nudged so
    // that a zero offset can still be normalised.
    dir = len > 1e-6f ? dir / len : glm::normalize(rootRotation * p.restOffset + glm::vec3(1e-6f));
    p.position = up.position + dir * p.length;
    // A NaN or infinity would otherwise carry over into every later step.
    if (!Finite(p.position)) p.position = p.previous = rest;
  }
  // Parents come before their children, so each placement moves the subtree
  // before the children are placed in turn.
  for (Particle& p : particles_)
    if (p.parent >= 0) p.transform->SetPosition(p.position);
}

}  // namespace engine
