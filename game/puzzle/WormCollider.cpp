/*
 * Lays a row of trigger spheres along a worm's curve. Initialize fixes their number, radius and
 * spacing from the worm's length, and UpdatePositions then places their centres from a given start
 * distance. Initialize must come first, since without a worm and spheres there is nothing to
 * place.
 */
#include "game/puzzle/WormCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Maths.h"
#include "engine/physics/SphereCollider.h"
#include "game/puzzle/Worm.h"

namespace game {

void WormCollider::Initialize(Worm* worm) {
  worm_ = worm;
  radius_ = Worm::RADIUS;
  if (!worm) return;
  const float length = worm->Length();
  int n = resolution > 0.0f ? engine::RoundHalfToEven(length / (1.0f / resolution)) : 0;
  // The spacing needs two spheres; a very short body still gets both.
  n = std::max(n, 2);
  // The end spheres sit one radius inside the body's ends: length 4, radius 0.5 and 4 spheres give
  // (4 - 1) / 3 = 1. A body shorter than two radii gets step 0, so its spheres coincide.
  step_ = std::max(length - 2.0f * radius_, 0.0f) / static_cast<float>(n - 1);
  // Spheres from an earlier call are reused; only the surplus is destroyed or the shortfall added.
  while (static_cast<int>(colliders_.size()) > n) {
    engine::DestroyImmediate(colliders_.back());
    colliders_.pop_back();
  }
  while (static_cast<int>(colliders_.size()) < n)
    colliders_.push_back(gameObject().AddComponent<engine::SphereCollider>());
  for (engine::SphereCollider* c : colliders_) {
    c->isTrigger = true;
    c->radius = radius_;
  }
}

void WormCollider::UpdatePositions(float start) {
  // Centres stay where they were while switched off, and Toggle does not lay them again, so call
  // this after switching on.
  if (!isEnabled_) return;
  Worm* worm = worm_.get();
  if (!worm) return;
  for (size_t i = 0; i < colliders_.size(); ++i)
    colliders_[i]->center =
        worm->PositionAtDistance(radius_ + step_ * static_cast<float>(i) + start);
}

void WormCollider::Toggle(bool on) {
  isEnabled_ = on;
  gameObject().SetActive(on);
}

glm::vec3 WormCollider::HeadCollPos() const {
  return colliders_.empty() ? glm::vec3(0.0f) : colliders_.back()->center;
}

int WormCollider::GetDirectionList(int index) const {
  if (index < 0 || index >= static_cast<int>(directions.size())) return 2;
  const glm::vec3& d = directions[static_cast<size_t>(index)];
  if (std::fabs(d.x) == 1.0f) return 0;
  if (std::fabs(d.y) == 1.0f) return 1;
  return 2;
}

}  // namespace game
