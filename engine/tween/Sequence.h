#pragma once
// A timeline of tweens and callbacks played as one tween. The tweens in it
// are driven by the sequence (never updated on their own), start when the
// play head reaches them (reading their start values then), and die with it.
//
//   auto s = Tweens::NewSequence(&owner);
//   s.Append(Tweens::Move(t, a, 1)).Join(Tweens::Scale(t, 2.0f, 0.5f))
//    .AppendInterval(0.25f).Append(Tweens::Move(t, b, 1));
//
// Build the whole timeline before it first plays (the next tween stage);
// tweens must be configured before they are added.
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
 public:
  using TweenHandle::TweenHandle;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& Append(const Sequence& nested);
  // At the start of the last tween appended, joined or inserted.
  Sequence& Join(const Tween& tween);
  Sequence& Join(const Sequence& nested);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& Insert(float time, const Sequence& nested);
  Sequence& AppendInterval(float seconds);
  // Shifts everything already in the timeline later.
  Sequence& PrependInterval(float seconds);
  // Fires whenever the play head passes its time.
  Sequence& AppendCallback(TweenCallback fn);
  Sequence& InsertCallback(float time, TweenCallback fn);

 private:
  Sequence& Add(const TweenManager* manager, uint32_t index, uint32_t gen, int mode, float time);
};

}  // namespace engine
