/*
 * Runs the traffic on the sea: throwaway objects made for one crossing, boats reused from two
 * pools, and objects that follow the island or the camera's view. WaterUserSpawner draws a kind,
 * side and depth, has FishPath lay out a fish's route and hands the points to WaterUser, which
 * destroys itself when its tween ends. MetaBoatPool sends one BoatMovement at a time and waits for
 * its arrival event before the next. BoatSpawner draws copies from the ObjectPool singleton, so
 * that pool's Awake must come first, and BoatMovement1 ends its own trip. In both pools an
 * inactive object is a free one.
 */
#include "game/meta/islands/WaterUsers.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandsManager.h"

namespace game {

// With baseWaves 4 on island 2 of 5, half is 2, so the spawn from the right is the long one: 6
// waves, 7 points and 5 inner points, worth 10 extra seconds. From the left the same island gives
// 2 waves, 3 points and no extra time.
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
  // Must come after the write to front(): with 0 waves both hit the single slot, and the end has
  // to win.
  out.points.back() = end;
  for (int j = 1; j < out.waveCount; ++j) {
    const float r = rng.Range(offsetZMin, offsetZMax);
    const float t =
        std::clamp(static_cast<float>(j) / static_cast<float>(out.waveCount), 0.0f, 1.0f);
    glm::vec3 p = start + (end - start) * t;
    // Odd points are pushed towards +z and even ones towards -z, each by its own draw, so with
    // positive offsets neighbouring inner points lie on opposite sides of the straight line.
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
  // The tween may complete after the object has been destroyed elsewhere, so the callback holds a
  // reference it can test instead of a raw pointer.
  engine::Ref<engine::GameObject> self(&gameObject());
  auto done = [self] {
    if (engine::GameObject* g = self.get()) engine::Destroy(g);
  };
  // The object already stands on its only point, so this tween acts as a timer that ends in the
  // same destroy.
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
  // The interval compared here was drawn by the previous SpawnUser, which gives each gap its own
  // length.
  if (currentTime_ > spawnInterval_) {
    SpawnUser();
    currentTime_ = 0.0f;
  }
}

void WaterUserSpawner::SpawnUser() {
  engine::Random& rng = engine::Random::Shared();
  // Drawn ahead of the early returns, so a spawn that produces nothing still sets the wait for the
  // next one. It also counts in spawnCount_.
  spawnInterval_ = rng.Range(minInterval, maxInterval);
  ++spawnCount_;
  if (!makeUser) return;
  const int kind = rng.Range(0, 4);
  engine::GameObject* obj = makeUser(kind, &transform());
  if (!obj) return;
  auto* user = obj->GetComponent<WaterUser>();
  if (!user) user = obj->AddComponent<WaterUser>();
  const bool fromLeft = rng.Range(0, 2) == 1;
  // Both ends share this depth, so the crossing runs parallel to the x axis.
  const float depth = rng.Range(-4.0f, 4.0f);
  const glm::vec3 base = transform().position() + center;
  const glm::vec3 start = base + glm::vec3(fromLeft ? -halfWidth : halfWidth, 0.0f, depth);
  const glm::vec3 end = base + glm::vec3(fromLeft ? halfWidth : -halfWidth, 0.0f, depth);
  if (kind < 2) {
    user->Cross({start, end}, rng.Range(9.0f, 14.0f));
    return;
  }
  // Without an islands manager half is 0 and the wave count stays at baseWaveCount, but a fish
  // from the right still counts as a long path. With 4 waves it has 3 inner points, so 6 s are
  // added to the 7 to 10 s drawn below.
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
  // Only x and z are taken from the island; the pivot keeps its own height.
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
  // Guards the divisions by dist; a boat already on its target skips the move and goes straight to
  // the arrival test.
  if (dist > 1e-6f) {
    // The last step lands exactly on the target, which the tight arrival test below depends on. At
    // speed 5 and a 0.02 s frame the step is 0.1, so a boat 0.06 away is put on the point instead
    // of past it.
    transform().SetPosition(dist <= step ? to : p + d / dist * step);
    transform().SetRotation(engine::LookRotation(d / dist));
  }
  if (glm::length(to - transform().position()) < 0.00001f) {
    // The heading flips before the event, so listeners already see the direction of the next trip.
    // Going inactive comes last and is what lets MetaBoatPool::Get hand the boat out again.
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
        // The subscription covers one trip. The same boat can come back from Get and is then
        // subscribed anew.
        reachedSub_.Reset();
        boat_ = nullptr;
        // BoatMovement deactivates the boat right after this callback, so by the time the delay
        // ends Get finds it free and needs no second one.
        After(engine::Random::Shared().Range(1.0f, 5.0f), [this] { SendNextBoat(); });
      },
      0, this);
}

// --- the edge spawner and its pool ---

ObjectPool* ObjectPool::instance_ = nullptr;

void ObjectPool::Awake() {
  instance_ = this;
  if (!prefab) return;
  for (int i = 0; i < poolSize; ++i) {
    engine::GameObject* obj = prefab(&transform());
    if (!obj) continue;
    obj->SetActive(false);
    pooledObjects_.push_back(obj);
  }
}

void ObjectPool::OnDestroy() {
  // A later pool may have taken over the singleton, and destroying an older one must not clear it.
  if (instance_ == this) instance_ = nullptr;
}

// A reused copy is returned active, while a fresh one keeps the state prefab gave it, so SpawnBoat
// activates either. Fresh copies are remembered, which lets the list grow beyond poolSize.
engine::GameObject* ObjectPool::GetObjectFromPool() {
  for (engine::GameObject* obj : pooledObjects_)
    if (!obj->activeInHierarchy()) {
      obj->SetActive(true);
      return obj;
    }
  if (!prefab) return nullptr;
  engine::GameObject* obj = prefab(&transform());
  if (obj) pooledObjects_.push_back(obj);
  return obj;
}

void ObjectPool::ReturnObjectToPool(engine::GameObject* obj) {
  if (obj) obj->SetActive(false);
}

void BoatMovement1::Start() {
  mainCamera_ = engine::Camera::main();
}

void BoatMovement1::Update() {
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * (speed * engine::Time::deltaTime()));
  if (!mainCamera_) return;
  const glm::vec3 v = mainCamera_->WorldToViewportPoint(t.position());
  // Out of view (or behind the camera): back to the pool.
  if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f || v.z < 0.0f)
    gameObject().SetActive(false);
}

void BoatMovement1::RotateTowardsDirection(bool movingRight) {
  const glm::quat to =
      movingRight ? engine::Euler(0.0f, 0.0f, 90.0f) : engine::Euler(0.0f, 90.0f, 90.0f);
  transform().SetRotation(
      engine::RotateTowards(transform().rotation(), to, rotationSpeed * engine::Time::deltaTime()));
}

void BoatSpawner::Start() {
  nextSpawnTime_ = engine::Time::time() + spawnInterval;
}

void BoatSpawner::Update() {
  if (engine::Time::time() < nextSpawnTime_) return;
  SpawnBoat();
  // Counted from the current time, not from the missed deadline, so one long frame yields one boat
  // and not a burst.
  nextSpawnTime_ = engine::Time::time() + spawnInterval;
}

glm::vec3 BoatSpawner::SpawnPosition(const engine::Camera& camera, float r) {
  const float a = camera.WorldToViewportPoint({0.0f, 0.0f, kSeaLineZ}).y;
  const float left = camera.ViewportToWorldPoint({0.0f, 0.0f, 0.0f}).x;
  const float right = camera.ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x;
  const float x = r < 0.5f ? left : right;
  const float vx = camera.WorldToViewportPoint({x, 0.0f, 0.0f}).x;
  // The ray passes slightly below the projected sea line, by 0.005 of the view's height.
  const engine::Ray ray = camera.ViewportPointToRay({vx, a - 0.005f});
  glm::vec3 p(0.0f);
  // Solves origin.z + t * direction.z = kSeaLineZ. From z -10 with direction z 0.6, t is 30 / 0.6
  // = 50. A ray almost parallel to the plane gets -1 and counts as a miss, like a plane behind the
  // origin.
  const float t =
      std::abs(ray.direction.z) > 1e-6f ? (kSeaLineZ - ray.origin.z) / ray.direction.z : -1.0f;
  if (t >= 0.0f) {
    p = ray.GetPoint(t);
    engine::log::Info("Ray intersects with the plane at world position: ({:.2f}, {:.2f}, {:.2f})",
                      p.x, p.y, p.z);
  } else {
    engine::log::Error("Ray does not intersect with the plane at world Z-coordinate {}", kSeaLineZ);
  }
  // The left edge is shifted by +5 in x and the right by -5. After a miss p is still the world
  // origin, so the result is x 5 or -5.
  return r < 0.5f ? p + glm::vec3(5.0f, 0.0f, 0.0f) : p - glm::vec3(5.0f, 0.0f, 0.0f);
}

void BoatSpawner::SpawnBoat() {
  ObjectPool* pool = ObjectPool::Instance();
  engine::GameObject* obj = pool ? pool->GetObjectFromPool() : nullptr;
  if (!obj) return;
  const engine::Camera* camera = engine::Camera::main();
  const glm::vec3 at =
      camera ? SpawnPosition(*camera, engine::Random::Shared().Range(0.0f, 1.0f)) : glm::vec3(0.0f);
  obj->transform().SetPosition(at);
  obj->SetActive(true);
  if (auto* move = obj->GetComponent<BoatMovement1>()) {
    move->speed = boatSpeed;
    move->RotateTowardsDirection(at.x == 0.0f);
  }
}

bool ViewportChecker::InView(glm::vec3 v) {
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void ViewportChecker::Update() {
  if (!boatPrefab) return;
  const engine::Camera* camera = mainCamera ? mainCamera : engine::Camera::main();
  if (!camera) return;
  const bool show = InView(camera->WorldToViewportPoint(boatPrefab->transform().position()));
  // SetActive is called only when the visibility changes, not on every frame.
  if (boatPrefab->gameObject().activeSelf() != show) boatPrefab->gameObject().SetActive(show);
}

}  // namespace game
