/*
 * Hides paint balls inside one worm of a level and hands them to the paints jar when that worm
 * gets free. On level load the spawner picks a worm of fitting length, replaces it with a copy
 * carrying the special part, and fills it with balls from the jar. The part keeps the balls spread
 * along the moving body until Pop passes them on, usually after a short swell started by StartPop.
 * While it holds balls it is counted in the jar's special worm count, which the jar's paint
 * routine waits on, so each raise of that count must be matched by one lowering, in Pop or in
 * OnDestroy.
 */
#include "game/meta/paintings/SpecialWorm.h"

#include <algorithm>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"

namespace game {

// Copies the tuning values and the worm link only. Balls, flags and subscriptions start fresh, so
// a copy does not share balls with its source or lower a count it did not raise.
SpecialWorm::SpecialWorm(const SpecialWorm& o)
    : engine::Component(o),
      ISpecialWorm(o),
      worm(o.worm),
      popDelay(o.popDelay),
      popScale(o.popScale),
      popScaleDelay(o.popScaleDelay),
      popScaleDuration(o.popScaleDuration),
      popEase(o.popEase),
      releaseSpeedDamping(o.releaseSpeedDamping),
      ballScale(o.ballScale) {}

void SpecialWorm::OnCloned(const engine::CloneMap& map) {
  // The copied link still names the source's worm; this turns it to the clone's own.
  map.Remap(worm);
}

void SpecialWorm::Awake() {
  if (!worm.get()) worm = engine::Ref<Worm>(GetComponent<Worm>());
  if (EventHub* hub = EventHub::Instance()) {
    // The pick-up power-up pops a special worm at once.
    pickedUp_ = hub->OnWormPickedUp.AddListener(
        [this](Worm* w) {
          if (w && w == worm.get()) Pop();
        },
        0, this);
  }
}

void SpecialWorm::AddBalls(std::vector<PaintBall*> balls) {
  // Replaces whatever balls were held before.
  balls_.clear();
  for (PaintBall* b : balls) balls_.emplace_back(b);
  if (PaintsJar* jar = PaintsJar::Instance()) {
    jar->SetSpecialWormCount(jar->SpecialWormCount() + 1);
    // Remembers that this worm raised the count, so that it is lowered once, and not at all if
    // there was no jar.
    counted_ = true;
  }
  StartRoutine(LoadRoutine());
  // Subscribed here and not in Awake, so a part that was given no balls, such as the one on the
  // template, does not react to completion.
  if (EventHub* hub = EventHub::Instance())
    completed_ =
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this);
}

engine::Routine SpecialWorm::LoadRoutine() {
  while (worm.get() && !worm->IsInitialized()) co_await engine::NextFrame{};
  Worm* w = worm.get();
  if (!w) co_return;
  // The worm is ready from here on. Distances are worked out before the first placement, and
  // placing now puts the balls on the body even if it has not moved yet.
  w->SetReleaseSpeedDamping(releaseSpeedDamping);
  SpaceBalls(w->Length());
  ListenToMoves(true);
  PlaceBalls();
}

void SpecialWorm::ListenToMoves(bool on) {
  // Dropping the old subscription first means switching on twice still leaves one listener.
  moved_.Reset();
  if (!on) return;
  if (Worm* w = worm.get()) moved_ = w->OnMoved.Subscribe([this] { OnWormMoved(); }, this);
}

void SpecialWorm::SpaceBalls(float length) {
  const float s = 0.5f * ballScale + 0.1f;
  const size_t n = balls_.size();
  // PlaceBalls compares this with the current length to notice that the spacing is out of date.
  spacedLength_ = length;
  ballDistances_.assign(n, 0.0f);
  for (size_t i = 0; i < n; ++i)
    // A single ball rides at mid-body.
    ballDistances_[i] =
        n == 1 ? 0.5f * length
               : s + (length - 2.0f * s) / static_cast<float>(n - 1) * static_cast<float>(i);
}

void SpecialWorm::PlaceBalls() {
  Worm* w = worm.get();
  if (!w) return;
  // The body's length is known once its curve is built, which can be after the worm reports
  // itself initialized.
  if (w->Length() != spacedLength_) SpaceBalls(w->Length());
  // Distances run from the tail, so the balls travel with the body. Those already destroyed or
  // moved to another parent, as the jar does, are left alone.
  for (size_t i = 0; i < balls_.size() && i < ballDistances_.size(); ++i)
    if (PaintBall* b = balls_[i].get())
      if (b->transform().parent() == &transform())
        b->transform().SetLocalPosition(
            w->PositionAtDistance(w->TailDistance() + ballDistances_[i]));
}

void SpecialWorm::OnWormMoved() {
  PlaceBalls();
  Worm* w = worm.get();
  if (w && w->IsUnblocked() && !isPopStarted_) StartPop();
}

// Reached when a move leaves the worm unblocked, or when the level is completed with it still
// blocked. The flag lets only the first of these start the swell.
void SpecialWorm::StartPop() {
  if (isPopStarted_) return;
  isPopStarted_ = true;
  completed_.Reset();
  // Brings the jar into view before the balls set off for it.
  if (PaintsJar* jar = PaintsJar::Instance()) jar->Show();
  StartRoutine(StopRoutine());
  // The swell: the body grows by popScale from 0.1 s, over 0.4 s.
  if (Worm* w = worm.get())
    if (engine::GameObject* skin = w->SkinContainer()) {
      const glm::vec3 to = skin->transform().localScale() * popScale;
      engine::Tweens::Scale(skin->transform(), to, popScaleDuration)
          .SetDelay(popScaleDelay)
          .SetEase(popEase);
    }
}

engine::Routine SpecialWorm::StopRoutine() {
  // The same delay and duration as the swell tween, so the balls come out when the body is at its
  // largest.
  co_await engine::Seconds{popScaleDelay + popScaleDuration};
  Pop();
  co_await engine::NextFrame{};
  if (Worm* w = worm.get()) {
    // A worm popped at level completion may not have been released yet, so it is released here;
    // one that already was is disabled instead.
    if (w->IsReleased())
      w->Disable(true);
    else
      w->Release();
  }
  // Waits out the rest of popDelay, counted from StartPop, since the swell has already used part
  // of it.
  co_await engine::Seconds{popDelay - (popScaleDelay + popScaleDuration)};
  if (gameObject().activeInHierarchy()) {
    ListenToMoves(false);
    if (Worm* w = worm.get()) w->StopMoving();
  }
}

// Can be reached from the pick-up event, the end of the swell and OnDisable, possibly more than
// once: a pick-up during the swell pops first, and the call from StopRoutine then finds isPopped_
// set and returns.
void SpecialWorm::Pop() {
  ListenToMoves(false);
  if (isPopped_) return;
  PaintsJar* jar = PaintsJar::Instance();
  std::vector<PaintBall*> balls;
  for (auto& b : balls_)
    if (PaintBall* ball = b.get()) balls.push_back(ball);
  if (jar) {
    jar->Show();
    jar->AddBallsFromSpecialWorm(balls);
  }
  // Also set when there was no swell, so a later move or completion does not start one.
  isPopStarted_ = true;
  isPopped_ = true;
  completed_.Reset();
  // Lowered after the hand-over, when the balls already count as the jar's, so there is no gap in
  // which it seems to expect nothing.
  if (counted_ && jar) jar->SetSpecialWormCount(std::max(0, jar->SpecialWormCount() - 1));
  counted_ = false;
  for (PaintBall* b : balls) b->PlayPopParticle();
}

void SpecialWorm::OnLevelCompleted(Level*) {
  Worm* w = worm.get();
  // An unblocked worm is left out, since its own moves start the pop.
  if (w && !w->IsUnblocked() && !isPopStarted_) StartPop();
}

void SpecialWorm::OnDisable() {
  // Switched off by the game before its pop (a power-up that draws worms away disables them):
  // its pop would never come, so it pops now. Going away with its level is not that.
  if (isPopped_ || !counted_ || isDestroying() || gameObject().activeSelf()) return;
  // activeSelf is still true when only a parent was switched off, so reaching this point means the
  // object itself was disabled. Of those, only a released worm gives up its balls.
  Worm* w = worm.get();
  if (w && w->IsReleased()) Pop();
}

void SpecialWorm::OnDestroy() {
  // A worm that goes away unpopped must give its count back, or PaintRoutine would wait for it
  // without end. Its balls were not handed over and the saved index did not move, so the same
  // numbers are given out again later.
  if (counted_) {
    if (PaintsJar* jar = PaintsJar::Instance())
      jar->SetSpecialWormCount(std::max(0, jar->SpecialWormCount() - 1));
    counted_ = false;
  }
  moved_.Reset();
  completed_.Reset();
  pickedUp_.Reset();
}

// ---------------------------------------------------------------------------------------

void SpecialWormSpawner::Awake() {
  engine::GameObject* holder = engine::GameObject::Create("SpecialWormTemplates", &transform());
  // Switched off before anything is put under it, so the template built in Spawn is not active in
  // the hierarchy.
  holder->SetActive(false);
  holder_ = engine::Ref<engine::GameObject>(holder);
  if (EventHub* hub = EventHub::Instance())
    Own(hub->OnLevelLoaded.AddListener([this](Level* l) { OnLevelLoaded(l); }, 0, this));
}

std::string SpecialWormSpawner::CurrentLevelSpecialWormKey() const {
  return std::to_string(GameManager::PlayerLevel()) + kKeySuffix;
}

// Requires the control group in all four tests, the minimum level, a collection still to paint,
// and no release recorded for this level. Without a store nothing can be recorded, so the level
// qualifies.
bool SpecialWormSpawner::IsSpawnLevel() const {
  if (!ABTestManager::IslandMetaTest.IsControlGroup() ||
      !ABTestManager::LeagueTest.IsControlGroup() ||
      !ABTestManager::MisclickTest.IsControlGroup() ||
      !ABTestManager::PaintIslandTest.IsControlGroup())
    return false;
  if (GameManager::PlayerLevel() < kFirstLevel) return false;
  PaintingService* service = PaintingService::Instance();
  if (!service || !service->IsAvailable() || service->CollectionPainted()) return false;
  auto* store = engine::KeyValueStore::Instance();
  return !store || store->GetInt(CurrentLevelSpecialWormKey(), 0) == 0;
}

void SpecialWormSpawner::OnLevelLoaded(Level* level) {
  if (!level || level->IsChallengeLevel() || !IsSpawnLevel()) {
    hasSpecialWorm_ = false;
    return;
  }
  hasSpecialWorm_ = Spawn(level);
}

// Picks the worm whose point count fits the balls best: an exact match, else the shortest longer
// one, else the longest. For points 3, 8, 5 a count of 4 gives index 2 and a count of 10 gives
// index 1. When all are longer than count, or the list is empty, the result is 0, so the caller
// must check that a worm is there.
int SpecialWormSpawner::GetWormIndex(const std::vector<int>& points, int count) {
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i] == count) return static_cast<int>(i);
  if (points.size() <= 1) return 0;
  std::vector<int> order(points.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return points[static_cast<size_t>(a)] < points[static_cast<size_t>(b)];
  });
  if (points[static_cast<size_t>(order.back())] < count) return order.back();
  // Walks down from the longest; the first shorter neighbour below marks order[k] as the smallest
  // that still holds count.
  for (size_t k = order.size() - 1; k > 0; --k)
    if (points[static_cast<size_t>(order[k - 1])] < count) return order[k];
  return 0;
}

bool SpecialWormSpawner::Spawn(Level* level) {
  PaintingService* service = PaintingService::Instance();
  PaintsJar* jar = PaintsJar::Instance();
  if (!service || !jar || level->WormTemplates().empty()) return false;
  // No more balls than elements left in the sequence: with 3 left, n is at most 3.
  const int n = std::clamp(service->TotalItemCount() - jar->GetNextBallIndex(), 0, kMaxBalls);
  std::vector<int> points;
  // A missing worm is entered as 0 points instead of being skipped, so positions in points stay
  // equal to the level's worm indices.
  for (const auto& w : level->Worms()) points.push_back(w.get() ? w->PointCount() : 0);
  const int index = GetWormIndex(points, n);
  Worm* old = level->GetWormAt(index);
  if (!old || old->IsReleased()) return false;
  // The special worm is a worm of the level's own look with the special part on it.
  const auto& templates = level->WormTemplates();
  // The remainder wraps round when there are more worms than templates: index 7 with 3 templates
  // uses template 1. The empty list was ruled out above.
  const engine::GameObject& look = *templates[static_cast<size_t>(index) % templates.size()];
  engine::GameObject* special = engine::Instantiate(look, &holder_->transform());
  special->SetName(look.name());
  auto* part = special->AddComponent<SpecialWorm>();
  // Set before ReplaceWorm, so the copy placed in the level carries the value along.
  if (PaintBall* pf = jar->paintBallPf.get()) part->ballScale = pf->transform().localScale().x;
  level->ReplaceWorm(index, *special);
  engine::Destroy(special);
  Worm* fresh = level->GetWormAt(index);
  // Confirms that a new worm carrying the part really took the place before any balls are made.
  SpecialWorm* sw = fresh && fresh != old ? fresh->GetComponent<SpecialWorm>() : nullptr;
  if (!sw) return false;
  currentSpecialWorm_ = engine::Ref<Worm>(fresh);
  spawnLevel_ = GameManager::PlayerLevel();
  // The index is not advanced here but when the worm pops, so leaving the level early uses up no
  // ball numbers.
  std::vector<PaintBall*> balls = jar->SpawnBalls(n, &fresh->transform());
  for (PaintBall* b : balls) b->transform().SetLocalScale(glm::vec3(0.55f));
  sw->AddBalls(std::move(balls));
  if (EventHub* hub = EventHub::Instance())
    released_ = hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); }, 0, this);
  engine::log::Info("{}special worm on worm {} with {} balls", PaintingService::kTag, index, n);
  return true;
}

void SpecialWormSpawner::OnWormReleased(Worm* worm) {
  // The event reports any worm's release; only the current special one marks the level as done.
  // Until then the level can be given a special worm again.
  if (!hasSpecialWorm_ || !worm || worm != currentSpecialWorm_.get()) return;
  // The level it was made for: one still blocked at completion reports its release after the
  // player level has moved on.
  if (auto* store = engine::KeyValueStore::Instance())
    store->SetInt(std::to_string(spawnLevel_) + kKeySuffix, 1);
  currentSpecialWorm_ = {};
}

}  // namespace game
