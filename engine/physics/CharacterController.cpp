#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeMath.h"

namespace engine {
namespace {

enum Leg { kUp, kAcross, kDown };
constexpr int kIterations = 4;
constexpr int kMaxSubsteps = 128;
constexpr float kNoStep = std::numeric_limits<float>::infinity();

}  // namespace

void CharacterController::Spheres(const glm::vec3& pos, std::vector<glm::vec3>& out,
                                  float& r) const {
  r = std::max(radius, 1e-3f);
  const float half = std::max(height * 0.5f - r, 0.0f);
  const glm::vec3 mid = pos + center;
  out.clear();
  if (half <= 0.0f) {
    out.push_back(mid);
    return;
  }
  // Spaced no more than a radius apart, the spheres leave no gap a ledge could slip through.
  int n = std::max(2, static_cast<int>(std::ceil(2.0f * half / r)) + 1);
  for (int i = 0; i < n; ++i)
    out.push_back(mid +
                  glm::vec3(0.0f,
                            -half + 2.0f * half * static_cast<float>(i) / static_cast<float>(n - 1),
                            0.0f));
}

glm::vec3 CharacterController::Resolve(PhysicsWorld& world, glm::vec3 pos, int kind, float stepTop,
                                       uint32_t& flags) const {
  const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  float r;
  for (int iter = 0; iter < kIterations; ++iter) {
    Spheres(pos, spheres_, r);
    glm::vec3 moved(0.0f);
    for (const glm::vec3& s : spheres_) {
      contacts_.clear();
      world.StaticContacts(s + moved, r, &transform(), contacts_);
      if (contacts_.empty()) continue;
      std::sort(contacts_.begin(), contacts_.end(),
                [](const ShapeContact& a, const ShapeContact& b) { return a.depth > b.depth; });
      glm::vec3 push(0.0f);
      for (const ShapeContact& ct : contacts_) {
        const glm::vec3& n = ct.normal;
        glm::vec3 dir = n;
        float depth = ct.depth;
        // Walkable by the surface touched, so that the rim of a ledge within a step holds the
        // capsule up while the face of a steep slope does not.
        const bool walkable = ct.face.y >= cosLimit && ct.face.y > 0.0f && n.y > 0.0f;
        // Standing on ground (stepTop finite), what is met above a step is a wall, on the way
        // across and on the way down alike.
        const bool aboveStep = kind != kUp && ct.point.y > stepTop;
        if (walkable && !aboveStep) {
          // Straight up out of walkable ground, so that standing on a slope does not creep.
          dir = glm::vec3(0.0f, 1.0f, 0.0f);
          depth = ct.depth / std::max(n.y, 0.3f);
          flags |= kCollidedBelow;
        } else if (n.y > -0.01f) {
          // A wall, a slope too steep, or a ledge too high: pushed back sideways only.
          glm::vec3 h(n.x, 0.0f, n.z);
          float hl = glm::length(h);
          if (hl > 1e-4f) {
            dir = h / hl;
            depth = std::min(ct.depth / hl, 2.0f * r);
          }
          flags |= kCollidedSides;
        } else {
          flags |= kCollidedAbove;
        }
        float left = depth - glm::dot(push, dir);
        if (left > 0.0f) push += dir * left;
      }
      moved += push;
    }
    if (moved == glm::vec3(0.0f)) break;
    pos += moved;
  }
  return pos;
}

glm::vec3 CharacterController::Travel(PhysicsWorld& world, glm::vec3 pos, const glm::vec3& motion,
                                      int kind, float stepTop, uint32_t& flags) const {
  float len = glm::length(motion);
  if (!(len > 1e-7f)) return pos;
  // Steps of half a radius keep thin scenery from being passed through.
  int n = std::clamp(static_cast<int>(std::ceil(len / (0.5f * std::max(radius, 1e-3f)))), 1,
                     kMaxSubsteps);
  glm::vec3 step = motion / static_cast<float>(n);
  for (int i = 0; i < n; ++i) pos = Resolve(world, pos + step, kind, stepTop, flags);
  return pos;
}

bool CharacterController::GroundBelow(PhysicsWorld& world, const glm::vec3& pos) const {
  const float cosLimit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  float r;
  Spheres(pos, spheres_, r);
  contacts_.clear();
  glm::vec3 probe = spheres_.front() - glm::vec3(0.0f, std::max(skinWidth, 1e-3f), 0.0f);
  world.StaticContacts(probe, r, &transform(), contacts_);
  for (const ShapeContact& ct : contacts_)
    if (ct.face.y >= cosLimit && ct.face.y > 0.0f && ct.normal.y > 0.0f) return true;
  return false;
}

uint32_t CharacterController::Move(const glm::vec3& delta) {
  if (!shape::Finite(delta)) {
    if (!warned_)
      log::Warn("CharacterController on '{}': ignored a move that is not finite", name());
    warned_ = true;
    return flags_;
  }
  Transform& t = transform();
  const glm::vec3 start = t.position();
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    t.SetPosition(start + delta);
    return flags_ = kCollidedNone;
  }
  // What moved since the last step is seen now; the catch-up costs only what changed.
  world->SyncTransforms();

  const glm::vec3 across(delta.x, 0.0f, delta.z);
  const float up = std::max(delta.y, 0.0f), down = std::max(-delta.y, 0.0f);
  const float feet = start.y + center.y - std::max(height, 2.0f * radius) * 0.5f;
  // Only standing on ground can it step up.
  const float stepTop = grounded_ ? feet + std::max(stepOffset, 0.0f) : kNoStep;
  const float lift =
      grounded_ && glm::dot(across, across) > 0.0f ? std::max(stepOffset, 0.0f) : 0.0f;

  auto attempt = [&](float withLift, float top, uint32_t& flags) {
    glm::vec3 p = Travel(*world, start, glm::vec3(0.0f, up + withLift, 0.0f), kUp, top, flags);
    const float lifted = std::clamp(p.y - start.y - up, 0.0f, withLift);
    p = Travel(*world, p, across, kAcross, top, flags);
    return Travel(*world, p, glm::vec3(0.0f, -(down + lifted), 0.0f), kDown, top, flags);
  };
  uint32_t flags = 0;
  glm::vec3 end = attempt(lift, stepTop, flags);
  bool ground = GroundBelow(*world, end);
  if (lift > 0.0f && !ground) {
    // Lifted over something only to end off walkable ground: the plain move instead.
    flags = 0;
    end = attempt(0.0f, kNoStep, flags);
    ground = GroundBelow(*world, end);
  }
  grounded_ = ground;
  if (ground) flags |= kCollidedBelow;
  flags_ = flags;
  if (end != start) t.SetPosition(end);
  return flags;
}

}  // namespace engine
