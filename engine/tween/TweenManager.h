#pragma once
// Runs every tween of one Engine, in the tween stage of the frame
// (OnPostLateUpdate, before the interface lays out). Reach it through the
// Tweens façade; handles (Tween, Sequence) talk to it directly.
//
// Tweens live in chunks of flat slots that never move, so a callback may
// create or kill tweens (its own included) while the manager is updating:
// killed tweens are marked dead at once and their storage is released after
// the pass. A tween made during a frame is first updated in the next frame's
// tween stage. A tween whose owner has been destroyed is killed (OnKill runs)
// before it would touch its target again. When the engine goes, whatever is
// left is dropped without callbacks.
//
// Install it with the other modules at start-up; the façade adds one on first
// use otherwise, which must not happen from inside another module's stage.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Object;

class TweenManager : public EngineModule {
 public:
  TweenManager();
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  int Order() const override { return -100; }
  void OnAttach(Engine& engine) override;
  void OnPostLateUpdate() override;
  void OnDetach() override;

  // One tween stage: scaled tweens advance by `deltaTime`, real-time ones by
  // `unscaledDeltaTime`.
  void Update(float deltaTime, float unscaledDeltaTime);

  // Takes over the target's storage. `owner` may be null only when the
  // setter's target outlives every frame the tween can run in. `param` is the
  // shape parameter of punch and shake appliers.
  Tween Create(const detail::TweenTarget& target, const glm::vec4& end, float duration,
               const Object* owner, float param = 0.0f);
  Sequence CreateSequence(const Object* owner);

  // Tweens (sequences and tweens inside them included) bound to `owner`.
  int Kill(const Object* owner, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const Object* owner) const;
  // Live tweens and sequences, those inside sequences included.
  size_t ActiveCount() const { return live_; }

  // False once the manager has been destroyed; handles check before use.
  static bool IsLive(const TweenManager* manager);

  // Each shake its own pattern; counted per engine, so every run repeats the same patterns.
  uint32_t NextShakeSeed() { return nextShakeSeed_++; }

 private:
  template <class>
  friend class TweenHandle;
  friend class Tween;
  friend class Sequence;

  struct Extras;
  struct Cold;
  struct OrderEntry {
    detail::TweenSlot* slot;
    uint32_t index;
    uint32_t gen;
  };
  struct Chunk;

  // Handle operations, all no-ops on a stale handle.
  detail::TweenSlot* Resolve(uint32_t index, uint32_t gen);
  const detail::TweenSlot* Resolve(uint32_t index, uint32_t gen) const;
  Cold& ColdOf(uint32_t index) const;
  detail::TweenSlot& SlotOf(uint32_t index) const;
  Extras& ExtrasOf(uint32_t index);

  void SetDelay(uint32_t index, uint32_t gen, float seconds);
  void SetLoops(uint32_t index, uint32_t gen, int loops, LoopType type);
  void SetUnscaled(uint32_t index, uint32_t gen, bool unscaled);
  void SetAutoKill(uint32_t index, uint32_t gen, bool autoKill);
  void SetEase(uint32_t index, uint32_t gen, Ease ease, float overshoot);
  void SetEaseCurve(uint32_t index, uint32_t gen, const AnimationCurve& curve);
  void SetRelative(uint32_t index, uint32_t gen, bool relative);
  void SetFrom(uint32_t index, uint32_t gen, detail::TweenValueType type, const glm::vec4& v);
  enum class CallbackKind { Start, Update, StepComplete, Complete, Kill };
  void SetCallback(uint32_t index, uint32_t gen, CallbackKind kind, TweenCallback fn);

  void Pause(uint32_t index, uint32_t gen);
  void Play(uint32_t index, uint32_t gen);
  void Restart(uint32_t index, uint32_t gen);
  void Complete(uint32_t index, uint32_t gen);
  void Kill(uint32_t index, uint32_t gen, bool complete);
  void Goto(uint32_t index, uint32_t gen, float position);

  bool IsPlaying(uint32_t index, uint32_t gen) const;
  bool IsComplete(uint32_t index, uint32_t gen) const;
  float Elapsed(uint32_t index, uint32_t gen, bool includeLoops) const;
  float Duration(uint32_t index, uint32_t gen, bool includeLoops) const;
  float Delay(uint32_t index, uint32_t gen) const;
  int CompletedLoops(uint32_t index, uint32_t gen) const;

  // mode: 0 append, 1 join, 2 insert at `time`.
  void SequenceAdd(uint32_t seq, uint32_t seqGen, uint32_t child, uint32_t childGen, int mode,
                   float time);
  void SequenceAddInterval(uint32_t seq, uint32_t seqGen, float seconds, bool prepend);
  void SequenceAddCallback(uint32_t seq, uint32_t seqGen, TweenCallback fn, bool append,
                           float time);

  // Internals.
  uint32_t Allocate();
  uint32_t Begin(uint16_t flags, const Object* owner, float duration);
  uint64_t CurrentFrame() const;
  bool Valid(uint32_t index, uint32_t gen);
  void MoveTo(uint32_t index, double pos);
  void StartTween(uint32_t index);
  void DriveHead(uint32_t seq, double head);
  void Show(uint32_t index, double local);
  void Rewind(uint32_t seq);
  void ResetToStart(uint32_t index);
  void CompleteSlot(uint32_t index);
  void KillSlot(uint32_t index, bool fireOnKill);
  void Fire(uint32_t index, CallbackKind kind);
  static TweenCallback* CallbackOf(Extras& x, CallbackKind kind);
  float EaseAt(uint32_t index, float t) const;
  float EaseInRange(const detail::TweenSlot& s, uint32_t index, float t) const;
  void Settle();
  void ReleaseAll();

  Engine* engine_ = nullptr;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pendingFree_;
  std::vector<OrderEntry> order_;  // standalone tweens, in creation order
  std::vector<std::unique_ptr<Extras>> graveyard_;
  std::vector<detail::DeferredDelete> deferred_;
  std::vector<TweenCallback> replacedCallbacks_;
  size_t live_ = 0;
  uint32_t nextShakeSeed_ = 0x5eed;
  uint32_t used_ = 0;  // slot indices handed out so far
  uint64_t passes_ = 0;
  uint64_t checkedDeaths_ = ~uint64_t{0};  // object deaths when every owner was last seen alive
  int depth_ = 0;                          // > 0 while updating or inside a callback
  bool orderDirty_ = false;
};

}  // namespace engine
