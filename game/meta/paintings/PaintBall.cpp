/*
 * Moves paint balls from the jar to a painting and back into the jar, and keeps the balls in the
 * jar sized and boxed in. PaintBall::Shoot starts a routine that jumps the ball to the item's
 * place on screen, hides it, drives the item's paint progress and then deactivates the ball.
 * PaintsJarBallMover flies a batch to the jar's opening and reports each arrival to the jar.
 * PaintsJarBallScaler eases its balls towards a common scale and has BoxConstraint hold them
 * inside. The routines span many frames, so they keep references and look them up again after each
 * wait.
 */
#include "game/meta/paintings/PaintBall.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Vibration.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingObject.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/puzzle/CameraController.h"

namespace game {

// Copies the settings, the part references and the colour. isFinishedPainting_ is left out, so a
// clone does not inherit the progress of its source. A new field that clones need must be added to
// this list by hand.
PaintBall::PaintBall(const PaintBall& o)
    : engine::Component(o),
      exitJarDuration(o.exitJarDuration),
      jumpDuration(o.jumpDuration),
      jumpDistance(o.jumpDistance),
      jumpPower(o.jumpPower),
      jumpEase(o.jumpEase),
      paintDuration(o.paintDuration),
      paintEase(o.paintEase),
      meshRenderer(o.meshRenderer),
      rigidbody(o.rigidbody),
      splashParticle(o.splashParticle),
      popParticle(o.popParticle),
      color_(o.color_) {}

// The copied references still name the source's parts; the map swaps them for the clone's own.
void PaintBall::OnCloned(const engine::CloneMap& map) {
  map.Remap(meshRenderer);
  map.Remap(rigidbody);
  map.Remap(splashParticle);
  map.Remap(popParticle);
}

namespace {

// Builds a one-shot emitter: a single burst at time 0, no steady rate, and nothing until Play is
// called. Speed and size are drawn between half and the full value, so the splash with speed 6 and
// size 0.5 gives 3 to 6 and 0.25 to 0.5.
engine::ParticleSystem* Burst(engine::Transform* parent, const char* name, int count, float speed,
                              float size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->duration = 0.5f;
  ps->looping = false;
  ps->playOnAwake = false;
  ps->rateOverTime = 0.0f;
  ps->bursts.push_back({0.0f, count, 1, 0.01f});
  ps->startLifetime = {0.35f, 0.6f};
  ps->startSpeed = {speed * 0.5f, speed};
  ps->startSize = {size * 0.5f, size};
  ps->gravityModifier = 0.3f;
  ps->shapeAngle = 90.0f;
  // World space lets particles already emitted stay put when the ball moves on.
  ps->simulationSpace = engine::ParticleSimulationSpace::World;
  ps->sizeOverLifetimeEnd = 0.0f;
  return ps;
}

}  // namespace

PaintBall* PaintBall::CreateTemplate(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("PaintBall", parent);
  // Switched off before the components are added, so the template itself stays dormant and only
  // its clones come to life.
  go->SetActive(false);
  auto mat = std::make_shared<engine::Material>(engine::ShaderKind::Lit, "PaintBall");
  mat->SetFloat("_Glossiness", 0.9f);  // glossy: a sharp highlight
  go->AddComponent<engine::MeshFilter>(engine::MakeSphereMesh(0.5f, 20, 14));
  auto* renderer = go->AddComponent<engine::MeshRenderer>(mat);
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->drag = 1.5f;
  auto* ball = go->AddComponent<PaintBall>();
  ball->meshRenderer = engine::Ref<engine::MeshRenderer>(renderer);
  ball->rigidbody = engine::Ref<engine::Rigidbody>(body);
  ball->splashParticle =
      engine::Ref<engine::ParticleSystem>(Burst(&go->transform(), "Splash", 24, 6.0f, 0.5f));
  ball->popParticle =
      engine::Ref<engine::ParticleSystem>(Burst(&go->transform(), "Pop", 12, 3.0f, 0.3f));
  return ball;
}

void PaintBall::SetColor(const glm::vec4& color) {
  color_ = color;
  if (auto* r = meshRenderer.get()) {
    r->SetColor("_Color", color);
    // A touch of its own colour keeps the ball bright on the darker backgrounds.
    r->SetColor("_Emission", color * 0.15f);
  }
  // popParticle is empty once the pop has been played, hence the null test.
  for (auto* ps : {splashParticle.get(), popParticle.get()})
    if (ps) ps->startColorA = ps->startColorB = color;
}

void PaintBall::PlayPopParticle() {
  engine::ParticleSystem* ps = popParticle.get();
  if (!ps) return;
  ps->startColorA = ps->startColorB = color_;
  // Detached with its world pose kept, so the pop can play on after the ball is hidden or
  // destroyed. The emitter then destroys itself after 2 s, longer than the 0.5 s duration plus the
  // longest life of 0.6 s.
  ps->transform().SetParent(nullptr, true);
  ps->gameObject().SetActive(true);
  ps->Play();
  engine::Destroy(&ps->gameObject(), 2.0f);
  // The emitter is given away, so a ball can pop only once; later calls return early.
  popParticle = {};
}

void PaintBall::Shoot(PaintItem* item) {
  if (!item) return;
  isFinishedPainting_ = false;
  StartRoutine(ShootRoutine(engine::Ref<PaintItem>(item)));
}

engine::Routine PaintBall::ShootRoutine(engine::Ref<PaintItem> item) {
  // Physics must let go of the ball, or it would pull against the positions set below.
  if (auto* body = rigidbody.get()) {
    body->isKinematic = true;
    body->velocity = glm::vec3(0.0f);
  }
  engine::Transform& t = transform();
  const glm::vec3 start = t.position();
  glm::vec3 target = start;
  CameraController* cc = CameraController::Instance();
  engine::Camera* cam = cc ? cc->MainCamera() : nullptr;
  if (cam && item) {
    const glm::vec3 screen = item->GetScreenPivot();
    // The depth is measured from the camera plane: a ball 6 units away with jumpDistance 4 lands
    // 10 units deep, behind the item's pivot on screen. Without a camera or an item the target
    // stays at the start and the ball hops on the spot.
    const float depth = cc->GetDistanceToCameraPlane(start) + jumpDistance;
    target = cam->ScreenToWorldPoint({screen.x, screen.y, depth});
  }
  Vibration::Vibrate(Vib::Light);
  const glm::vec3 startScale = t.localScale();
  const glm::vec3 up = cam ? cam->transform().up() : glm::vec3(0, 1, 0);
  // The jump: along the eased line, lifted on an arc of `jumpPower` at its height; the ball
  // shrinks to 0.85 of its size over the first 0.25 s.
  float time = 0.0f;
  // A jumpDuration of 0 skips the loop, which also avoids the division by it, and the ball is put
  // straight on the target.
  while (time < jumpDuration) {
    time += engine::Time::deltaTime();
    const float u = std::clamp(time / jumpDuration, 0.0f, 1.0f);
    const float e = engine::Evaluate(jumpEase, u);
    // The factor 4e(1 - e) is 0 at both ends and 1 at e = 0.5, so the lift peaks at jumpPower; at
    // e = 0.25 it is 0.75 of that.
    t.SetPosition(start + (target - start) * e + up * (jumpPower * 4.0f * e * (1.0f - e)));
    const float s = std::clamp(time / 0.25f, 0.0f, 1.0f);
    t.SetLocalScale(startScale * (1.0f - 0.15f * s));
    co_await engine::NextFrame{};
  }
  t.SetPosition(target);
  // Only the renderer is switched off. The object must stay active for the splash and the rest of
  // this routine.
  if (auto* r = meshRenderer.get()) r->SetEnabled(false);
  if (auto* ps = splashParticle.get()) {
    ps->startColorA = ps->startColorB = color_;
    ps->Play();
  }
  PaintItem* overlay = item.get();
  if (overlay) overlay->UpdateMaterialMaskPivot();
  if (PaintProgressbar* bar = PaintProgressbar::Instance()) bar->UpdateProgessbarAnimation();
  time = 0.0f;
  while (time < paintDuration) {
    time += engine::Time::deltaTime();
    const float u = std::clamp(time / paintDuration, 0.0f, 1.0f);
    // Looked up again on each frame because the item may be destroyed during a wait. The ball then
    // runs out its time without painting.
    if ((overlay = item.get())) overlay->Paint(engine::Evaluate(paintEase, u));
    // Leaves as soon as the full value has been painted, without waiting one more frame.
    if (u >= 1.0f) break;
    co_await engine::NextFrame{};
  }
  if ((overlay = item.get())) overlay->SetPainted();
  // Set before the object goes inactive, and also when the item has vanished, so code waiting for
  // the flag is not left hanging.
  isFinishedPainting_ = true;
  gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------

glm::vec3 BoxConstraint::ClampPosition(glm::vec3 p, float radius) const {
  const glm::vec3 c = bounds.center(), e = bounds.extents();
  for (int k = 0; k < 3; ++k) {
    // The box is shrunk by the radius so that the whole ball fits. With centre 0, extent 1 and
    // radius 0.2 the range is -0.8 to 0.8, and 0.95 becomes 0.8.
    const float lo = c[k] - e[k] + radius, hi = c[k] + e[k] - radius;
    // A ball wider than the box makes lo exceed hi, which std::clamp does not allow, so it is
    // centred on that axis.
    p[k] = lo > hi ? c[k] : std::clamp(p[k], lo, hi);
  }
  return p;
}

void BoxConstraint::Constraint(const std::vector<engine::Transform*>& balls, float radius) const {
  // Works on local positions, so the bounds are in the space of the balls' parent.
  for (engine::Transform* b : balls)
    if (b) b->SetLocalPosition(ClampPosition(b->localPosition(), radius));
}

void PaintsJarBallScaler::AddBall(engine::Transform* ball) {
  if (!ball || std::find(balls_.begin(), balls_.end(), ball) != balls_.end()) return;
  balls_.push_back(ball);
  // refs_ runs parallel to balls_, index for index. It tells when a ball is gone, which the raw
  // transform pointer cannot, so both lists must change together.
  refs_.emplace_back(&ball->gameObject());
}

void PaintsJarBallScaler::RemoveBall(engine::Transform* ball) {
  for (size_t i = 0; i < balls_.size(); ++i)
    if (balls_[i] == ball) {
      balls_.erase(balls_.begin() + static_cast<std::ptrdiff_t>(i));
      refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void PaintsJarBallScaler::SetScaleReferenceCount(int count) {
  // Maps the count linearly onto the scale range and clamps it. With limits 10 and 30, a count of
  // 20 gives t = 0.5, halfway between minScale and maxScale. Equal limits would divide by zero and
  // use minScale instead.
  const float t = maxScaleCount == minScaleCount
                      ? 0.0f
                      : std::clamp(static_cast<float>(count - minScaleCount) /
                                       static_cast<float>(maxScaleCount - minScaleCount),
                                   0.0f, 1.0f);
  scale_ = glm::vec3(minScale + (maxScale - minScale) * t);
}

void PaintsJarBallScaler::LateUpdate() {
  // A ball destroyed elsewhere drops out of the set.
  for (size_t i = balls_.size(); i-- > 0;)
    if (!refs_[i].get()) {
      balls_.erase(balls_.begin() + static_cast<std::ptrdiff_t>(i));
      refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // Each frame closes this share of the gap to the goal. With speed 5 and a 0.02 s frame it is
  // 0.1, so a scale of 1 heading for 2 becomes 1.1. The cap at 1 stops a long frame from
  // overshooting.
  const float f = std::clamp(ballScaleSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  for (engine::Transform* b : balls_) {
    const glm::vec3 s = b->localScale();
    b->SetLocalScale(s + (scale_ - s) * f);
  }
  // The radius comes from the goal scale, not from each ball's current one, so balls that are
  // still growing already keep the distance they will need.
  if (BoxConstraint* box = boxConstraint.get()) box->Constraint(balls_, scale_.x * 0.5f);
}

// ---------------------------------------------------------------------------------------

void PaintsJarBallMover::MoveBalls(const std::vector<PaintBall*>& balls) {
  PaintsJar* j = jar.get();
  if (!j || balls.empty()) return;
  const int n = static_cast<int>(balls.size());
  // Added, not assigned: an earlier batch may still be in flight in its own routine.
  movingBallsCount_ += n;
  std::vector<BallMoveData> data;
  data.reserve(balls.size());
  CameraController* cc = CameraController::Instance();
  const glm::vec3 back = cc ? -cc->transform().forward() : glm::vec3(0, 0, -1);
  const glm::vec3 opening =
      j->BallsEnterPosTf() ? j->BallsEnterPosTf()->position() : j->transform().position();
  for (int i = 0; i < n; ++i) {
    PaintBall* b = balls[static_cast<size_t>(i)];
    BallMoveData d;
    d.paintBall = engine::Ref<PaintBall>(b);
    // Keeps the world position, so the flight starts where the ball is seen.
    b->transform().SetParent(j->BallsContainer(), true);
    b->gameObject().SetActive(true);
    if (auto* r = b->Renderer()) r->SetFloat("_ZTest", 8.0f);
    if (auto* body = b->Rigidbody()) body->isKinematic = true;
    d.startPos = b->transform().position();
    // Later balls fly for less time and arrive first. With 3 balls, a minimum of 0.5 s and an
    // interval of 0.1 s, the durations are 0.7, 0.6 and 0.5 s.
    d.moveDuration = ballsMinMoveDuration + ballMoveInterval * static_cast<float>(n - 1 - i);
    const glm::vec3 axis = opening - d.startPos;
    // The arc bends towards the camera's back direction, turned about the flight line by
    // curveRotation. A ball already at the opening has no line to turn about and uses the
    // direction unturned.
    d.curveDirection = glm::length(axis) > 1e-4f
                           ? engine::AngleAxis(curveRotation, glm::normalize(axis)) * back
                           : back;
    data.push_back(d);
  }
  StartRoutine(MoveRoutine(std::move(data)));
}

namespace {
// The flight's shape: how far along the line (eased in and out) and how far off it (an arc).
float AlongLine(float u) {
  return engine::Evaluate(engine::Ease::InOutSine, u);
}
float OffLine(float u) {
  // Zero at both ends and 0.5 midway, so the widest offset is half of curveMultiplier.
  return std::sin(3.14159265f * u) * 0.5f;
}
}  // namespace

engine::Routine PaintsJarBallMover::MoveRoutine(std::vector<BallMoveData> balls) {
  float t = 0.0f;
  while (!balls.empty()) {
    t += engine::Time::deltaTime();
    PaintsJar* j = jar.get();
    // Read on every frame, so balls in flight follow a jar that moves.
    const glm::vec3 opening =
        j && j->BallsEnterPosTf() ? j->BallsEnterPosTf()->position() : glm::vec3(0.0f);
    // Runs backwards because finished balls are erased on the way; d refers into the vector and
    // must not be used after its erase.
    for (size_t k = balls.size(); k-- > 0;) {
      BallMoveData& d = balls[k];
      PaintBall* b = d.paintBall.get();
      if (!b) {
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(k));
        // A ball destroyed in flight still leaves the count, which would otherwise never return to
        // 0.
        --movingBallsCount_;
        continue;
      }
      if (t > d.moveDuration) {
        // Lowered before the call, so the jar sees a count without this ball when it arrives.
        --movingBallsCount_;
        if (j) j->BallArrived(b);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      const float u = t / d.moveDuration;
      const float along = std::clamp(AlongLine(u), 0.0f, 1.0f);
      b->transform().SetPosition(d.startPos + (opening - d.startPos) * along +
                                 d.curveDirection * (OffLine(u) * curveMultiplier));
    }
    if (balls.empty()) break;
    co_await engine::NextFrame{};
  }
}

}  // namespace game
