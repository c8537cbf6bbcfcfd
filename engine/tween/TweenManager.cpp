/*
 * Stores tweens in reusable slots and advances them once per frame. Update walks the standalone
 * tweens: a plain step inside a loop is applied on the spot, the rest goes to MoveTo, which
 * handles delays, starting, loop ends and completion. Sequences are slots too, and DriveHead moves
 * their children through MoveTo. Callbacks may kill or create tweens at almost any point, so code
 * rechecks Valid after them. Freed memory and slot indices are held back until Settle runs with
 * nothing of the manager on the stack.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

using detail::TweenSlot;
using detail::TweenValue;
using detail::TweenValueType;

namespace {

// Slots come in chunks of 1024 that are not moved once made, so references to slots and the
// pointers in order_ survive growth.
constexpr uint32_t kChunkBits = 10;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr double kForever = std::numeric_limits<double>::infinity();

enum : uint16_t {
  kActive = 1 << 0,
  kPlaying = 1 << 1,
  kFresh = 1 << 2,  // made this frame: first updated in the next one
  kUnscaled = 1 << 3,
  kIsSequence = 1 << 4,
  kReversed = detail::kTweenReversed,  // the loop in progress runs backwards (yoyo)
  // Driven by its sequence: the frame pass skips it, and Pause, Play, Restart, Complete and Goto
  // ignore it.
  kInSequence = 1 << 6,
  // Start value taken and OnStart fired. A restart keeps this bit, so neither happens a second
  // time.
  kStarted = 1 << 7,
  kCompleted = 1 << 8,
  // Which callbacks are set, so that loop ends need not look at the cold data.
  kHasOnStart = 1 << 9,
  kHasOnUpdate = 1 << 10,
  kHasOnStep = 1 << 11,
  kHasOnComplete = 1 << 12,
  kHasOnKill = 1 << 13,
  kSlow = 1 << 14,  // the next update must take the general path
};

// Anything in these but kPlaying sends an update down the general path.
constexpr uint16_t kFastMask = kPlaying | kFresh | kIsSequence | kInSequence | kSlow;

LoopType LoopOf(const TweenSlot& s) {
  return static_cast<LoopType>(s.loopType);
}
bool Started(const TweenSlot& s) {
  return (s.flags & kStarted) != 0;
}
bool Completed(const TweenSlot& s) {
  return (s.flags & kCompleted) != 0;
}
void SetFlag(TweenSlot& s, uint16_t flag, bool on) {
  s.flags = on ? static_cast<uint16_t>(s.flags | flag) : static_cast<uint16_t>(s.flags & ~flag);
}
// Seconds since creation or restart, delay included. During the delay `local` is negative: with a
// delay of 2 and nothing played, loopStart is 2 and local is -2, giving 0.
double Pos(const TweenSlot& s) {
  return s.loopStart + s.local;
}

// Delay and every loop.
double FullDuration(const TweenSlot& s) {
  return s.loops < 0 ? kForever
                     : static_cast<double>(s.delay) + static_cast<double>(s.duration) * s.loops;
}

// Generations are unique across managers, so a handle kept past its engine
// can never match a slot of a later one.
uint32_t g_nextGen = 1;
// Zero is skipped on wrap-around because it marks an empty handle.
uint32_t NextGen() {
  uint32_t g = g_nextGen++;
  if (g_nextGen == 0) g_nextGen = 1;
  return g;
}

// Tweens without an owner point here, so the hot loop needs no null check.
LifeBlock g_unowned;

// A function-local static is built on first use, so the list is ready even for a manager
// constructed during static initialization.
std::vector<const TweenManager*>& LiveManagers() {
  static std::vector<const TweenManager*> managers;
  return managers;
}

// Marks that manager code or a user callback is on the stack; Settle does nothing while the depth
// is above zero. Being a guard, it also restores the count when a callback throws.
struct DepthGuard {
  explicit DepthGuard(int& d) : depth(d) { ++depth; }
  ~DepthGuard() { --depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  int& depth;
};

// Negative, NaN and infinite times all become 0, so later arithmetic on delays and durations stays
// finite.
double Sanitize(float seconds) {
  return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

namespace {

struct SequenceItem {
  double start = 0.0;
  // Covers the child's delay and all its loops, as measured when it was added.
  double length = 0.0;
  uint32_t index = kNone;  // kNone: a callback
  // Lets Valid notice that the child was killed, even if its slot has since been given to another
  // tween.
  uint32_t gen = 0;
  TweenCallback callback;
};

struct SequenceData {
  std::vector<SequenceItem> items;
  double length = 0.0;
  // Start of the tween added last, where Join places the next one. Callbacks leave it alone.
  double lastInsert = 0.0;
  // Has to lie below 0 rather than at it, so that a callback placed at time 0 counts as passed on
  // the first step.
  double head = -1.0;  // below 0: nothing passed yet in this loop
  bool sorted = true;
};

}  // namespace

// Allocated on first need, so a plain tween carries just a null pointer. Killing moves the whole
// block to the graveyard, which keeps a callback alive while it is still running.
struct TweenManager::Extras {
  TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::unique_ptr<AnimationCurve> curve;
  std::unique_ptr<SequenceData> seq;
};

// What only creation, callbacks and killing need.
struct TweenManager::Cold {
  // Compared with the owner passed to Kill and IsTweening, and not followed, since the object may
  // already be gone.
  const Object* owner = nullptr;
  std::shared_ptr<LifeBlock> life;  // keeps the slot's raw pointer valid
  // Null for sequences, which have no value of their own to read or release.
  const detail::TweenOps* ops = nullptr;
  std::unique_ptr<Extras> extras;
  uint64_t createdFrame = 0;
  uint32_t parent = kNone;
  bool relative = false;
  bool hasFrom = false;
  bool autoKill = true;
};

// Two parallel arrays instead of one of pairs: the frame pass then reads densely packed hot slots
// and seldom touches the cold half.
struct TweenManager::Chunk {
  TweenSlot hot[kChunkSize];
  Cold cold[kChunkSize];
};

TweenManager::TweenManager() {
  LiveManagers().push_back(this);
}

TweenManager::~TweenManager() {
  ReleaseAll();
  auto& live = LiveManagers();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Must not follow `manager`: the handle asking may hold the address of one already destroyed.
bool TweenManager::IsLive(const TweenManager* manager) {
  if (!manager) return false;
  for (const TweenManager* m : LiveManagers())
    if (m == manager) return true;
  return false;
}

void TweenManager::OnAttach(Engine& engine) {
  engine_ = &engine;
}

void TweenManager::OnDetach() {
  ReleaseAll();
  engine_ = nullptr;
}

void TweenManager::OnPostLateUpdate() {
  const Clocks& c = engine_->clocks();
  Update(c.deltaTime, c.unscaledDeltaTime);
}

// Without an engine the pass counter stands in. Update raises it before comparing, so a tween made
// after pass 5 moves in pass 6.
uint64_t TweenManager::CurrentFrame() const {
  return engine_ ? engine_->clocks().frameCount : passes_;
}

// No bounds check: the index must be below used_. Index 2500 is chunk 2, slot 452.
TweenSlot& TweenManager::SlotOf(uint32_t index) const {
  return chunks_[index >> kChunkBits]->hot[index & (kChunkSize - 1)];
}

TweenManager::Cold& TweenManager::ColdOf(uint32_t index) const {
  return chunks_[index >> kChunkBits]->cold[index & (kChunkSize - 1)];
}

TweenManager::Extras& TweenManager::ExtrasOf(uint32_t index) {
  Cold& c = ColdOf(index);
  if (!c.extras) c.extras = std::make_unique<Extras>();
  return *c.extras;
}

// The entry check for handle calls. Index and generation come from outside, so both are tested
// before the slot is trusted to be the same tween.
TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t gen) {
  if (index >= used_ || gen == 0) return nullptr;
  TweenSlot& s = SlotOf(index);
  return (s.gen == gen && (s.flags & kActive)) ? &s : nullptr;
}

const TweenSlot* TweenManager::Resolve(uint32_t index, uint32_t gen) const {
  if (index >= used_ || gen == 0) return nullptr;
  const TweenSlot& s = SlotOf(index);
  return (s.gen == gen && (s.flags & kActive)) ? &s : nullptr;
}

// Stricter than Resolve: it also looks at the owner, and kills the tween if the owner has died. A
// check can therefore run OnKill callbacks. There is no range test, so the index must be one
// already handed out.
bool TweenManager::Valid(uint32_t index, uint32_t gen) {
  TweenSlot& s = SlotOf(index);
  if (s.gen != gen || !(s.flags & kActive)) return false;
  if (!s.life->alive) {
    KillSlot(index, true);
    return false;
  }
  return true;
}

uint32_t TweenManager::Allocate() {
  if (!free_.empty()) {
    uint32_t i = free_.back();
    free_.pop_back();
    return i;
  }
  // A new chunk is added just when the last one is full, for example as used_ reaches 1024.
  if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Chunk>());
  return used_++;
}

// Common start for tweens and sequences. The slot is wiped first because it may be a reused one,
// then gets a new generation so that old handles to it stay dead.
uint32_t TweenManager::Begin(uint16_t flags, const Object* owner, float duration) {
  const uint32_t i = Allocate();
  TweenSlot& s = SlotOf(i);
  s = TweenSlot{};
  s.gen = NextGen();
  s.flags = static_cast<uint16_t>(kActive | kPlaying | kFresh | kSlow | flags);
  s.life = owner ? owner->Life().get() : &g_unowned;
  s.duration = static_cast<float>(Sanitize(duration));
  // A zero duration gets 0 here instead of infinity; such a tween is finished by MoveTo, which
  // does not use this value.
  s.invDuration = s.duration > 0.0f ? 1.0f / s.duration : 0.0f;
  Cold& c = ColdOf(i);
  c = Cold{};
  c.owner = owner;
  // The slot's raw life pointer is read after the owner is destroyed, so shared ownership must
  // keep the block itself in memory.
  if (owner) c.life = owner->Life();
  if (!s.life->alive) checkedDeaths_ = ~uint64_t{0};  // made for a dead owner: the next pass looks
  c.createdFrame = CurrentFrame();
  order_.push_back({&s, i, s.gen});
  ++live_;
  return i;
}

Tween TweenManager::Create(const detail::TweenTarget& target, const glm::vec4& end, float duration,
                           const Object* owner, float param) {
  const uint32_t i = Begin(0, owner, duration);
  TweenSlot& s = SlotOf(i);
  s.apply = target.apply;
  std::memcpy(s.fn, target.fn, sizeof(s.fn));
  s.valueType = target.type;
  s.to = end;
  s.param = param;
  ColdOf(i).ops = target.ops;
  return Tween(this, i, s.gen);
}

// Starts with zero length, which grows as items are added. A sequence left empty completes on its
// first update.
Sequence TweenManager::CreateSequence(const Object* owner) {
  const uint32_t i = Begin(kIsSequence, owner, 0.0f);
  ExtrasOf(i).seq = std::make_unique<SequenceData>();
  return Sequence(this, i, SlotOf(i).gen);
}

// The cheap eases inline for the hot loop; `t` is within 0..1.
inline float TweenManager::EaseInRange(const TweenSlot& s, uint32_t index, float t) const {
  switch (static_cast<Ease>(s.ease)) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    // Also takes the curve marker, which is not an Ease value; EaseAt tells the two apart.
    default:
      return EaseAt(index, t);
  }
}

// The hot loop: one pass over the standalone tweens in creation order. Most
// tweens take the fast path (inside a loop, no callbacks but OnUpdate);
// everything else (delays, starts, loop ends, sequences) goes through MoveTo.
void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++passes_;
  if (!order_.empty()) {
    // Held for the whole pass, so a slot killed by a callback is neither freed nor handed out
    // again while the loop still has entries pointing at it.
    DepthGuard guard(depth_);
    const uint64_t frame = CurrentFrame();
    // Owners are looked at only when some object died since the last pass
    // checked them all (or dies during this one): reading every owner's life
    // block is a cache miss per tween.
    const uint64_t deaths = ObjectDeaths();
    const bool checkOwners = deaths != checkedDeaths_;
    const size_t n = order_.size();  // tweens made during the pass wait for the next
    for (size_t k = 0; k < n; ++k) {
      // A copy, because a callback that creates tweens can make order_ reallocate.
      const OrderEntry e = order_[k];
      TweenSlot& s = *e.slot;
      // The tween was killed, and its slot may serve another by now. The entry is left for Settle
      // to remove, since erasing here would shift the loop.
      if (s.gen != e.gen) {
        orderDirty_ = true;
        continue;
      }
      if ((checkOwners || ObjectDeaths() != deaths) && !s.life->alive) {
        KillSlot(e.index, true);
        continue;
      }
      const uint16_t f = s.flags;
      const double dt = (f & kUnscaled) ? unscaledDeltaTime : deltaTime;
      // True unless the tween is playing and free of all the special states, so one comparison
      // covers pause, first frame, sequences and pending general steps.
      if ((f & kFastMask) != kPlaying) {
        if (f & kInSequence) {
          orderDirty_ = true;
          continue;
        }
        if (!(f & kPlaying)) continue;
        if (f & kFresh) {
          // Made earlier in this same frame, so its setup may still be going on; it keeps the
          // fresh mark and waits.
          if (ColdOf(e.index).createdFrame == frame) continue;
          s.flags &= ~kFresh;
        }
        MoveTo(e.index, Pos(s) + dt);
        continue;
      }
      const double local = s.local + dt;
      const float lf = static_cast<float>(local);
      // Compared as floats, the precision of the stored duration. At duration 0.5, local 0.49 and
      // a step of 0.016 reach 0.506, so the loop end goes to MoveTo. The negated form sends NaN
      // there as well.
      if (!(lf >= 0.0f && lf < s.duration)) {
        MoveTo(e.index, s.loopStart + local);
        continue;
      }
      s.local = local;
      float t = lf * s.invDuration;
      if (f & kReversed) t = 1.0f - t;
      s.apply(s, EaseInRange(s, e.index, t));
      // Comes last because the callback may kill this tween; nothing of the slot is read
      // afterwards.
      if (f & kHasOnUpdate) Fire(e.index, CallbackKind::Update);
    }
    // Keeps the count read before the loop, so an object that died halfway makes the next pass
    // check the owners again.
    checkedDeaths_ = deaths;
  }
  Settle();
}

float TweenManager::EaseAt(uint32_t index, float t) const {
  const TweenSlot& s = SlotOf(index);
  if (s.ease != detail::kCurveEase) return Evaluate(static_cast<Ease>(s.ease), t, s.overshoot);
  const Cold& c = ColdOf(index);
  // Falls back to linear progress when no curve is stored.
  return c.extras && c.extras->curve ? c.extras->curve->Evaluate(t) : t;
}

// Runs once per tween, when its delay has passed. With a relative end, start 2 and offset 3 turn
// `to` into 5; as kStarted survives restarts, the offset is not added twice.
void TweenManager::StartTween(uint32_t index) {
  TweenSlot& s = SlotOf(index);
  s.flags |= kStarted;
  if (!(s.flags & kIsSequence)) {
    Cold& c = ColdOf(index);
    if (!c.hasFrom && c.ops) c.ops->capture(s);
    if (c.relative) {
      if (s.valueType == TweenValueType::Quat)
        s.to = TweenValue<glm::quat>::Pack(TweenValue<glm::quat>::Unpack(s.from) *
                                           TweenValue<glm::quat>::Unpack(s.to));
      else
        s.to += s.from;
    }
  }
  // Last, since the callback may kill the tween. The caller has to check Valid before going on.
  Fire(index, CallbackKind::Start);
}

// Sets the value (or the sequence's children) for `local` seconds into the
// loop in progress.
void TweenManager::Show(uint32_t index, double local) {
  TweenSlot& s = SlotOf(index);
  // Odd loops of a yoyo run backwards. The result is kept as a flag so that the fast path need not
  // work it out again.
  const bool reversed = LoopOf(s) == LoopType::Yoyo && (s.loopIdx & 1);
  SetFlag(s, kReversed, reversed);
  const double dur = s.duration;
  if (s.flags & kIsSequence) {
    DriveHead(index, reversed ? dur - local : local);
    return;
  }
  s.loopK = LoopOf(s) == LoopType::Incremental ? static_cast<float>(s.loopIdx) : 0.0f;
  // Zero length shows the end value at once. If the last loop is a reversed one, the next line
  // turns that into the start, just as for a longer yoyo.
  float t = dur > 0.0 ? static_cast<float>(local / dur) : 1.0f;
  if (reversed) t = 1.0f - t;
  s.apply(s, EaseAt(index, t));
}

// The general step: delays, starting, loop ends, completion, and any jump of
// the play head (sequences move their children with it, also backwards).
void TweenManager::MoveTo(uint32_t index, double target) {
  TweenSlot& s = SlotOf(index);
  const uint32_t gen = s.gen;
  if (!s.life->alive) {
    KillSlot(index, true);
    return;
  }
  const bool isSeq = (s.flags & kIsSequence) != 0;
  const double full = FullDuration(s);
  const double delay = s.delay;
  // Written negated so that NaN becomes 0 along with negative targets.
  if (!(target > 0.0)) target = 0.0;
  if (target > full) target = full;
  const bool forward = target >= Pos(s);
  // Set up front, so each early return below leaves the tween on the general path. It is cleared
  // again once the head rests inside a loop.
  s.flags |= kSlow;
  // Moves the head before any callback runs, so Elapsed read from OnStart or OnStepComplete
  // already gives the target.
  s.local = target - s.loopStart;

  if (target < delay) {
    s.loopStart = delay;
    s.local = target - delay;
    // A started tween pulled back into its delay shows its first value again. Moving forward
    // through the delay needs no such step.
    if (Started(s) && !forward) {
      s.loopIdx = 0;
      s.flags &= ~kCompleted;
      Show(index, 0.0);
    }
    return;
  }
  if (!Started(s)) {
    StartTween(index);
    if (!Valid(index, gen)) return;
  }

  const double dur = s.duration;
  int k = 0;
  double local = 0.0;
  bool done = false;
  // Kept apart from the general case, which divides by the duration. The play head goes to the
  // last loop immediately, and even an endless tween of zero length finishes.
  if (dur <= 0.0) {
    k = s.loops > 0 ? s.loops - 1 : 0;
    done = true;
  } else if (target >= full) {
    // Exactly at the end the division below would name the loop after the last; this pins the head
    // to the end of the last one instead.
    k = s.loops - 1;
    local = dur;
    done = true;
  } else {
    // With delay 0.5, duration 2 and target 5, q is 4.5: loop 2, local 0.5.
    const double q = target - delay;
    const double loopsDone = std::floor(q / dur);
    // Capped before the cast, since converting a double beyond the int range is undefined.
    k = loopsDone < static_cast<double>(INT_MAX - 1) ? static_cast<int>(loopsDone) : INT_MAX - 1;
    if (s.loops >= 0 && k > s.loops - 1) k = s.loops - 1;
    local = std::clamp(q - static_cast<double>(k) * dur, 0.0, dur);
  }

  if (forward) {
    // Walks through the loops that were passed, so a long frame from loop 0 into loop 2 still
    // fires OnStepComplete twice. Moving backwards skips this and fires none.
    while (s.loopIdx < k) {
      if (isSeq) {
        const bool reversed = LoopOf(s) == LoopType::Yoyo && (s.loopIdx & 1);
        // Brings the children to the loop's far end first, so callbacks and tweens in the rest of
        // the timeline are not lost in a jump.
        DriveHead(index, reversed ? 0.0 : dur);
        if (!Valid(index, gen)) return;
      }
      Fire(index, CallbackKind::StepComplete);
      if (!Valid(index, gen)) return;
      ++s.loopIdx;
      // A yoyo sequence turns round where it stands; the other kinds start over, so their children
      // must be put back.
      if (isSeq && LoopOf(s) != LoopType::Yoyo) {
        Rewind(index);
        if (!Valid(index, gen)) return;
      }
    }
  }
  s.loopIdx = k;
  if (!done) s.flags &= ~kCompleted;
  s.loopStart = delay + static_cast<double>(k) * dur;
  s.local = local;
  // Sequences stay on the general path for good, since the fast path knows how to apply a value
  // but not how to drive children.
  SetFlag(s, kSlow, done || isSeq);
  Show(index, local);
  if (!Valid(index, gen)) return;
  Fire(index, CallbackKind::Update);
  if (!Valid(index, gen)) return;

  if (done && !Completed(s)) {
    // Set before the callbacks, so IsComplete is true inside them and a second arrival at the end
    // fires nothing.
    s.flags = static_cast<uint16_t>((s.flags | kCompleted) & ~kPlaying);
    // Ends the last loop; the walk above covers the ones before it.
    Fire(index, CallbackKind::StepComplete);
    if (!Valid(index, gen)) return;
    Fire(index, CallbackKind::Complete);
    if (!Valid(index, gen)) return;
    // Children of a sequence stay alive after finishing, as a further loop or a backward move
    // needs them again.
    if (!(s.flags & kInSequence) && ColdOf(index).autoKill) KillSlot(index, true);
  }
}

// Moves a sequence's play head within its timeline. Tweens are set to their
// place; callbacks fire when the head passes them, in either direction.
void TweenManager::DriveHead(uint32_t seq, double head) {
  SequenceData& d = *ColdOf(seq).extras->seq;  // stays alive in the graveyard if killed meanwhile
  const uint32_t gen = SlotOf(seq).gen;
  // Sorting waits until the timeline is first driven. Being stable, it keeps items with equal
  // starts in the order they were added.
  if (!d.sorted) {
    std::stable_sort(
        d.items.begin(), d.items.end(),
        [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    d.sorted = true;
  }
  // The slot keeps the timeline's length as a float, which can round below
  // the length itself: a head that reached the slot's end is at the end, so
  // what was appended there still runs.
  if (head < d.length && head >= static_cast<double>(static_cast<float>(d.length))) head = d.length;
  const double prev = d.head;
  d.head = head;
  if (head >= prev) {
    for (size_t k = 0; k < d.items.size(); ++k) {
      SequenceItem& it = d.items[k];
      if (it.index == kNone) {
        // Open at the old head, closed at the new one, so each crossing fires once: a callback at
        // 1.0 fires on the step 0.9 to 1.0 and not on the one from 1.0 onwards.
        if (prev < it.start && it.start <= head && it.callback) {
          {
            DepthGuard guard(depth_);
            it.callback();
          }
          if (!Valid(seq, gen)) return;
        }
        continue;
      }
      if (head < it.start || !Valid(it.index, it.gen) || Completed(SlotOf(it.index))) continue;
      // Capped at the child's length, so a large step still lands the child exactly on its end and
      // completes it.
      MoveTo(it.index, std::min(head - it.start, it.length));
      if (!Valid(seq, gen)) return;
    }
  } else {
    // Backwards the items are visited latest first, so where two tweens share a property the
    // earlier one has the last word.
    for (size_t k = d.items.size(); k-- > 0;) {
      SequenceItem& it = d.items[k];
      if (it.index == kNone) {
        // The mirror image of the forward test: the new head is included and the old one is not.
        if (head <= it.start && it.start < prev && it.callback) {
          {
            DepthGuard guard(depth_);
            it.callback();
          }
          if (!Valid(seq, gen)) return;
        }
        continue;
      }
      if (prev < it.start || !Valid(it.index, it.gen) || !Started(SlotOf(it.index))) continue;
      // A head before the child's start clamps to 0, which returns the child to its beginning.
      MoveTo(it.index, std::clamp(head - it.start, 0.0, it.length));
      if (!Valid(seq, gen)) return;
    }
  }
}

// A restarting sequence puts its children back, latest first, so that the
// earliest tween of a property leaves its own start value.
void TweenManager::Rewind(uint32_t seq) {
  SequenceData& d = *ColdOf(seq).extras->seq;
  for (size_t k = d.items.size(); k-- > 0;) {
    const SequenceItem& it = d.items[k];
    if (it.index != kNone && Valid(it.index, it.gen)) ResetToStart(it.index);
  }
  // Nothing counts as passed any more, so the timeline's callbacks fire again in the next loop.
  // The rewind itself fires none of them.
  d.head = -1.0;
}

void TweenManager::ResetToStart(uint32_t index) {
  TweenSlot& s = SlotOf(index);
  s.flags = static_cast<uint16_t>((s.flags & ~kCompleted) | kSlow);
  s.loopIdx = 0;
  s.loopStart = s.delay;
  // Puts the head before the delay, so Pos is 0 and the delay is played again.
  s.local = -static_cast<double>(s.delay);
  // No start value has been read yet, so there is nothing to put back.
  if (!Started(s)) return;
  if (s.flags & kIsSequence)
    Rewind(index);
  else
    Show(index, 0.0);
}

void TweenManager::CompleteSlot(uint32_t index) {
  TweenSlot& s = SlotOf(index);
  // An endless tween has no finite end to move to. In loop 4 this sets 5 loops, making the end of
  // that loop the target.
  if (s.loops < 0) s.loops = s.loopIdx + 1;  // endless: finish the loop in progress
  MoveTo(index, FullDuration(s));
}

// Ends a tween or a sequence with its children. What a running callback might still be using is
// set aside for Settle rather than destroyed here.
void TweenManager::KillSlot(uint32_t index, bool fireOnKill) {
  TweenSlot& s = SlotOf(index);
  Cold& c = ColdOf(index);
  if (!(s.flags & kActive)) return;
  const bool isSeq = (s.flags & kIsSequence) != 0;
  const bool hasOnKill = (s.flags & kHasOnKill) != 0;
  // Cleared before OnKill runs, so handles already see the tween as gone and a kill from inside
  // the callback returns at once. The bits still needed were read above.
  s.flags = 0;
  s.gen = NextGen();
  --live_;
  orderDirty_ = true;
  {
    DepthGuard guard(depth_);
    if (isSeq && c.extras && c.extras->seq)
      for (const SequenceItem& it : c.extras->seq->items)
        if (it.index != kNone && SlotOf(it.index).gen == it.gen) KillSlot(it.index, fireOnKill);
    if (fireOnKill && hasOnKill && c.extras && c.extras->onKill) c.extras->onKill();
  }
  if (c.extras) graveyard_.push_back(std::move(c.extras));
  // Detaching ends the slot's hold on its target. Anything to delete is queued, because the code
  // behind it may be what is running now.
  if (c.ops) {
    detail::DeferredDelete dd = c.ops->detach(s.fn);
    if (dd.ptr) deferred_.push_back(dd);
  }
  c.ops = nullptr;
  c.owner = nullptr;
  c.life.reset();
  // The reset may have freed the old life block, so the raw pointer must be moved off it.
  s.life = &g_unowned;
  // Not put in free_ yet: reuse has to wait until no loop further up the stack is working with
  // this index.
  pendingFree_.push_back(index);
  Settle();
}

namespace {
uint16_t FlagOf(int kind) {
  // Indexed by the numeric value of CallbackKind, so the order here must follow that enum.
  static constexpr uint16_t flags[] = {kHasOnStart, kHasOnUpdate, kHasOnStep, kHasOnComplete,
                                       kHasOnKill};
  return flags[kind];
}
}  // namespace

TweenCallback* TweenManager::CallbackOf(Extras& x, CallbackKind kind) {
  switch (kind) {
    case CallbackKind::Start:
      return &x.onStart;
    case CallbackKind::Update:
      return &x.onUpdate;
    case CallbackKind::StepComplete:
      return &x.onStepComplete;
    case CallbackKind::Complete:
      return &x.onComplete;
    case CallbackKind::Kill:
      return &x.onKill;
  }
  return &x.onKill;
}

// Tests the flag in the hot slot first and so avoids the cold data when no callback is set. The
// callback may kill the tween, so callers that go on must check Valid.
void TweenManager::Fire(uint32_t index, CallbackKind kind) {
  if (!(SlotOf(index).flags & FlagOf(static_cast<int>(kind)))) return;
  Extras* x = ColdOf(index).extras.get();
  if (!x) return;
  TweenCallback* fn = CallbackOf(*x, kind);
  if (!*fn) return;
  DepthGuard guard(depth_);
  (*fn)();
}

// Runs once nothing of the manager is on the stack: frees what was killed.
void TweenManager::Settle() {
  if (depth_ > 0) return;
  // Destroying callbacks can run destructors that call back into the manager. The guard stops a
  // nested Settle, and the loop then picks up whatever those calls queued.
  DepthGuard guard(depth_);
  while (!graveyard_.empty() || !deferred_.empty() || !replacedCallbacks_.empty()) {
    // Emptied from locals, because those same destructors may push into the member lists while
    // they are being cleared.
    auto graves = std::move(graveyard_);
    auto deferred = std::move(deferred_);
    auto callbacks = std::move(replacedCallbacks_);
    graveyard_.clear();
    deferred_.clear();
    replacedCallbacks_.clear();
    graves.clear();
    callbacks.clear();
    for (const detail::DeferredDelete& d : deferred) d.del(d.ptr);
  }
  if (orderDirty_) {
    // Keeps the remaining entries in creation order and drops those that were killed, reused or
    // taken into a sequence.
    std::erase_if(order_, [this](const OrderEntry& e) {
      const TweenSlot& s = SlotOf(e.index);
      return s.gen != e.gen || !(s.flags & kActive) || (s.flags & kInSequence);
    });
    orderDirty_ = false;
  }
  free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
  pendingFree_.clear();
}

// Teardown: no callbacks, everything freed now.
void TweenManager::ReleaseAll() {
  for (uint32_t i = 0; i < used_; ++i) {
    TweenSlot& s = SlotOf(i);
    Cold& c = ColdOf(i);
    if (s.flags & kActive) {
      if (c.ops) {
        detail::DeferredDelete dd = c.ops->detach(s.fn);
        if (dd.ptr) dd.del(dd.ptr);
      }
      s.flags = 0;
      // Handles made before the teardown must not match whatever uses the slot next.
      s.gen = NextGen();
    }
    c = Cold{};
    s.life = &g_unowned;
  }
  for (const detail::DeferredDelete& d : deferred_) d.del(d.ptr);
  deferred_.clear();
  graveyard_.clear();
  replacedCallbacks_.clear();
  order_.clear();
  pendingFree_.clear();
  free_.clear();
  // Puts each index on the list once, highest first, so that slot 0 is taken next. The chunks are
  // kept for reuse.
  for (uint32_t i = used_; i-- > 0;) free_.push_back(i);
  live_ = 0;
}

int TweenManager::Kill(const Object* owner, bool complete) {
  if (!owner) return 0;
  int n = 0;
  {
    DepthGuard guard(depth_);
    // Slots appended by callbacks during the sweep lie beyond this bound and are not visited.
    const uint32_t used = used_;
    for (uint32_t i = 0; i < used; ++i) {
      TweenSlot& s = SlotOf(i);
      if (!(s.flags & kActive) || ColdOf(i).owner != owner) continue;
      const uint32_t gen = s.gen;
      ++n;
      if (complete && Valid(i, gen)) CompleteSlot(i);
      // Completing may already have killed the tween through auto-kill, hence the second check.
      if (Valid(i, gen)) KillSlot(i, true);
    }
  }
  Settle();
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  {
    DepthGuard guard(depth_);
    const uint32_t used = used_;
    for (uint32_t i = 0; i < used; ++i) {
      TweenSlot& s = SlotOf(i);
      // Children go down with their sequence, so they are neither visited nor counted by
      // themselves.
      if (!(s.flags & kActive) || (s.flags & kInSequence)) continue;
      const uint32_t gen = s.gen;
      ++n;
      if (complete && Valid(i, gen)) CompleteSlot(i);
      if (Valid(i, gen)) KillSlot(i, true);
    }
  }
  Settle();
  return n;
}

bool TweenManager::IsTweening(const Object* owner) const {
  if (!owner) return false;
  for (uint32_t i = 0; i < used_; ++i) {
    const TweenSlot& s = SlotOf(i);
    // The life check matters because a new object can be given the address of a dead owner.
    if ((s.flags & kActive) && s.life->alive && ColdOf(i).owner == owner) return true;
  }
  return false;
}

// ---- Handle operations ----

namespace {
constexpr const char* kConfigureFirst =
    "Tween: options of a tween inside a sequence must be set before it is added; ignored";
}

void TweenManager::SetDelay(uint32_t index, uint32_t gen, float seconds) {
  TweenSlot* s = Resolve(index, gen);
  if (!s) return;
  // The sequence recorded the tween's length when it was added, so a later change would no longer
  // fit the timeline.
  if (s->flags & kInSequence) {
    log::Warn(kConfigureFirst);
    return;
  }
  const double pos = Pos(*s);
  s->delay = static_cast<float>(Sanitize(seconds));
  if (!Started(*s)) {
    s->loopStart = s->delay;
    // Time already waited is kept: 0.5 seconds played and a new delay of 2 leave local at -1.5.
    s->local = pos - s->loopStart;
  }
  s->flags |= kSlow;
}

void TweenManager::SetLoops(uint32_t index, uint32_t gen, int loops, LoopType type) {
  TweenSlot* s = Resolve(index, gen);
  if (!s) return;
  if (s->flags & kInSequence) {
    log::Warn(kConfigureFirst);
    return;
  }
  // Zero becomes one loop, and any negative count means endless.
  s->loops = loops < 0 ? -1 : std::max(loops, 1);
  s->loopType = static_cast<uint8_t>(type);
  s->flags |= kSlow;
}

void TweenManager::SetUnscaled(uint32_t index, uint32_t gen, bool unscaled) {
  if (TweenSlot* s = Resolve(index, gen)) SetFlag(*s, kUnscaled, unscaled);
}

void TweenManager::SetAutoKill(uint32_t index, uint32_t gen, bool autoKill) {
  if (Resolve(index, gen)) ColdOf(index).autoKill = autoKill;
}

void TweenManager::SetEase(uint32_t index, uint32_t gen, Ease ease, float overshoot) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kIsSequence)) return;
  s->ease = static_cast<uint8_t>(ease);
  s->overshoot = overshoot;
}

void TweenManager::SetEaseCurve(uint32_t index, uint32_t gen, const AnimationCurve& curve) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kIsSequence)) return;
  // The tween keeps its own copy, so the caller's curve may go away.
  ExtrasOf(index).curve = std::make_unique<AnimationCurve>(curve);
  s->ease = detail::kCurveEase;
}

void TweenManager::SetRelative(uint32_t index, uint32_t gen, bool relative) {
  TweenSlot* s = Resolve(index, gen);
  if (!s) return;
  // The end value was already worked out at the start, so the option would come too late.
  if (Started(*s)) {
    log::Warn("Tween: SetRelative after the tween started; ignored");
    return;
  }
  ColdOf(index).relative = relative;
}

void TweenManager::SetFrom(uint32_t index, uint32_t gen, TweenValueType type, const glm::vec4& v) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kIsSequence)) return;
  if (s->valueType != type) {
    log::Error("Tween: From() value of the wrong type for this tween; ignored");
    return;
  }
  s->from = v;
  ColdOf(index).hasFrom = true;
}

void TweenManager::SetCallback(uint32_t index, uint32_t gen, CallbackKind kind, TweenCallback fn) {
  TweenSlot* s = Resolve(index, gen);
  if (!s) return;
  TweenCallback* slot = CallbackOf(ExtrasOf(index), kind);
  // The old callback may be the one running right now.
  if (depth_ > 0 && *slot) replacedCallbacks_.push_back(std::move(*slot));
  *slot = std::move(fn);
  // The flag mirrors whether a function is stored, so passing an empty one switches the callback
  // off.
  SetFlag(*s, FlagOf(static_cast<int>(kind)), static_cast<bool>(*slot));
}

void TweenManager::Pause(uint32_t index, uint32_t gen) {
  TweenSlot* s = Resolve(index, gen);
  if (s && !(s->flags & kInSequence)) s->flags &= ~kPlaying;
}

void TweenManager::Play(uint32_t index, uint32_t gen) {
  TweenSlot* s = Resolve(index, gen);
  // A completed tween is left alone, since its head is at the end; Restart brings it back.
  if (s && !(s->flags & kInSequence) && !Completed(*s)) s->flags |= kPlaying;
}

void TweenManager::Restart(uint32_t index, uint32_t gen) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kInSequence)) return;
  {
    DepthGuard guard(depth_);
    s->flags |= kPlaying;
    ResetToStart(index);
  }
  Settle();
}

void TweenManager::Complete(uint32_t index, uint32_t gen) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kInSequence)) return;
  {
    DepthGuard guard(depth_);
    CompleteSlot(index);
  }
  Settle();
}

void TweenManager::Kill(uint32_t index, uint32_t gen, bool complete) {
  if (!Resolve(index, gen)) return;
  {
    DepthGuard guard(depth_);
    // A child is killed without being completed, as its position belongs to the sequence.
    if (complete && Valid(index, gen) && !(SlotOf(index).flags & kInSequence)) CompleteSlot(index);
    if (Valid(index, gen)) KillSlot(index, true);
  }
  Settle();
}

void TweenManager::Goto(uint32_t index, uint32_t gen, float position) {
  TweenSlot* s = Resolve(index, gen);
  if (!s || (s->flags & kInSequence)) return;
  {
    DepthGuard guard(depth_);
    // With delay 1, position 0.5 becomes target 1.5. A negative, NaN or infinite position goes to
    // the start.
    MoveTo(index, static_cast<double>(s->delay) + Sanitize(position));
  }
  Settle();
}

bool TweenManager::IsPlaying(uint32_t index, uint32_t gen) const {
  const TweenSlot* s = Resolve(index, gen);
  // True during the delay as well, and false for a child of a sequence, whose playing bit was
  // cleared when it was added.
  return s && (s->flags & kPlaying) && !Completed(*s);
}

bool TweenManager::IsComplete(uint32_t index, uint32_t gen) const {
  const TweenSlot* s = Resolve(index, gen);
  return s && Completed(*s);
}

float TweenManager::Elapsed(uint32_t index, uint32_t gen, bool includeLoops) const {
  const TweenSlot* s = Resolve(index, gen);
  if (!s) return 0.0f;
  double q = std::max(0.0, Pos(*s) - s->delay);
  // Duration 2 and 5 seconds played put the tween in loop 2, so 1 second remains.
  if (!includeLoops) q = std::max(0.0, q - static_cast<double>(s->duration) * s->loopIdx);
  return static_cast<float>(q);
}

float TweenManager::Duration(uint32_t index, uint32_t gen, bool includeLoops) const {
  const TweenSlot* s = Resolve(index, gen);
  if (!s) return 0.0f;
  if (!includeLoops) return s->duration;
  if (s->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(static_cast<double>(s->duration) * s->loops);
}

float TweenManager::Delay(uint32_t index, uint32_t gen) const {
  const TweenSlot* s = Resolve(index, gen);
  return s ? s->delay : 0.0f;
}

int TweenManager::CompletedLoops(uint32_t index, uint32_t gen) const {
  const TweenSlot* s = Resolve(index, gen);
  if (!s) return 0;
  // The loop index stays on the last loop when a tween completes: after three loops it is 2, so
  // the full count is returned instead.
  return Completed(*s) ? s->loops : s->loopIdx;
}

// ---- Sequences ----

namespace {
constexpr const char* kSequenceLocked =
    "Sequence: cannot change a sequence that has started or is nested; ignored";
}

void TweenManager::SequenceAdd(uint32_t seq, uint32_t seqGen, uint32_t child, uint32_t childGen,
                               int mode, float time) {
  TweenSlot* ss = Resolve(seq, seqGen);
  if (!ss || !(ss->flags & kIsSequence)) return;
  // Children may already be in motion after the start, and a parent has stored this sequence's
  // length, so the timeline is fixed in both cases.
  if (Started(*ss) || (ss->flags & kInSequence)) {
    log::Warn("Sequence: cannot add to a sequence that has started or is nested; ignored");
    return;
  }
  TweenSlot* cs = Resolve(child, childGen);
  if (!cs || child == seq) {
    log::Warn("Sequence: the tween to add is not active; ignored");
    return;
  }
  if (Started(*cs) || (cs->flags & kInSequence)) {
    log::Warn("Sequence: a tween that has started or is in a sequence cannot be added; ignored");
    return;
  }
  // An endless child would make the timeline infinitely long and leave no place to append to.
  if (cs->loops < 0) {
    log::Warn("Sequence: endless loops are not allowed inside a sequence; the tween plays once");
    cs->loops = 1;
  }
  cs->flags = static_cast<uint16_t>((cs->flags | kInSequence) & ~(kPlaying | kFresh));
  ColdOf(child).parent = seq;
  orderDirty_ = true;
  SequenceData& d = *ColdOf(seq).extras->seq;
  // Append goes to the end, Join to the start of the tween added last, and Insert to the given
  // time.
  const double at = mode == 0 ? d.length : mode == 1 ? d.lastInsert : Sanitize(time);
  const double length = FullDuration(*cs);
  if (!d.items.empty() && at < d.items.back().start) d.sorted = false;
  d.items.push_back({at, length, child, childGen, {}});
  d.lastInsert = at;
  // A 1 second tween joined by one of 0.5 leaves the length at 1, so the next append starts there.
  d.length = std::max(d.length, at + length);
  ss->duration = static_cast<float>(d.length);
}

void TweenManager::SequenceAddInterval(uint32_t seq, uint32_t seqGen, float seconds, bool prepend) {
  TweenSlot* ss = Resolve(seq, seqGen);
  if (!ss || !(ss->flags & kIsSequence)) return;
  if (Started(*ss) || (ss->flags & kInSequence)) {
    log::Warn(kSequenceLocked);
    return;
  }
  SequenceData& d = *ColdOf(seq).extras->seq;
  const double dt = Sanitize(seconds);
  if (prepend) {
    // An equal shift keeps the items sorted, and moving lastInsert along lets Join still line up
    // with the same tween.
    for (SequenceItem& it : d.items) it.start += dt;
    d.lastInsert += dt;
  }
  d.length += dt;
  ss->duration = static_cast<float>(d.length);
}

void TweenManager::SequenceAddCallback(uint32_t seq, uint32_t seqGen, TweenCallback fn, bool append,
                                       float time) {
  TweenSlot* ss = Resolve(seq, seqGen);
  if (!ss || !(ss->flags & kIsSequence) || !fn) return;
  if (Started(*ss) || (ss->flags & kInSequence)) {
    log::Warn(kSequenceLocked);
    return;
  }
  SequenceData& d = *ColdOf(seq).extras->seq;
  const double at = append ? d.length : Sanitize(time);
  if (!d.items.empty() && at < d.items.back().start) d.sorted = false;
  d.items.push_back({at, 0.0, kNone, 0, std::move(fn)});
  // A callback set beyond the last tween lengthens the timeline, or the head would never reach it.
  d.length = std::max(d.length, at);
  ss->duration = static_cast<float>(d.length);
}

}  // namespace engine
