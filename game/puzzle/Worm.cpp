/*
 * Lays a worm on a spline in its local space and moves it by one number, the head's distance along
 * that curve. Initialize must come first: it builds the body points, adds a straight run out and
 * measures the length, and MoveHeadTo then derives the tail and both percents from each new
 * distance. A tap is screened, answered by a ray and turned into a TapDecision, which
 * ActionRoutine plays as a crawl, a bump, a return or a departure. The routines run across frames
 * and read the worm's flags again after waits. Worms share the reach per game context and, through
 * their level, the count of running sphere tests.
 */
#include "game/puzzle/Worm.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/Vibration.h"
#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/IChallengeModes.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/TapDecision.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormData.h"
#include "game/puzzle/WormForceColorSetter.h"
#include "game/puzzle/WormUtils.h"

namespace game {
namespace {

// Vectors shorter than this count as having no direction.
constexpr float kTiny = 0.00001f;

// Returns zero instead of dividing by a vanishing length, which would spread NaN through the
// points. Callers that need a real direction must check for zero.
glm::vec3 UnitOrZero(const glm::vec3& v) {
  const float len = glm::length(v);
  return len < kTiny ? glm::vec3(0.0f) : v / len;
}

// Holds a level's count of running blocked-worm tests up for as long as it
// lives, so a test torn down mid-way (the worm deactivated during its physics
// step) never leaves the count, and with it every later tap, stuck.
struct UpdatingWormGuard {
  // A reference rather than a pointer: if the level is destroyed while the test waits, the
  // destructor finds null and leaves the count alone.
  engine::Ref<Level> level;
  explicit UpdatingWormGuard(Level* l) : level(l) {
    if (l) ++l->currentUpdatingWormCount;
  }
  ~UpdatingWormGuard() {
    if (Level* l = level.get()) --l->currentUpdatingWormCount;
  }
  // A copy would lower the count a second time for a single increase.
  UpdatingWormGuard(const UpdatingWormGuard&) = delete;
  UpdatingWormGuard& operator=(const UpdatingWormGuard&) = delete;
};

// Both edges of the viewport count as inside. Without a camera nothing is in view, so
// DisableRoutine does not wait for the worm to leave the screen.
bool DefaultInView(const glm::vec3& world) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const glm::vec3 v = cam->WorldToViewportPoint(world);
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

EventHub* Hub() {
  return EventHub::Instance();
}

}  // namespace

// Copies the configuration and references. Points, level and progress are left out, so a copy
// needs its own Initialize before it can be used.
Worm::Worm(const Worm& o)
    : Component(o),
      IClickable(o),
      wormConfigDefault(o.wormConfigDefault),
      wormConfigMisclick(o.wormConfigMisclick),
      wormCollider(o.wormCollider),
      skinContainer(o.skinContainer),
      releaseSpeedDamping_(o.releaseSpeedDamping_) {}

Worm::~Worm() = default;

namespace {

// What every worm of the run shares: the reach of the loaded level, and
// whether the missing challenge modes have been reported.
struct WormRunValues {
  float maxDistance = Worm::DEFAULT_MAX_DISTANCE;
  bool warnedNoModes = false;
};

WormRunValues& RunValues() {
  return GameContext::Current().Slot<WormRunValues>();
}

}  // namespace

float& Worm::SharedMaxDistance() {
  return RunValues().maxDistance;
}

float Worm::MaxDistance() {
  return SharedMaxDistance();
}

void Worm::SetMaxDistanceValue(float value) {
  SharedMaxDistance() = value;
}

// Has to run before the level's worms are initialized, because InitPoints sizes the run out from
// this reach.
void Worm::SetMaxDistance(float levelSize) {
  SharedMaxDistance() = RegularLevelRules().MaxDistance(levelSize);
}

void Worm::OnCloned(const engine::CloneMap& map) {
  map.Remap(wormCollider);
  map.Remap(skinContainer);
}

// Never null: a worm with no configuration at all gets a default WormData, so callers can read
// values without a test.
const WormData& Worm::Config() const {
  static const WormData fallback;
  return wormConfig_ ? *wormConfig_ : fallback;
}

bool Worm::IsMisclickABTest() const {
  return !ABTestManager::MisclickTest.IsControlGroup();
}

// The reference is kept alive by its owner, not by the caller. It suits an immediate call; a
// routine that waits holds SharedRules instead.
const ChallengeRules& Worm::Rules() const {
  return *SharedRules();
}

std::shared_ptr<const ChallengeRules> Worm::SharedRules() const {
  Level* l = level_.get();
  return l ? l->SharedRules() : ChallengeRules::SharedRegular();
}

// ---- building ----

void Worm::Initialize(const std::vector<engine::SplinePoint>& points, Level* level, int index,
                      const WormForceColorSetter* forceColorSetter) {
  // Every later step needs a neighbour to take a direction from, so a shorter list leaves the worm
  // as it was.
  if (points.size() < 2) return;
  const bool misclick = IsMisclickABTest();
  wormConfig_ = misclick ? wormConfigMisclick : wormConfigDefault;
  // A missing configuration is replaced by the other variant's; if both are missing, Config()
  // supplies the defaults.
  if (!wormConfig_) wormConfig_ = misclick ? wormConfigDefault : wormConfigMisclick;
  level_ = level;
  indexInLevel_ = index;
  tags_ = WormTags::None;
  if (forceColorSetter && forceColorSetter->mat) {
    isForceColorSet_ = true;
    forceMaterial_ = forceColorSetter->mat;
  } else {
    isForceColorSet_ = false;
    forceMaterial_.reset();
  }
  // Comes after level_ is set, because Rules() takes its answer from the level.
  if (const std::optional<ChallengeLevelType> kind = Rules().AnnouncedKind())
    OnChallengeInitialized.Raise(*kind);

  pointCount_ = static_cast<int>(points.size());
  InitPoints(points);
  // Measures only as far as the last given point. The run out behind it belongs to the spline but
  // not to the worm's length.
  const float headPercent = localSpline_.PercentOfPoint(pointCount_ - 1);
  length_ = localSpline_.DistanceAtPercent(headPercent);
  // Read from points_, not from the argument: InitPoints has moved the ends and may have filled in
  // a missing head tangent.
  headStartPos_ = points_[pointCount_ - 1].position;
  headDirection_ = UnitOrZero(points_[pointCount_ - 1].tangent);
  moveSpeed_ = Config().speed;

  // The head starts at length_, which puts the tail at distance 0.
  MoveHeadTo(length_, true);
  if (WormCollider* c = wormCollider.get()) {
    c->Initialize(this);
    c->UpdatePositions(tailDistance_);
  }
  isReleased_ = false;
  // The state is complete before OnInitialized is raised, so listeners can query the worm.
  isInitialized_ = true;
  ignoreMoveCount_ = false;
  OnInitialized.Raise();
}

// Fills points_ with the body followed by the run out. With a reach of 50 and 8 given points, 42
// are added, or MIN_ADDED_DISTANCE if that is larger.
void Worm::InitPoints(const std::vector<engine::SplinePoint>& given) {
  const int n = static_cast<int>(given.size());
  // Room for every given point and a straight run out of the level after them.
  const int extension =
      std::max(static_cast<int>(MaxDistance()) - n, static_cast<int>(MIN_ADDED_DISTANCE));
  points_.clear();
  points_.reserve(static_cast<size_t>(n + extension));
  points_.assign(given.begin(), given.end());
  // Pushes both ends outwards by half a unit. The directions come from the given points, so with
  // two points the first shift does not affect the second.
  points_[0].position += 0.5f * UnitOrZero(given[0].position - given[1].position);
  points_[n - 1].position += 0.5f * UnitOrZero(given[n - 1].position - given[n - 2].position);

  glm::vec3 step = points_[n - 1].tangent;
  if (glm::length(step) < kTiny) {
    // A head without a direction still needs a way out to crawl along.
    step = UnitOrZero(given[n - 1].position - given[n - 2].position);
    if (glm::length(step) < kTiny) step = glm::vec3(0.0f, 0.0f, 1.0f);
    // Stored on the head point, because the loop below and headDirection_ in Initialize both read
    // it from there.
    points_[n - 1].tangent = step;
  }
  for (int k = 0; k < extension; ++k) {
    // The copy carries the tangent along, so each point lies one tangent further on. A head at z =
    // 10 with tangent (0, 0, 1) is followed by 11, 12 and so on.
    engine::SplinePoint p = points_.back();
    p.position += p.tangent;
    points_.push_back(p);
  }
  PushSplinePoints();
}

// Turns a stored point into the one the spline gets, leaving points_ unchanged. With pointCount_ =
// 5, indices 0 to 2 get a zero tangent and 3 onwards keep their direction.
engine::SplinePoint Worm::SplinePointFor(int index) const {
  engine::SplinePoint p = points_[static_cast<size_t>(index)];
  if (index < pointCount_ - 2 || isLimp_) {
    // The body bends through its points smoothly (automatic tangents); only
    // the head and the run out keep the head direction.
    p.tangent = glm::vec3(0.0f);
    return p;
  }
  const glm::vec3 dir = UnitOrZero(p.tangent);
  const int count = static_cast<int>(points_.size());
  // The tangent is scaled to the distance to the next point, or to the previous one at the very
  // end. The 1 remains only for a lone point.
  float chord = 1.0f;
  if (index + 1 < count)
    chord = glm::distance(p.position, points_[static_cast<size_t>(index) + 1].position);
  else if (index > 0)
    chord = glm::distance(p.position, points_[static_cast<size_t>(index) - 1].position);
  p.tangent = dir * chord;
  return p;
}

// Sends the whole curve to the spline and rebuilds at once. SplinePointFor reads pointCount_ and
// isLimp_, so both must be up to date before this call.
void Worm::PushSplinePoints() {
  std::vector<engine::SplinePoint> curve;
  curve.reserve(points_.size());
  for (int i = 0; i < static_cast<int>(points_.size()); ++i) curve.push_back(SplinePointFor(i));
  localSpline_.SetPoints(curve);
  localSpline_.Rebuild();
  splineDirty_ = false;
}

// Marks the spline dirty without rebuilding it, so several points can be moved for the price of
// one rebuild. The change takes effect with Rebuild or a MoveHeadTo that raises its event. An
// index out of range is ignored.
void Worm::SetPointPosition(int index, const glm::vec3& localPosition) {
  if (index < 0 || index >= static_cast<int>(points_.size())) return;
  points_[static_cast<size_t>(index)].position = localPosition;
  // The neighbours' tangents depend on this point's place.
  for (int i = std::max(index - 1, 0);
       i <= std::min(index + 1, static_cast<int>(points_.size()) - 1); ++i)
    localSpline_.SetPoint(i, SplinePointFor(i));
  splineDirty_ = true;
}

void Worm::SetPoints(const std::vector<engine::SplinePoint>& localPoints) {
  // The count must match, because pointCount_ and length_ are kept as they are.
  if (localPoints.size() != points_.size()) return;
  points_ = localPoints;
  PushSplinePoints();
  MoveHeadTo(headDistance_, true);
}

void Worm::RebuildSpline() {
  if (!splineDirty_) return;
  localSpline_.Rebuild();
  splineDirty_ = false;
}

// Listeners run before the rebuild, so points they move through SetPointPosition are included in
// it.
void Worm::Rebuild() {
  OnMoved.Raise();
  RebuildSpline();
}

void Worm::SplineUpdated() {
  OnInitialized.Raise();
  OnMoved.Raise();
  RebuildSpline();
}

void Worm::Clip() {
  std::vector<engine::SplinePoint> clipped = WormUtils::ClipPoints(*this);
  // Too few points left to form a curve: the worm stays whole.
  if (clipped.size() < 2) return;
  if (WormCollider* c = wormCollider.get()) c->Toggle(false);
  // Set before PushSplinePoints, which uses it to decide which points keep their tangent.
  pointCount_ = static_cast<int>(clipped.size());
  engine::log::Info("##Worm: {} clipped: {}", gameObject().name(), pointCount_);
  points_ = std::move(clipped);
  PushSplinePoints();
  // Here the length is that of the entire curve, whereas Initialize stops measuring at the head
  // point.
  length_ = localSpline_.CalculateLength();
  OnInitialized.Raise();
  MoveHeadTo(length_, true);
}

// ---- placement and queries ----

float Worm::PercentAtDistance(float distance) const {
  return localSpline_.PercentAtDistance(distance);
}

// The one place that sets head and tail together. For a length of 6, a head at 10 puts the tail at
// 4, and a head at 4 leaves it at 0. The collider's spheres are not moved; callers that need them
// there call UpdatePositions.
void Worm::MoveHeadTo(float distance, bool invokeEvent) {
  headDistance_ = distance;
  tailDistance_ = std::max(0.0f, distance - length_);
  headPercent_ = PercentAtDistance(headDistance_);
  tailPercent_ = PercentAtDistance(tailDistance_);
  if (invokeEvent) {
    OnMoved.Raise();
    RebuildSpline();
  }
}

// Follows the straight line through the head's start instead of the spline: with a length of 6 and
// the head at 9, the result lies 3 units beyond the start. Local space.
glm::vec3 Worm::HeadPosition() const {
  return headStartPos_ + headDirection_ * (headDistance_ - length_);
}

glm::vec3 Worm::PositionAtDistance(float distance) const {
  return localSpline_.EvaluatePosition(PercentAtDistance(distance));
}

// Counts from the current tail, while PositionAtDistance counts from the start of the spline.
glm::vec3 Worm::PositionAtWormDistance(float distance) const {
  return PositionAtDistance(tailDistance_ + distance);
}

glm::vec3 Worm::WorldPositionAtDistance(float distance) const {
  return transform().TransformPoint(PositionAtDistance(distance));
}

glm::vec3 Worm::WorldPositionAtWormDistance(float distance) const {
  return transform().TransformPoint(PositionAtWormDistance(distance));
}

// Measured from the start of the spline, not from the tail, so the point does not advance when the
// worm crawls.
glm::vec3 Worm::GetNormalizedPosition(float fraction) const {
  return WorldPositionAtDistance(length_ * fraction);
}

glm::vec3 Worm::HeadDirectionWorld() const {
  return transform().TransformDirection(headDirection_);
}

glm::vec3 Worm::HeadPositionWorld() const {
  const WormCollider* c = wormCollider.get();
  // Prefers the collider's head sphere; without spheres it takes a point one radius behind the
  // tip.
  const glm::vec3 local = (c && !c->Colliders().empty())
                              ? c->HeadCollPos()
                              : PositionAtDistance(headDistance_ - RADIUS);
  return transform().TransformPoint(local);
}

// Searches the run out as well as the body, by squared distance. On a tie the lower index wins.
// The 0 for a short list is no proof that point 0 exists, so BumpRoutine checks for an empty list
// itself.
int Worm::GetClosestPointIndex(const glm::vec3& localPosition) const {
  if (points_.size() < 2) return 0;
  int best = 0;
  float bestSq = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(points_.size()); ++i) {
    const glm::vec3 d = points_[static_cast<size_t>(i)].position - localPosition;
    const float sq = glm::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best = i;
    }
  }
  return best;
}

std::shared_ptr<engine::Material> Worm::GetWormMat() const {
  engine::GameObject* skin = skinContainer.get();
  if (!skin) return nullptr;
  engine::MeshRenderer* r = skin->GetComponentInChildren<engine::MeshRenderer>(true);
  return r ? r->sharedMaterial() : nullptr;
}

bool Worm::IsHeadOrTailInView() const {
  const glm::vec3 tail = WorldPositionAtWormDistance(0.0f);
  const glm::vec3 head = WorldPositionAtDistance(headDistance_);
  // A function set in the seams replaces the camera test for both ends.
  auto& seam = PuzzleSeams::Get().isPointInView;
  if (seam) return seam(tail) || seam(head);
  return DefaultInView(tail) || DefaultInView(head);
}

// ---- taps ----

bool Worm::CanReleased(engine::RaycastHit& hit) {
  // The ray starts a little behind the tip, so that an obstacle touching the head is still in
  // front of the origin.
  const glm::vec3 origin = WorldPositionAtDistance(headDistance_ - MOVE_THRESHOLD);
  const glm::vec3 direction = HeadDirectionWorld();
  const float maxDistance = MaxDistance();
  if (engine::Physics::Raycast(origin, direction, hit, maxDistance, COLLIDER_MASK,
                               engine::QueryTriggers::Collide)) {
    // Takes the set-back off again, so the distance counts from the tip. For an obstacle right at
    // the head the result is too small for DecideTap to order a crawl.
    hit.distance -= MOVE_THRESHOLD;
    // The worm is looked up on the parent of the collider's object. An obstacle without one leaves
    // this null, and the bump then has no partner to push.
    Worm* other = nullptr;
    if (hit.collider)
      if (engine::Transform* parent = hit.collider->gameObject().transform().parent())
        other = parent->gameObject().GetComponent<Worm>();
    blockingWorm_ = other;
    return false;
  }
  hit = engine::RaycastHit{};
  // With nothing in the way, the full reach becomes the distance to crawl.
  hit.distance = maxDistance;
  blockingWorm_.reset();
  return true;
}

TapInput Worm::TapFacts(bool fromTap) const {
  Level* level = level_.get();
  TapInput in;
  in.fromTap = fromTap;
  in.moving = isMoving_;
  in.released = isReleased_;
  in.ignoreMoveCount = ignoreMoveCount_;
  in.misclickTest = IsMisclickABTest();
  // Without a level the moves cannot run out and no tests are counted.
  in.outOfMoves = level && level->IsOutOfMoves();
  in.sphereTestsRunning = level ? level->currentUpdatingWormCount : 0;
  return in;
}

void Worm::Tap(bool fromTap) {
  const TapInput in = TapFacts(fromTap);
  // While another worm's solvability test holds its spheres at a stop point
  // the tap is refused outright: counting it and then dropping its action
  // would spend a move for nothing, or leave a freed worm that never leaves.
  if (ScreenTap(in) != TapOutcome::Free) return;
  isUnblocked_ = CanReleased(rayHit_);
  tapDecision_ = DecideTap(in, {!isUnblocked_, rayHit_.distance});
  if (tapDecision_.raisesClicked)
    if (EventHub* hub = Hub()) hub->OnWormClicked.InvokeEvent(this);
  // Checked after the event, so a worm whose action is blocked still reports its click.
  if (isActionBlocked_) return;
  StartRoutine(ActionRoutine());
}

void Worm::OnClick() {
  Tap(true);
}

void Worm::TryRelease() {
  Tap(false);
}

engine::Routine Worm::ActionRoutine() {
  isMovingBack_ = false;
  co_await engine::EndOfFrame{};
  // Both are copied, so that another tap during the waits below cannot alter the action under way.
  const float moveDistance = rayHit_.distance;
  const TapDecision decision = tapDecision_;
  OnClicked.Raise();

  Level* level = level_.get();
  // Kept alive for the whole action: the level may go while the worm crawls.
  const std::shared_ptr<const ChallengeRules> rules = SharedRules();
  if (rules->UsesModes() && !IChallengeModes::Current()) {
    bool& warned = RunValues().warnedNoModes;
    if (!warned) engine::log::Warn("WORM::: No challenge mode registered; the worm acts as usual");
    warned = true;
  }

  // The worm's own state is read again at each step: a power-up may take the
  // worm while it crawls.
  if (isUnblocked_) {
    // Started but not awaited: the release timing runs alongside the crawl further down.
    if (rules->MayLeave(*this)) StartRoutine(ReleaseRoutine());
    if (rules->RaisesUnblocked()) OnUnblocked.Raise();
  }

  if (decision.crawls) {
    if (decision.needsSphereTest && !isUnblocked_ && level) {
      // Tests run one at a time: a worm tapped in the same frame as another
      // waits for that one's physics step to end.
      while (level_.get() && level_->currentUpdatingWormCount > 0) co_await engine::NextFrame{};
      level = level_.get();
      if (level) {
        WormCollider* collider = wormCollider.get();
        // Held across the physics step. Until the block ends, ScreenTap refuses taps on the
        // level's worms.
        UpdatingWormGuard guard(level);
        // Moves the spheres alone to where the crawl would end; the visible worm has not moved
        // yet. The physics step must follow before CanWin is asked, so that the test sees them
        // there.
        if (collider) collider->UpdatePositions(tailDistance_ + moveDistance);
        co_await engine::PhysicsStep{};
        level = level_.get();
        // If the level has gone during the step, the worm crawls back.
        isMovingBack_ =
            !level || AfterSphereTest(level->CanWin(), *rules) == TapOutcome::BlockedCrawlBack;
        // Only a returning worm gets its spheres back. For one that stays they are already in
        // their final place.
        if (isMovingBack_ && collider) collider->UpdatePositions(tailDistance_);
      }
    }

    // No distance means that the rules end the action here, without crawl or bump.
    const std::optional<float> distance = rules->CrawlDistance(*this, isUnblocked_, moveDistance);
    if (!distance) co_return;
    co_await MoveRoutine(*distance, 1.0f);
  }

  if (isUnblocked_) co_return;
  co_await BumpRoutine();
  if (decision.crawls)
    if (EventHub* hub = Hub()) hub->OnWormMoved.InvokeEvent(this);
  // The misclick test always crawls back (decision: BlockedCrawlBack).
  if (IsMisclickABTest() || isMovingBack_) {
    const bool misclick = IsMisclickABTest();
    // In the misclick test the worm returns to its starting place, otherwise to where its last
    // crawl began. After a crawl from 6 to 10 the target is 6 and the distance -4. Subtracting the
    // current head distance also evens out whatever the bump has left.
    const float target = misclick ? length_ : previousHeadDistance_;
    co_await MoveRoutine(target - headDistance_,
                         misclick ? Config().MoveBackSpeedMultiplier : 1.0f);
  }
}

// Moves the head by a signed distance; a negative one crawls back. isMoving_ stays set throughout,
// so ScreenTap ignores taps on this worm.
engine::Routine Worm::MoveRoutine(float distance, float speedMultiplier) {
  stopMovement_ = false;
  isMoving_ = true;
  // Remembered before the first step as the place to which a blocked worm returns.
  previousHeadDistance_ = headDistance_;
  float current = headDistance_;
  const float target = current + distance;
  const WormData& cfg = Config();
  float speed = moveSpeed_;
  if (isUnblocked_) {
    speed = moveSpeed_ * releaseSpeedDamping_;
  } else if (IsMisclickABTest()) {
    const float t = cfg.maxSpeedDistance > 0.0f
                        ? engine::Clamp01(std::fabs(distance) / cfg.maxSpeedDistance)
                        : 1.0f;
    // Longer crawls go faster. With speed 2, maxSpeed 10 and maxSpeedDistance 8, a distance of 4
    // gives 6, and 8 or more gives 10. A maxSpeedDistance of zero gives the maximum without
    // dividing.
    speed = cfg.speed + (cfg.maxSpeed - cfg.speed) * t;
  }
  const std::shared_ptr<const ChallengeRules> rules = SharedRules();
  const bool decays = rules->CrawlSlowsDown(*this);

  while (std::fabs(current - target) > EPSILON) {
    const float dt = engine::Time::deltaTime();
    if (decays && std::fabs(target - current) > MOVE_THRESHOLD) {
      // The further out the head, the harder it brakes. At speed 8 with the head at 10 and a frame
      // of 0.02 seconds, the factor is 0.1 and the speed falls to 7.2.
      speed = speed + (0.0f - speed) * engine::Clamp01(current * dt * 0.5f);
      // A speed under 1 ends the crawl short of its target.
      if (std::floor(speed) == 0.0f) break;
    }
    const float step = speed * speedMultiplier * dt;
    // The last step lands exactly on the target: with 0.3 left and a step of 0.5 the head does not
    // overshoot and swing back.
    if (std::fabs(target - current) <= step)
      current = target;
    else
      current += (target > current ? step : -step);
    MoveHeadTo(current, true);
    // Tested after the move, so a stop request takes effect once the current step is done.
    if (stopMovement_) break;
    co_await engine::NextFrame{};
  }

  // isUnblocked_ is read now, not at the start, because the worm may have been freed during the
  // crawl.
  const FreeCrawlEnd end = isUnblocked_ ? rules->EndOfFreeCrawl(*this) : FreeCrawlEnd::CrawlOn;
  // A freed worm that leaves the level here is released first: deactivating
  // it stops its release routine, and the modes count releases.
  if (end == FreeCrawlEnd::HandOver) {
    co_await engine::Seconds{0.1f};
    Release();
    rules->HandOver(*this);
    gameObject().SetActive(false);
  } else if (end == FreeCrawlEnd::SwitchOff) {
    Release();
    gameObject().SetActive(false);
  }
  isMoving_ = false;
}

engine::Routine Worm::BumpRoutine() {
  isMoving_ = true;
  const WormData& cfg = Config();
  Worm* other = blockingWorm_.get();
  // The ray may have met the worm's own collider; it then bumps without a partner.
  if (other == this) other = nullptr;
  const float base = headDistance_;
  const float peak = base + cfg.bumpDistance;
  float time = 0.0f;
  int otherIndex = 0;
  glm::vec3 otherPosition{0.0f};
  if (other && !other->points_.empty()) {
    // This worm's local head position is compared directly with the other's local points, so the
    // two must share one local frame.
    otherIndex = other->GetClosestPointIndex(HeadPosition());
    // The resting place is kept and each frame's push is added to it, so pushes do not pile up.
    otherPosition = other->points_[static_cast<size_t>(otherIndex)].position;
  } else {
    other = nullptr;
  }
  // The other worm may be destroyed between frames; the reference then yields null and this worm
  // finishes its bump alone.
  engine::Ref<Worm> otherRef(other);

  OnBump.Raise();
  if (EventHub* hub = Hub()) hub->OnWormBumped.InvokeEvent(this);

  bool vibrated = false;
  // A duration of zero skips the loop, and with it the division by the duration.
  while (time < cfg.bumpDuration) {
    time += engine::Time::deltaTime();
    const float c = cfg.bumpCurve.Evaluate(time / cfg.bumpDuration);
    // The other worm's curve takes the first curve's value, not the time, which ties its push to
    // how far this head has advanced.
    const float o = cfg.bumpOtherCurve.Evaluate(c);
    if (Worm* w = otherRef.get()) {
      w->SetPointPosition(otherIndex, otherPosition + headDirection_ * (cfg.bumpDistance * o));
      w->Rebuild();
    }
    // The clamp holds the head between base and peak. From 10 with a bump distance of 0.4, c = 0.5
    // gives 10.2 and c = 1.2 gives 10.4.
    MoveHeadTo(base + (peak - base) * engine::Clamp01(c), true);
    // The flag keeps it to one vibration, near the peak, although c may stay above 0.95 for
    // several frames.
    if (!vibrated && c >= 0.95f) {
      Vibration::Vibrate(Vib::Light);
      vibrated = true;
    }
    co_await engine::NextFrame{};
  }
  isMoving_ = false;
}

void Worm::MoveBack() {
  const bool misclick = IsMisclickABTest();
  const float target = misclick ? length_ : previousHeadDistance_;
  StartRoutine(
      MoveRoutine(target - headDistance_, misclick ? Config().MoveBackSpeedMultiplier : 1.0f));
}

void Worm::SetHeadDistance(float distance) {
  // The misclick test overrides the requested distance with the starting place.
  if (IsMisclickABTest()) distance = length_;
  MoveHeadTo(distance, true);
  // Unlike MoveHeadTo, this takes the spheres along, so rays and tests meet the worm at its new
  // place.
  if (WormCollider* c = wormCollider.get()) c->UpdatePositions(tailDistance_);
}

// ---- leaving ----

engine::Routine Worm::ReleaseRoutine() {
  // The head's place at the start of the departure. Once the tail reaches it, the whole body has
  // passed that point: for a length of 6 starting at 6, this is when the head is at 12.
  releaseEffectDistance_ = headDistance_;
  // Switched off before the worm has left, so that it stops standing in the way of others at once.
  if (WormCollider* c = wormCollider.get()) c->Toggle(false);
  StartRoutine(DisableRoutine());
  const float coinDelay = Config().coinDelay;
  float timer = 0.0f;
  while (true) {
    co_await engine::EndOfFrame{};
    timer += engine::Time::deltaTime();
    // Whichever comes first counts: the delay, or the body having passed.
    if (timer >= coinDelay || tailDistance_ >= releaseEffectDistance_) {
      Release();
      co_return;
    }
  }
}

engine::Routine Worm::DisableRoutine() {
  // After a second at least, the worm goes when its head is within 2 units of the reach (48 of
  // 50), or sooner when both ends are out of view.
  co_await engine::Seconds{1.0f};
  while (headDistance_ < MaxDistance() - 2.0f && IsHeadOrTailInView()) co_await engine::NextFrame{};
  // Must precede Disable, which sets isReleased_ itself; a later Release would return without
  // raising its events.
  Release();
  Disable(true);
}

// Several routines may call this for the same worm. The first call raises the events; later ones
// return early, so a release is reported once.
void Worm::Release() {
  isUnblocked_ = true;
  if (isReleased_) return;
  isMovingBack_ = false;
  Vibration::Vibrate(Vib::Light);
  // Set before the events, so that a listener calling Release again does not set them off twice.
  isReleased_ = true;
  OnReleased.Raise();
  if (EventHub* hub = Hub()) {
    hub->OnWormMoved.InvokeEvent(this);
    hub->OnWormReleased.InvokeEvent(this);
  }
}

// Takes the worm out without raising the release events; a caller that wants them calls Release
// first. The hub hears of it last, when the object is already inactive.
void Worm::Disable(bool invokeEvent) {
  isReleased_ = true;
  isMoving_ = false;
  isUnblocked_ = true;
  StopAllRoutines();
  gameObject().SetActive(false);
  if (invokeEvent)
    if (EventHub* hub = Hub()) hub->OnWormDisabled.InvokeEvent(this);
}

}  // namespace game
