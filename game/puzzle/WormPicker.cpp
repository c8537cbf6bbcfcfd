/*
 * Builds two picker models out of simple meshes and drives them with coroutines that chase a worm,
 * take it and leave the view. PlaceAtRest works out the resting point in the parent's space,
 * Activate starts the move towards it, and the arrival raises isAtActivePosition_. The pick
 * routines wait on that flag, so PickWorm may be called before the picker has arrived, but nothing
 * happens until Activate has run. For the chase both pickers leave their parent and move in world
 * space. Worms are held through Refs and fetched again after each wait, because they can vanish in
 * between.
 */
#include "game/puzzle/WormPicker.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/AnimationClip.h"
#include "engine/tween/Animator.h"
#include "engine/tween/ClipPlayer.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/PickableWorm.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Transform;

// Steps at most maxStep along the straight line and returns the target itself once it is within
// reach, so a long frame can't overshoot. The small-length test also keeps the division away from
// zero.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
  const glm::vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxStep || len < 1e-6f) return to;
  return from + d * (maxStep / len);
}

// A capsule along y: a sphere split at its equator, the halves pushed apart.
std::shared_ptr<engine::Mesh> CapsuleMesh(float radius, float length) {
  auto m = engine::MakeSphereMesh(radius, 16, 12);
  // Each half moves by half the length minus the radius: radius 0.55 and length 1.3 give 0.1. A
  // length below the diameter clamps to 0 and leaves a plain sphere.
  const float half = std::max(0.0f, length * 0.5f - radius);
  for (glm::vec3& p : m->data.positions) p.y += p.y >= 0.0f ? half : -half;
  m->name = "Capsule";
  m->MarkChanged();
  return m;
}

// A cone along +z: its base circle at z = 0, its tip at z = length.
std::shared_ptr<engine::Mesh> ConeMesh(float radius, float length, int sides = 14) {
  auto m = std::make_shared<engine::Mesh>("Cone");
  engine::MeshData& d = m->data;
  // The side normal leans towards the tip by radius over length: radius 0.3 and length 0.9 give a
  // z part of 0.33 before normalizing.
  const float slope = radius / length;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(sides);
    const glm::vec3 p0{std::cos(a0) * radius, std::sin(a0) * radius, 0.0f};
    const glm::vec3 p1{std::cos(a1) * radius, std::sin(a1) * radius, 0.0f};
    const glm::vec3 tip{0.0f, 0.0f, length};
    const glm::vec3 n0 = glm::normalize(glm::vec3(std::cos(a0), std::sin(a0), slope));
    const glm::vec3 n1 = glm::normalize(glm::vec3(std::cos(a1), std::sin(a1), slope));
    // Read before the insert, so the six indices point at the vertices this pass adds. Nothing is
    // shared between the side and the cap, because the same corner needs a different normal in
    // each.
    const auto base = static_cast<uint32_t>(d.positions.size());
    // Side, then the base cap facing -z.
    d.positions.insert(d.positions.end(), {p0, p1, tip, p0, {0, 0, 0}, p1});
    // The tip takes the average of the two edge normals, since it belongs to both edges of this
    // side.
    d.normals.insert(d.normals.end(),
                     {n0, n1, glm::normalize(n0 + n1), {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    for (int k = 0; k < 6; ++k) d.uvs.push_back({0.0f, 0.0f});
    d.indices.insert(d.indices.end(), {base, base + 1, base + 2, base + 3, base + 4, base + 5});
  }
  m->MarkChanged();
  return m;
}

GameObject* Part(const std::string& name, Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material, glm::vec3 position,
                 glm::vec3 scale = glm::vec3(1.0f)) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().SetLocalPosition(position);
  g->transform().SetLocalScale(scale);
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  g->AddComponent<engine::MeshRenderer>(std::move(material));
  return g;
}

std::shared_ptr<engine::Material> Flat(const std::string& name, glm::vec4 color) {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Lit, name);
  m->SetColor(color);
  return m;
}

// The path is relative to the object that holds the clip player, so it must match the node names
// given in the Create functions, such as "Model/Finger0"; renaming a node there means changing its
// track too.
engine::AnimationTrack Turn(const std::string& path, const char* axis, float from, float to,
                            float time) {
  return {path, std::string("localEulerAngles.") + axis,
          engine::AnimationCurve::EaseInOut(0.0f, from, time, to)};
}

}  // namespace

// ---- WormPicker ----

engine::Camera* WormPicker::MainCamera() {
  if (CameraController* c = CameraController::Instance())
    if (engine::Camera* cam = c->MainCamera()) return cam;
  return engine::Camera::main();
}

// Converts the screen point to a world point once, with the camera where it is now, and stores it
// in the parent's space. From then on the resting place follows the parent, not the camera.
// Without a camera the current position becomes the resting place.
void WormPicker::PlaceAtRest() {
  engine::Camera* cam = MainCamera();
  GameManager* gm = GameManager::Instance();
  // Turns interface units into pixels: an x offset of 150 at scale 2 asks for pixel 300.
  const float scale = gm ? gm->CanvasScaleFactor() : 1.0f;
  glm::vec3 world = transform().position();
  if (cam) {
    world =
        cam->ScreenToWorldPoint({screenOffset.x * scale, screenOffset.y * scale, screenOffset.z});
    // Moves the centre by half a box along world x and y, so that the offset marks the box's lower
    // left corner for a camera whose right and up are those axes.
    world += glm::vec3(1, 0, 0) * bounds.extents().x + glm::vec3(0, 1, 0) * bounds.extents().y;
  }
  Transform* parent = transform().parent();
  screenPos_ = parent ? parent->InverseTransformPoint(world) : world;
  transform().SetLocalPosition(screenPos_);
  if (GameObject* m = model.get()) m->SetActive(false);
}

// Returns a world box around the meshes under the model. Transforming all eight corners of each
// mesh's box keeps the result enclosing when a part is rotated. A missing or hidden model, or one
// without meshes, gives a box of zero size at the picker's own position.
engine::Bounds WormPicker::ModelBounds() const {
  glm::vec3 lo(1e30f), hi(-1e30f);
  bool any = false;
  GameObject* m = model.get();
  if (!m || !m->activeInHierarchy()) return engine::Bounds(transform().position(), glm::vec3(0));
  for (engine::MeshRenderer* r : m->GetComponentsInChildren<engine::MeshRenderer>()) {
    engine::MeshFilter* f = r->filter();
    const engine::Mesh* mesh = f ? f->mesh().get() : nullptr;
    if (!mesh) continue;
    const engine::Bounds& b = mesh->bounds();
    const glm::mat4& toWorld = r->transform().localToWorldMatrix();
    // The bits of c select the corner: c = 5 (binary 101) takes max x, min y and max z.
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 corner{c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y,
                             c & 4 ? b.max().z : b.min().z};
      const glm::vec3 w = glm::vec3(toWorld * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
      any = true;
    }
  }
  if (!any) return engine::Bounds(transform().position(), glm::vec3(0));
  return engine::Bounds::FromMinMax(lo, hi);
}

// Without a camera the answer is false, which the leaving loops treat as out of view, so they hide
// the worm and end instead of running on.
bool WormPicker::IsInView() const {
  engine::Camera* cam = MainCamera();
  if (!cam) return false;
  if (CameraController* c = CameraController::Instance()) return c->IsBoundInView(ModelBounds());
  const auto planes = engine::GeometryUtility::CalculateFrustumPlanes(*cam);
  return engine::GeometryUtility::TestPlanesAABB(planes, ModelBounds());
}

// ---- WormPickHand ----

WormPickHand* WormPickHand::Create(Transform& parent, const HandPickerTuning& t) {
  GameObject* root = GameObject::Create("WormPickHand", &parent);
  auto* hand = root->AddComponent<WormPickHand>();
  // The tuning has to be copied before PlaceAtRest below, which reads screenOffset and bounds.
  hand->screenOffset = t.screenOffset;
  hand->bounds = engine::Bounds(glm::vec3(0.0f), t.boundsExtents * 2.0f);
  hand->showUpDistance = t.showUpDistance;
  hand->showUpDuration = t.showUpDuration;
  hand->minDuration = t.minDuration;
  hand->maxDuration = t.maxDuration;
  hand->minReferenceDistance = t.minReferenceDistance;

  // A cartoon hand of capsules reaching down: the hold point is between the
  // finger tips.
  GameObject* m = GameObject::Create("Model", &root->transform());
  auto skin = Flat("HandSkin", {1.0f, 0.82f, 0.68f, 1.0f});
  auto cuff = Flat("HandCuff", {0.25f, 0.55f, 0.95f, 1.0f});
  Part("Palm", m->transform(), CapsuleMesh(0.55f, 1.3f), skin, {0.0f, 1.25f, 0.0f},
       {1.25f, 1.0f, 0.55f});
  Part("Cuff", m->transform(), CapsuleMesh(0.5f, 1.2f), cuff, {0.0f, 2.3f, 0.0f},
       {1.3f, 1.0f, 1.0f});
  for (int i = 0; i < 4; ++i) {
    GameObject* joint = GameObject::Create("Finger" + std::to_string(i), &m->transform());
    // The joints sit 0.32 apart around x = 0: -0.48, -0.16, 0.16 and 0.48. Each joint is a pivot
    // with its bone hanging below it, so turning the joint bends the finger from its root.
    joint->transform().SetLocalPosition({-0.48f + 0.32f * static_cast<float>(i), 0.75f, 0.0f});
    // The middle fingers come out longer: abs(1.5 - i) is 0.5 for fingers 1 and 2, giving 0.81,
    // and 1.5 for fingers 0 and 3, giving 0.73.
    Part("Bone", joint->transform(), CapsuleMesh(0.14f, 0.85f - 0.08f * std::abs(1.5f - i)), skin,
         {0.0f, -0.38f, 0.0f});
  }
  GameObject* thumb = GameObject::Create("Thumb", &m->transform());
  thumb->transform().SetLocalPosition({-0.7f, 1.1f, 0.1f});
  thumb->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 0, 1)));
  Part("Bone", thumb->transform(), CapsuleMesh(0.16f, 0.7f), skin, {0.0f, -0.3f, 0.0f});
  // About a sixth of the screen's height at its resting distance.
  m->transform().SetLocalScale(glm::vec3(0.55f));
  hand->model = m;

  // "Pick": the fingers and thumb close on the worm.
  auto* clips = root->AddComponent<engine::ClipPlayer>();
  engine::AnimationClip pick;
  pick.name = "Pick";
  pick.length = 0.35f;
  for (int i = 0; i < 4; ++i)
    pick.tracks.push_back(Turn("Model/Finger" + std::to_string(i), "x", 0.0f, 55.0f, 0.35f));
  pick.tracks.push_back(Turn("Model/Thumb", "y", 0.0f, -40.0f, 0.35f));
  clips->AddClip(std::move(pick));
  // Starts from the 55 degrees at which "Pick" leaves the fingers, so the two clips join without a
  // jump. It has no track for the thumb.
  engine::AnimationClip ready;
  ready.name = "Ready";
  ready.length = 0.2f;
  for (int i = 0; i < 4; ++i)
    ready.tracks.push_back(Turn("Model/Finger" + std::to_string(i), "x", 55.0f, 0.0f, 0.2f));
  clips->AddClip(std::move(ready));
  auto* animator = root->AddComponent<engine::Animator>();
  animator->AddBool(AnimPickID, "Pick", "Ready");
  animator->AddTrigger(AnimReadyID, "Ready");
  hand->animator = animator;

  hand->PlaceAtRest();
  // Keeps Start and Activate from placing the hand again; a second PlaceAtRest would hide the
  // model, even in the middle of a show-up.
  hand->placed_ = true;
  return hand;
}

void WormPickHand::Start() {
  if (!placed_) PlaceAtRest();
  placed_ = true;
}

// Keeps the speed at minRef / minDur until the trip would last longer than maxDur, then raises it
// so that the trip takes exactly maxDur. With 0.4, 1.2 and 5, distances of 2 and 10 both go at
// 12.5 units per second (0.16 s and 0.8 s), while 30 would need 2.4 s and so goes at 25. The
// durations and minRef are divisors and must be above zero.
float WormPickHand::TravelSpeed(float d, float minDur, float maxDur, float minRef) {
  if (d < minRef) return minRef / minDur;
  const float t = d / minRef * minDur;
  return t > maxDur ? d / maxDur : d / t;
}

void WormPickHand::Activate() {
  if (!placed_) {
    PlaceAtRest();
    placed_ = true;
  }
  // Stops an earlier show-up first, so that two tweens never move the hand at once, and lowers the
  // flag so that PickRoutine waits for the new arrival.
  showUpTween_.Kill();
  isAtActivePosition_ = false;
  // Begins a full box height plus showUpDistance below the resting place: a y extent of 1 and a
  // distance of 10 put it 12 units down.
  transform().SetLocalPosition(screenPos_ -
                               glm::vec3(0.0f, 2.0f * bounds.extents().y + showUpDistance, 0.0f));
  if (GameObject* m = model.get()) m->SetActive(true);
  // The callback captures a Ref and tests it, because the hand may be gone by the time the tween
  // completes.
  engine::Ref<WormPickHand> self(this);
  showUpTween_ = engine::Tweens::LocalMove(transform(), screenPos_, showUpDuration)
                     .SetEase(showUpCurve)
                     .OnComplete([self] {
                       if (self) self->isAtActivePosition_ = true;
                     });
}

void WormPickHand::PickWorm(PickableWorm* worm, std::function<void()> onComplete) {
  target_ = worm;
  picking_ = true;
  StartRoutine(PickRoutine(std::move(onComplete)));
}

// Waits for the arrival, follows the worm at a speed fixed from the first distance, closes the
// fingers, and takes the worm PICK_DELAY seconds later. onComplete runs after the take-over and
// before the hand carries the worm off, so the caller doesn't wait for the exit. A target lost
// during the chase ends the routine without calling onComplete.
engine::Routine WormPickHand::PickRoutine(std::function<void()> onComplete) {
  while (!isAtActivePosition_) co_await engine::NextFrame{};
  co_await engine::Seconds{TRAVEL_WAIT};
  // The chase sets world positions, so the hand leaves its parent first; a moving parent would
  // otherwise drag it along between steps.
  transform().SetParent(nullptr, true);
  PickableWorm* worm = target_.get();
  if (!worm) co_return;
  const float speed = TravelSpeed(glm::distance(transform().position(), worm->PickUpPosition()),
                                  minDuration, maxDuration, minReferenceDistance);
  while (true) {
    worm = target_.get();
    if (!worm) co_return;
    const glm::vec3 to = worm->PickUpPosition();
    const glm::vec3 d = to - transform().position();
    // Compares squared lengths, so 0.01 means within 0.1 units of the pick-up point. The point is
    // read anew each frame, since the worm may still be moving.
    if (glm::dot(d, d) <= 0.01f) break;
    transform().SetPosition(
        MoveTowards(transform().position(), to, speed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
  if (engine::Animator* a = animator.get()) a->SetBool(AnimPickID, true);
  co_await engine::Seconds{PICK_DELAY};
  // Looked up again because the worm may have vanished during the delay; the hand then leaves
  // empty, and holdingWorm_ isn't set.
  if (PickableWorm* w = target_.get()) {
    w->PickedUp(transform());
    holdingWorm_ = w;
  }
  if (onComplete) onComplete();
  co_await MoveAwayRoutine();
}

// Heads for a point beside the camera and ends when the hand is out of view or the time limit is
// reached. The goal is recomputed each frame, so it keeps up with a moving camera, while the speed
// stays as computed at the start.
engine::Routine WormPickHand::MoveAwayRoutine() {
  CameraController* controller = CameraController::Instance();
  // Falls back from the controller to the main camera and then to the world origin.
  auto cameraPos = [controller] {
    if (controller) return controller->transform().position();
    engine::Camera* cam = MainCamera();
    return cam ? cam->transform().position() : glm::vec3(0.0f);
  };
  const glm::vec3 offset{-3.0f, -3.0f, 2.0f * bounds.extents().z};
  const float speed = TravelSpeed(glm::distance(cameraPos(), transform().position()), minDuration,
                                  maxDuration, minReferenceDistance);
  float elapsed = 0.0f;
  while (true) {
    if (!IsInView() || elapsed >= MOVE_AWAY_TIME_LIMIT) {
      if (PickableWorm* w = holdingWorm_.get()) w->Hide();
      picking_ = false;
      // The object is still used after this call, so the code relies on destruction being
      // deferred. Switching it off makes the hand disappear at once instead of at that later
      // moment.
      engine::Destroy(&gameObject());
      gameObject().SetActive(false);
      co_return;
    }
    transform().SetPosition(MoveTowards(transform().position(), cameraPos() + offset,
                                        speed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
}

// ---- Bird ----

Bird* Bird::Create(Transform& parent, const BirdPickerTuning& t) {
  GameObject* root = GameObject::Create("Bird", &parent);
  auto* bird = root->AddComponent<Bird>();
  bird->screenOffset = t.screenOffset;
  bird->bounds = engine::Bounds(glm::vec3(0.0f), t.boundsExtents * 2.0f);
  bird->showUpDuration = t.showUpDuration;
  bird->flySpeed = t.flySpeed;
  bird->flyInDistance = t.flyInDistance;
  bird->flyInCurveScale = t.flyInCurveScale;

  // A round bird of spheres, its beak and wings cones; it faces +x, the way it flies off.
  GameObject* m = GameObject::Create("Model", &root->transform());
  auto feathers = Flat("BirdFeathers", {0.35f, 0.7f, 1.0f, 1.0f});
  auto belly = Flat("BirdBelly", {1.0f, 0.97f, 0.85f, 1.0f});
  auto beak = Flat("BirdBeak", {1.0f, 0.62f, 0.1f, 1.0f});
  auto eye = Flat("BirdEye", {0.08f, 0.07f, 0.12f, 1.0f});
  // One mesh serves the body, belly, head and eye. Its radius is 0.5, so each scale reads as a
  // diameter: 1.5 makes the body 1.5 long before the model's own scale of 0.6.
  auto sphere = engine::MakeSphereMesh(0.5f, 20, 14);
  Part("Body", m->transform(), sphere, feathers, {0.0f, 0.0f, 0.0f}, {1.5f, 1.2f, 1.2f});
  Part("Belly", m->transform(), sphere, belly, {0.15f, -0.2f, -0.35f}, {0.9f, 0.7f, 0.6f});
  Part("Head", m->transform(), sphere, feathers, {0.75f, 0.45f, 0.0f}, glm::vec3(0.8f));
  Part("Eye", m->transform(), sphere, eye, {0.95f, 0.6f, -0.3f}, glm::vec3(0.14f));
  GameObject* beakTf = GameObject::Create("Beak", &m->transform());
  beakTf->transform().SetLocalPosition({1.1f, 0.4f, 0.0f});
  // A quarter turn about y takes the cones' +z to +x, so the beak points the way the bird flies.
  beakTf->transform().SetLocalRotation(glm::angleAxis(1.5708f, glm::vec3(0, 1, 0)));
  Part("Upper", beakTf->transform(), ConeMesh(0.16f, 0.45f), beak, {0.0f, 0.04f, 0.0f});
  Part("Lower", beakTf->transform(), ConeMesh(0.12f, 0.35f), beak, {0.0f, -0.06f, 0.0f});
  for (int side = -1; side <= 1; side += 2) {
    GameObject* wing = GameObject::Create(side < 0 ? "WingL" : "WingR", &m->transform());
    wing->transform().SetLocalPosition({-0.1f, 0.25f, 0.55f * static_cast<float>(side)});
    wing->transform().SetLocalRotation(glm::angleAxis(3.1416f, glm::vec3(0, 1, 0)));
    Part("Feathers", wing->transform(), ConeMesh(0.3f, 0.9f), feathers, glm::vec3(0.0f),
         {1.0f, 0.35f, 1.0f});
  }
  m->transform().SetLocalScale(glm::vec3(0.6f));
  bird->model = m;
  bird->wormHoldTf = beakTf;

  // "Pick": the beak opens and shuts on the worm.
  auto* clips = root->AddComponent<engine::ClipPlayer>();
  engine::AnimationClip pick;
  pick.name = "Pick";
  pick.length = 0.3f;
  // Just the upper half moves: it swings to -25 degrees at 0.15 s and is back at 0 when the clip
  // ends at 0.3 s.
  pick.tracks.push_back(
      {"Model/Beak/Upper", "localEulerAngles.x",
       engine::AnimationCurve(
           {{0.0f, 0.0f, 0.0f, 0.0f}, {0.15f, -25.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f, 0.0f}})});
  clips->AddClip(std::move(pick));
  root->AddComponent<engine::Animator>()->AddTrigger("Pick", "Pick");

  bird->PlaceAtRest();
  bird->startScale_ = root->transform().localScale();
  bird->placed_ = true;
  return bird;
}

// Activate also calls this for a bird that isn't placed yet, because FlyInRoutine needs
// screenPos_. The flag makes a repeated call return at once.
void Bird::Start() {
  if (placed_) return;
  PlaceAtRest();
  startScale_ = transform().localScale();
  placed_ = true;
}

// Falls back to the bird's own transform when there is no beak, so the worm still has something to
// hang from.
Transform& Bird::WormHoldTf() {
  GameObject* beak = wormHoldTf.get();
  return beak ? beak->transform() : transform();
}

void Bird::Activate() {
  if (!placed_) Start();
  StartRoutine(FlyInRoutine());
}

// Slides the bird in from the left in a straight line while the curve adds a hop on y, and raises
// the arrival flag at the end, which lets FetchRoutine go on.
engine::Routine Bird::FlyInRoutine() {
  isAtActivePosition_ = false;
  // With an x extent of 1 and the default flyInDistance of 100, the flight begins 102 units left
  // of the resting place.
  const glm::vec3 start =
      screenPos_ - glm::vec3(2.0f * bounds.extents().x + flyInDistance, 0.0f, 0.0f);
  const glm::vec3 target = screenPos_;
  if (GameObject* m = model.get()) m->SetActive(true);
  transform().SetLocalPosition(start);
  float timer = 0.0f;
  while (timer < showUpDuration) {
    timer += engine::Time::deltaTime();
    const float r = showUpDuration > 0.0f ? timer / showUpDuration : 1.0f;
    // With the default curve and scale, the midpoint r = 0.5 gives 0.4 * 5 = 2 units of extra
    // height.
    const float h = flyInCurve.Evaluate(r);
    // The last step can run past the end: 0.51 s of 0.5 s gives r = 1.02. Clamping stops the slide
    // exactly at the resting place.
    const float c = std::clamp(r, 0.0f, 1.0f);
    transform().SetLocalPosition(start + (target - start) * c +
                                 glm::vec3(0.0f, h * flyInCurveScale, 0.0f));
    co_await engine::NextFrame{};
  }
  isAtActivePosition_ = true;
}

void Bird::PickWorm(PickableWorm* worm, std::function<void()> onComplete) {
  targetWorm_ = worm;
  StartRoutine(FetchRoutine(std::move(onComplete)));
}

// Chases like the hand but at the constant flySpeed, and takes the worm on contact without a
// delay. onComplete runs right after that, before the bird flies off. If the worm vanishes during
// the chase, the routine ends there without calling it.
engine::Routine Bird::FetchRoutine(std::function<void()> onComplete) {
  while (!isAtActivePosition_) co_await engine::NextFrame{};
  transform().SetParent(nullptr, true);
  while (true) {
    PickableWorm* worm = targetWorm_.get();
    if (!worm) co_return;
    const glm::vec3 to = worm->PickUpPosition();
    const glm::vec3 d = to - transform().position();
    if (glm::dot(d, d) <= 0.01f) break;
    transform().SetPosition(
        MoveTowards(transform().position(), to, flySpeed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
  if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger("Pick");
  if (PickableWorm* w = targetWorm_.get()) w->PickedUp(WormHoldTf());
  if (onComplete) onComplete();
  // Computed once, so the bird leaves in a straight line along world +x even if the camera moves.
  const glm::vec3 away = transform().position() + glm::vec3(500.0f, 0.0f, 0.0f);
  while (true) {
    // Leaving has no time limit here; being out of view is what ends it. The bird is then switched
    // off but not destroyed, unlike the hand.
    if (!IsInView()) {
      if (PickableWorm* w = targetWorm_.get()) w->Hide();
      gameObject().SetActive(false);
      co_return;
    }
    transform().SetPosition(
        MoveTowards(transform().position(), away, flySpeed * engine::Time::deltaTime()));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
