#include "game/meta/islands/WaterUsers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"

namespace game {

FishPath FishPath::Compute(int baseWaves, int islandIdx, int islandCount, bool spawnLeft,
                           glm::vec3 start, glm::vec3 end, float offsetZMin, float offsetZMax,
                           engine::Random& rng) {
  FishPath out;
  const int half = islandCount / 2;
  out.longPath = (islandIdx < half && spawnLeft) || (islandIdx >= half && !spawnLeft);
  out.waveCount = out.longPath ? baseWaves + islandIdx : baseWaves - islandIdx;
  out.waveCount = std::max(out.waveCount, 0);
  out.points.resize(static_cast<size_t>(out.waveCount) + 1);
  out.points.front() = start;
  out.points.back() = end;
  for (int j = 1; j < out.waveCount; ++j) {
    const float r = rng.Range(offsetZMin, offsetZMax);
    const float t =
        std::clamp(static_cast<float>(j) / static_cast<float>(out.waveCount), 0.0f, 1.0f);
    glm::vec3 p = start + (end - start) * t;
    p.z += j % 2 ? r : -r;
    out.points[static_cast<size_t>(j)] = p;
    if (out.longPath) out.extraSeconds += 2.0f;
  }
  return out;
}

void WaterUser::Cross(std::vector<glm::vec3> points, float seconds) {
  lifeSeconds = seconds;
  if (points.empty()) return;
  transform().SetPosition(points.front());
  engine::Ref<engine::GameObject> self(&gameObject());
  auto done = [self] {
    if (engine::GameObject* g = self.get()) engine::Destroy(g);
  };
  if (points.size() < 2) {
    engine::Tweens::Move(transform(), points.back(), seconds).OnComplete(done);
    return;
  }
  engine::PathOptions options;
  options.lookAhead = 0.01f;
  engine::Tweens::Path(transform(), std::move(points), seconds, options)
      .SetEase(engine::Ease::Linear)
      .OnComplete(done);
}

void WaterUserSpawner::Start() {
  SpawnUser();
}

void WaterUserSpawner::Update() {
  currentTime_ += engine::Time::deltaTime();
  if (currentTime_ > spawnInterval_) {
    SpawnUser();
    currentTime_ = 0.0f;
  }
}

void WaterUserSpawner::SpawnUser() {
  engine::Random& rng = engine::Random::Shared();
  spawnInterval_ = rng.Range(minInterval, maxInterval);
  ++spawnCount_;
  if (!makeUser) return;
  const int kind = rng.Range(0, 4);
  engine::GameObject* obj = makeUser(kind, &transform());
  if (!obj) return;
  auto* user = obj->GetComponent<WaterUser>();
  if (!user) user = obj->AddComponent<WaterUser>();
  const bool fromLeft = rng.Range(0, 2) == 1;
  const float depth = rng.Range(-4.0f, 4.0f);
  const glm::vec3 base = transform().position() + center;
  const glm::vec3 start = base + glm::vec3(fromLeft ? -halfWidth : halfWidth, 0.0f, depth);
  const glm::vec3 end = base + glm::vec3(fromLeft ? halfWidth : -halfWidth, 0.0f, depth);
  if (kind < 2) {
    user->Cross({start, end}, rng.Range(9.0f, 14.0f));
    return;
  }
  int islandIdx = 0, islandCount = 1;
  if (auto* services = MetaServices::Instance())
    if (auto* manager = services->GetService<MetaIslandsManager>()) {
      islandIdx = manager->CurrentIslandIndex();
      islandCount = manager->IslandsCount();
    }
  const glm::vec3 below(0.0f, -0.15f, 0.0f);
  FishPath path = FishPath::Compute(baseWaveCount, islandIdx, islandCount, fromLeft, start + below,
                                    end + below, 0.6f, 1.4f, rng);
  user->Cross(std::move(path.points), rng.Range(7.0f, 10.0f) + path.extraSeconds);
}

void FollowCameraPivot::LateUpdate() {
  auto* services = MetaServices::Instance();
  auto* manager = services ? services->GetService<MetaIslandsManager>() : nullptr;
  if (!manager || !manager->CurrentIsland()) return;
  const glm::vec3 at = manager->CurrentIsland()->transform().position();
  transform().SetPosition({at.x, transform().position().y, at.z});
}

void BoatMovement::Update() {
  engine::Transform* target = movingTowardsB ? pointB : pointA;
  if (!target) return;
  const glm::vec3 p = transform().position(), to = target->position();
  const glm::vec3 d = to - p;
  const float dist = glm::length(d);
  const float step = speed * engine::Time::deltaTime();
  if (dist > 1e-6f) {
    transform().SetPosition(dist <= step ? to : p + d / dist * step);
    transform().SetRotation(engine::LookRotation(d / dist));
  }
  if (glm::length(to - transform().position()) < 0.00001f) {
    movingTowardsB = !movingTowardsB;
    OnReachedDestination.InvokeEvent();
    gameObject().SetActive(false);
  }
}

void MetaBoatPool::Start() {
  SendNextBoat();
}

BoatMovement* MetaBoatPool::Get() {
  for (BoatMovement* b : boats_)
    if (b && !b->gameObject().activeSelf()) return b;
  if (!makeBoat) return nullptr;
  engine::Transform* parent = engine::Random::Shared().Range(0, 2) ? pointB : pointA;
  BoatMovement* made = makeBoat(parent);
  if (made) {
    made->transform().SetLocalPosition(glm::vec3(0.0f));
    boats_.push_back(made);
  }
  return made;
}

void MetaBoatPool::SendNextBoat() {
  boat_ = Get();
  if (!boat_) return;
  boat_->gameObject().SetActive(true);
  boat_->SetMovementPoints(pointA, pointB);
  reachedSub_ = boat_->OnReachedDestination.AddListener(
      [this] {
        reachedSub_.Reset();
        boat_ = nullptr;
        After(engine::Random::Shared().Range(1.0f, 5.0f), [this] { SendNextBoat(); });
      },
      0, this);
}

}  // namespace game
