/*
 * Brings an island's props to life once their region is painted far enough. RevivableObject waits
 * on its own layer for the region's progress or for a ReviverBall, then fires either its animated
 * or its instant event. The props offer entry points for both cases and animate through tweens or
 * through timers stepped in Update. The entry points fill the lists and arm the timers that Update
 * reads, so Update does nothing useful before one has run.
 */
#include "game/meta/islands/IslandProps.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/meta/islands/MetaIslandRegion.h"

namespace game {

// --- revivable ---

void RevivableObject::Start() {
  region_ = gameObject().GetComponentInParent<MetaIslandRegion>(true);
  // Without a region the object neither subscribes nor moves to the waiting layer, so it keeps the
  // layer it had.
  if (!region_) return;
  // A region already past the threshold gives the finished look at once, with no subscription
  // made.
  if (region_->Progress() >= reviveThreshold) {
    Revive(true);
    return;
  }
  gameObject().SetLayer(kWaitingLayer);
  progressSub_ =
      region_->OnProgressUpdated.AddListener([this](float p) { OnRegionPainted(p); }, 0, this);
}

void RevivableObject::OnDestroy() {
  progressSub_.Reset();
}

void RevivableObject::OnRegionPainted(float progress) {
  if (progress < reviveThreshold) return;
  // Dropping the subscription first makes the region's revival happen once, however often progress
  // is reported afterwards.
  progressSub_.Reset();
  Revive(false);
}

void RevivableObject::Revive(bool instant) {
  // Leaving the waiting layer is what keeps later steps of a ball from finding this object again.
  // A revival by a ball leaves the progress subscription in place.
  gameObject().SetLayer(0);
  isRevived_ = true;
  if (instant)
    onInstantRevive.InvokeEvent();
  else
    onRevived.InvokeEvent();
}

// --- reviver ball ---

bool ReviverBall::IsInRadius(glm::vec3 ball, glm::vec3 centre, float sphereRadius, float radius) {
  const float dx = centre.x - ball.x, dz = centre.z - ball.z;
  // The squares are summed, with no root taken. An object 0.3 away with sphere radius 0.3 gives
  // 0.09 + 0.09 = 0.18, below 0.25, so a radius of 0.5 reaches it.
  return dx * dx + dz * dz + sphereRadius * sphereRadius < radius * radius;
}

void ReviverBall::ReviveInRadius(float radius) {
  const glm::vec3 at = transform().position();
  for (RevivableObject* r : engine::FindObjectsOfType<RevivableObject>()) {
    if (r->gameObject().layer() != RevivableObject::kWaitingLayer) continue;
    const glm::vec3 s = r->transform().lossyScale();
    // The object's own radius is taken as 0.3 of its world x scale; its y and z scales play no
    // part.
    if (IsInRadius(at, r->transform().position(), 0.3f * s.x, radius)) r->Revive(false);
  }
}

void ReviverBall::DoFil(bool autoFill) {
  if (!autoFill) {
    Activate();
    return;
  }
  // This path only sets the size and revives nothing itself; objects under a full region revive in
  // their own Start.
  transform().SetLocalScale(glm::vec3(targetScale));
}

void ReviverBall::Activate() {
  // Cancels a step still pending from an earlier activation, so that two growth chains never run
  // side by side.
  StopAllRoutines();
  transform().SetLocalScale(glm::vec3(startScale));
  growTimer_ = 0.0f;
  look_ = nullptr;
  // The colour goes to the first child's renderer. With no child look_ stays null and the ball
  // grows without brightening.
  if (!transform().children().empty())
    look_ = transform().children().front()->gameObject().GetComponent<engine::MeshRenderer>();
  GrowStep();
}

void ReviverBall::GrowStep() {
  growTimer_ += engine::Time::deltaTime();
  // The ball brightens from black with the seconds grown (not the share of the duration).
  if (engine::MeshRenderer* r = look_.get()) {
    const float c = std::clamp(growTimer_, 0.0f, 1.0f);
    r->material().SetColor({c, c, c, 1.0f});
  }
  const float s =
      startScale + (targetScale - startScale) * std::clamp(growTimer_ / scaleDuration, 0.0f, 1.0f);
  transform().SetLocalScale(glm::vec3(s));
  // The scale counts as a diameter. With the defaults, 0.2 s in, s = 0.25 + 0.75 × 0.5 = 0.625 and
  // the reach is 0.3125.
  ReviveInRadius(s * 0.5f);
  // A step a frame; the call is hosted here, so it stops with the ball.
  if (growTimer_ < scaleDuration) AfterFrames(1, [this] { GrowStep(); });
}

// --- tree ---

std::vector<float> IslandTree::LeafDelays(int leaves, float minDelay, float maxDelay,
                                          bool sequential, engine::Random& rng) {
  // A negative count gives an empty list. For draws of 0.2, 0.3 and 0.4, four leaves get 0, 0.2,
  // 0.3, 0.4, or 0, 0.2, 0.5, 0.9 when sequential.
  std::vector<float> out(static_cast<size_t>(std::max(leaves, 0)), 0.0f);
  float sum = 0.0f;
  for (size_t i = 1; i < out.size(); ++i) {
    const float d = rng.Range(minDelay, maxDelay);
    sum += d;
    out[i] = sequential ? sum : d;
  }
  return out;
}

// Only arms the tree. The leaves stay as they are for 0.45 s, then Update draws the delays and
// hides them.
void IslandTree::OnRevive() {
  running_ = true;
  wait_ = 0.45f;
  delays_.clear();
}

void IslandTree::NoAnimationRevive() {
  // Stops a sequence in progress, which would otherwise go on to hide or rescale the leaves shown
  // here.
  running_ = false;
  if (!leavesContainer) return;
  for (engine::Transform* leaf : leavesContainer->children()) {
    leaf->gameObject().SetActive(true);
    leaf->SetLocalScale(glm::vec3(1.0f));
  }
}

void IslandTree::Update() {
  if (!running_ || !leavesContainer) return;
  const float dt = engine::Time::deltaTime();
  if (wait_ > 0.0f) {
    wait_ -= dt;
    // The frame that ends the wait falls through, so leaf 0, with its delay of 0, appears in that
    // same frame.
    if (wait_ > 0.0f) return;
    const auto& leaves = leavesContainer->children();
    delays_ = LeafDelays(static_cast<int>(leaves.size()), minDelay, maxDelay, sequential,
                         engine::Random::Shared());
    shown_.assign(delays_.size(), false);
    for (engine::Transform* leaf : leaves) leaf->gameObject().SetActive(false);
  }
  const auto& leaves = leavesContainer->children();
  bool all = true;
  // The second bound covers leaves removed since the delays were drawn.
  for (size_t i = 0; i < delays_.size() && i < leaves.size(); ++i) {
    if (shown_[i]) continue;
    delays_[i] -= dt;
    if (delays_[i] <= 0.0f) {
      shown_[i] = true;
      leaves[i]->gameObject().SetActive(true);
      leaves[i]->SetLocalScale(glm::vec3(0.1f));
      engine::Tweens::Scale(*leaves[i], 1.0f, scaleDuration).SetEase(engine::Ease::OutBack);
    } else {
      all = false;
    }
  }
  // Reached with all still true once no leaf is waiting, which includes a container without
  // leaves.
  if (all) running_ = false;
}

// --- lanterns ---

void LanternMovement::Awake() {
  // Stays off until SetUpBobbing has filled the lists and enables it.
  SetEnabled(false);
}

void LanternMovement::ReviveObject() {
  if (!activeParent) return;
  // The tween may outlive this component, so its callback goes through a Ref and does nothing once
  // the component is gone.
  engine::Ref<LanternMovement> self(this);
  for (engine::Transform* lantern : activeParent->children()) {
    lantern->SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    const float rise = engine::Random::Shared().Range(3.5f, 5.0f);
    engine::Tweens::MoveY(*lantern, lantern->position().y + rise, 2.0f).OnComplete([self] {
      if (LanternMovement* l = self.get()) l->SetUpBobbing();
    });
  }
}

void LanternMovement::InstantReviveObject() {
  // A visit after the rise finds the lanterns up already.
  if (activeParent)
    for (engine::Transform* lantern : activeParent->children())
      lantern->SetPosition(lantern->position() + glm::vec3(0.0f, 4.2f, 0.0f));
  SetUpBobbing();
}

void LanternMovement::SetUpBobbing() {
  if (!activeParent) return;
  const auto& children = activeParent->children();
  // Rebuilds all four parallel lists from scratch, since the end of each lantern's rise calls this
  // again. The current positions become the centres of the bobbing.
  lanterns_.assign(children.begin(), children.end());
  startPositions_.clear();
  times_.clear();
  speeds_.clear();
  engine::Random& rng = engine::Random::Shared();
  for (engine::Transform* l : lanterns_) {
    startPositions_.push_back(l->position());
    times_.push_back(rng.Value() * maxOffset);
    speeds_.push_back(rng.Range(moveSpeedMin, moveSpeedMax));
  }
  SetEnabled(true);
}

void LanternMovement::Update() {
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < lanterns_.size(); ++i) {
    times_[i] += dt * speeds_[i];
    const glm::vec3 target =
        startPositions_[i] + glm::vec3(0.0f, 1.0f, 0.0f) * std::sin(times_[i]) * moveDistanceMax;
    const glm::vec3 p = lanterns_[i]->position();
    // Closes only a fraction dt of the gap each frame, so a lantern trails its target and swings
    // less than moveDistanceMax.
    lanterns_[i]->SetPosition(p + (target - p) * std::clamp(dt, 0.0f, 1.0f));
  }
}

// --- corn ---

CornLook CornLook::At(float u, float h) {
  u = std::clamp(u, 0.0f, 1.0f);
  // Halfway, with h = 1.3, the blend weight is 50, the colour (0.5, 1, 0.5) and the y scale 0.65 +
  // 0.5 × 0.65 = 0.975.
  return {100.0f - 100.0f * u, {1.0f - u, 1.0f, 1.0f - u, 1.0f}, 0.65f + u * (h - 0.65f)};
}

void IslandCornField::Active() {
  // Heights are drawn once per run so that they hold still between frames. Update indexes them by
  // stalk, so stalks must not be added while the field grows.
  heights_.clear();
  for (size_t i = 0; i < stalks.size(); ++i)
    heights_.push_back(engine::Random::Shared().Range(1.2f, 1.5f));
  if (plane) planeFrom_ = plane->material().color();
  t_ = 0.0f;
}

void IslandCornField::Update() {
  if (t_ < 0.0f) return;
  t_ += engine::Time::deltaTime() * 0.5f;  // 2 s in all
  const float u = std::clamp(t_, 0.0f, 1.0f);
  for (size_t i = 0; i < stalks.size(); ++i) {
    const CornLook look = CornLook::At(u, heights_[i]);
    stalks[i]->SetColor("_Color", look.color);
    stalks[i]->transform().SetLocalScale({1.0f, look.scaleY, 1.0f});
    if (i < growShapes.size() && growShapes[i])
      growShapes[i]->SetBlendShapeWeight(0, look.blendWeight);
  }
  if (plane) {
    const float g = std::clamp(t_ * 2.0f, 0.0f, 1.0f);  // the ground in 1 s
    plane->SetColor("_Color", planeFrom_ + (targetColor - planeFrom_) * g);
  }
  // Tested after the looks are applied, so the clamped final look is set before the negative value
  // marks the field idle.
  if (t_ > 1.0f) t_ = -1.0f;
}

// --- flowers ---

void FlowerSpawner::Spawn() {
  if (!makeFlower) return;
  engine::Random& rng = engine::Random::Shared();
  for (int i = 0; i < count; ++i) {
    for (int attempt = 0; attempt < MAX_TRY; ++attempt) {
      // The square root spreads flowers evenly over the disc: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the area.
      const float a = rng.Range(0.0f, 6.2831853f), r = radius * std::sqrt(rng.Value());
      const glm::vec3 at =
          transform().position() + glm::vec3(std::cos(a) * r, 0.0f, std::sin(a) * r);
      // A flower whose tries all miss is left out, so Spawned() can end below count.
      if (surface && !surface(at)) continue;  // a miss: try again, at most MAX_TRY times
      engine::GameObject* f = makeFlower(&transform());
      f->transform().SetPosition(at);
      f->transform().SetRotation(engine::Euler(0.0f, rng.Range(0.0f, 360.0f), 0.0f));
      f->transform().SetLocalScale(glm::vec3(0.0f));
      flowers_.push_back(&f->transform());
      times_.push_back(rng.Range(0.1f, 1.2f));
      break;
    }
  }
  active_ = true;
}

void FlowerSpawner::Update() {
  if (!active_) return;
  const float dt = engine::Time::deltaTime();
  for (size_t i = 0; i < flowers_.size(); ++i) {
    // The timer runs from the drawn wait down through zero to -0.5, and its negative part is the
    // growth: at -0.25 the scale is 0.5. The frame that passes -0.5 still sets full size.
    if (times_[i] <= -0.5f) continue;
    times_[i] -= dt;
    const float u = std::clamp(-times_[i] / 0.5f, 0.0f, 1.0f);
    flowers_[i]->SetLocalScale(glm::vec3(u));
  }
}

// --- stone figures and the farmer ---

void IslandDog::OnReviveDog2() {
  if (RunnerModel) RunnerModel->gameObject().SetActive(true);
  move_ = true;
}

void IslandDog::OnReviveNoAnimation() {
  move_ = true;
}

void IslandDog::Update() {
  if (!move_ || !path || !RunnerModel) return;
  const float dt = engine::Time::deltaTime();
  speedTimer_ += dt;
  if (speedTimer_ >= 1.0f) {
    speedTimer_ = 0.0f;
    followSpeed = kRunSpeed;
  }
  travelled_ += followSpeed * dt;
  const float length = path->CalculateLength();
  // The negated test also turns away a NaN length, and a zero length never reaches the division.
  if (!(length > 0.0f)) return;
  // Wraps the total distance into a lap: 9 units on a path of 4 give 0.25.
  const float percent = std::fmod(travelled_, length) / length;
  RunnerModel->SetLocalPosition(path->EvaluatePosition(percent));
  const glm::vec3 ahead = path->EvaluateForward(percent);
  // A vanishing tangent has no direction to face, so the last rotation is kept.
  if (glm::length(ahead) > 1e-6f) RunnerModel->SetLocalRotation(engine::LookRotation(ahead));
}

void StoneFigure::Alive() {
  if (aliveObj) aliveObj->SetActive(true);
  if (animator && !triggerName.empty()) {
    // The animator may be destroyed during the delay, hence the Ref; the name is copied into the
    // callback.
    engine::Ref<engine::Animator> target(animator);
    After(kCrackSeconds, [target, name = triggerName] {
      if (engine::Animator* a = target.get()) a->SetTrigger(name);
    });
  }
  engine::Random& rng = engine::Random::Shared();
  for (engine::Transform* piece : crackPieces) {
    const glm::vec3 out =
        glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(0.8f, 1.6f), rng.Range(-1.0f, 1.0f));
    // The pieces fly for 0.75 s, then shrink away over 1 s. These times are literals, so changing
    // kCrackSeconds moves the trigger but not the pieces.
    engine::Tweens::Move(*piece, piece->position() + out, 0.75f).SetEase(engine::Ease::OutQuad);
    engine::Tweens::Scale(*piece, 0.0f, 1.0f).SetDelay(0.75f);
  }
}

void StoneFigure::NoAnimation() {
  if (aliveObj) aliveObj->SetActive(true);
  for (engine::Transform* piece : crackPieces) piece->gameObject().SetActive(false);
}

void IslandFarmer::FarmerHere() {
  if (!farmer) return;
  // Turns alternate between 110 and 50 degrees, starting with 110. Each finished turn calls this
  // method again, so the farmer keeps turning for as long as the component lives.
  const float yaw = c_ % 2 == 0 ? 110.0f : 50.0f;
  ++c_;
  engine::Ref<IslandFarmer> self(this);
  engine::Tweens::Rotate(*farmer, engine::Euler(0.0f, yaw, 0.0f), 7.0f).OnComplete([self] {
    if (IslandFarmer* f = self.get()) f->FarmerHere();
  });
}

}  // namespace game
