/*
 * Turns each step's sorted list of overlapping pairs into enter and exit callbacks by merging it
 * with the list kept from the step before. Update stores the new pairs first and delivers the
 * queued events afterwards, so a callback that leads back into Forget finds the current state. The
 * two share the event queue and its cursor: Forget cancels enters still waiting there and sends
 * exits at once for pairs already announced.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ITriggerListener.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Orders pairs by a, then by b, as the merge in Update needs: (1, 9) comes before (2, 3), and (2,
// 3) before (2, 5).
bool Less(uint32_t a1, uint32_t b1, uint32_t a2, uint32_t b2) {
  return a1 < a2 || (a1 == a2 && b1 < b2);
}

}  // namespace

void TriggerTracker::Clear() {
  pairs_.clear();
  events_.clear();
  next_ = 0;
}

void TriggerTracker::Update(std::span<const TriggerContact> now) {
  if (now.size() == pairs_.size() &&
      std::equal(now.begin(), now.end(), pairs_.begin(),
                 [](const TriggerContact& c, const Live& l) { return c.a == l.a && c.b == l.b; }))
    return;
  std::vector<Live> next;
  next.reserve(now.size());
  std::vector<Event> events;
  size_t i = 0, j = 0;
  // Merges two sorted lists. With pairs_ (1,2), (3,4) and now (1,2), (2,5), the pair (1,2) is
  // carried over, (2,5) enters and (3,4) exits.
  while (i < pairs_.size() || j < now.size()) {
    if (j == now.size() ||
        (i < pairs_.size() && Less(pairs_[i].a, pairs_[i].b, now[j].a, now[j].b))) {
      events.push_back(Event{pairs_[i++], false, false});
    } else if (i == pairs_.size() || Less(now[j].a, now[j].b, pairs_[i].a, pairs_[i].b)) {
      Live l{now[j].a, now[j].b, Ref<SphereCollider>(now[j].ca), Ref<SphereCollider>(now[j].cb)};
      next.push_back(l);
      events.push_back(Event{std::move(l), true, false});
      ++j;
    } else {
      next.push_back(std::move(pairs_[i]));
      ++i;
      ++j;
    }
  }
  pairs_ = std::move(next);
  if (events.empty()) return;

  // Listeners may enable, disable or destroy colliders while we deliver; Forget() then consults
  // the events not yet delivered.
  events_ = std::move(events);
  for (next_ = 0; next_ < events_.size();) {
    // A copy, since a callback that reaches Clear() empties events_. The cursor moves on before
    // delivery, so Forget() treats this pair as announced.
    Event e = events_[next_++];
    if (e.cancelled) continue;
    SphereCollider* a = e.pair.ca.get();
    SphereCollider* b = e.pair.cb.get();
    if (!a || !b) continue;
    if (e.enter && (!a->inWorld() || !b->inWorld())) continue;
    Deliver(*a, *b, e.enter);
    // The first callback may have destroyed either collider, so both are looked up again.
    if (!(a = e.pair.ca.get()) || !(b = e.pair.cb.get())) continue;
    if (e.enter && (!a->inWorld() || !b->inWorld())) continue;
    Deliver(*b, *a, e.enter);
  }
  events_.clear();
  next_ = 0;
}

void TriggerTracker::Forget(uint32_t id) {
  std::vector<Live> gone;
  // After an erase i stays, because the next pair slides into its place.
  for (size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].a == id || pairs_[i].b == id) {
      gone.push_back(std::move(pairs_[i]));
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (Live& l : gone) {
    bool entered = true;
    // An enter still waiting is cancelled and the exit withheld with it.
    for (size_t k = next_; k < events_.size(); ++k) {
      Event& e = events_[k];
      if (e.enter && !e.cancelled && e.pair.a == l.a && e.pair.b == l.b) {
        e.cancelled = true;
        entered = false;
      }
    }
    if (!entered) continue;
    SphereCollider* leaving = l.a == id ? l.ca.get() : l.cb.get();
    SphereCollider* stays = l.a == id ? l.cb.get() : l.ca.get();
    if (leaving && stays) Deliver(*stays, *leaving, false);
  }
}

void TriggerTracker::Deliver(SphereCollider& self, SphereCollider& other, bool enter) {
  // Collected first: a callback may add or remove components.
  std::vector<std::pair<Ref<Component>, ITriggerListener*>> listeners;
  for (const auto& c : self.gameObject().components())
    if (c->isActiveAndEnabled())
      if (auto* l = dynamic_cast<ITriggerListener*>(c.get())) listeners.emplace_back(c.get(), l);
  Ref<SphereCollider> otherRef(&other);
  for (auto& [ref, listener] : listeners) {
    Component* c = ref.get();
    // Earlier callbacks may have disabled or destroyed any of these.
    if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
    const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
    try {
      if (enter)
        listener->OnTriggerEnter(other);
      else
        listener->OnTriggerExit(other);
    } catch (const std::exception& ex) {
      log::Error("{} of {} on '{}' failed: {}", what, c->typeName(), c->name(), ex.what());
    } catch (...) {
      log::Error("{} of {} on '{}' failed with an unknown error", what, c->typeName(), c->name());
    }
  }
}

}  // namespace engine
