#pragma once
// The trigger pairs overlapping as of the last physics step; delivers OnTriggerEnter and
// OnTriggerExit to ITriggerListener components when pairs start and stop.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class SphereCollider;

struct TriggerContact {
  uint32_t a, b;  // collider ids, a < b
  SphereCollider* ca;
  SphereCollider* cb;
};

class TriggerTracker {
 public:
  // `now`: the pairs overlapping at this step, sorted by (a, b), without duplicates.
  void Update(std::span<const TriggerContact> now);
  // Collider `id` has left the world: its partners hear OnTriggerExit now. A pair whose enter
  // has not been delivered yet is dropped silently.
  void Forget(uint32_t id);
  void Clear();
  size_t pairCount() const { return pairs_.size(); }

 private:
  struct Live {
    uint32_t a, b;
    Ref<SphereCollider> ca, cb;
  };
  struct Event {
    Live pair;
    bool enter;
    bool cancelled;
  };
  static void Deliver(SphereCollider& self, SphereCollider& other, bool enter);

  std::vector<Live> pairs_;
  std::vector<Event> events_;  // being delivered by Update
  size_t next_ = 0;            // first event of events_ not yet delivered
};

}  // namespace engine
