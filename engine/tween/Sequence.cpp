/*
 * Forwards timeline building to the TweenManager, which holds the items and their times. The tween
 * and nested-sequence overloads unpack the handle and meet in Add; intervals and callbacks go
 * straight to the manager. Each call returns the sequence, so a chain keeps going when a call was
 * ignored.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// SequenceAdd receives these as a plain int and compares it with 0 and 1, so the values must stay
// in step with it.
enum AddMode { kAppend = 0, kJoin = 1, kInsert = 2 };
}

Sequence& Sequence::Add(const TweenManager* manager, uint32_t index, uint32_t gen, int mode,
                        float time) {
  auto* m = Live();
  if (!m) return *this;
  // A slot index means something only in its own manager's table. A default-made handle has a null
  // manager and is turned away here too.
  if (manager != m) {
    log::Warn("Sequence: the tween to add belongs to another engine; ignored");
    return *this;
  }
  m->SequenceAdd(index_, gen_, index, gen, mode, time);
  return *this;
}

Sequence& Sequence::Append(const Tween& t) {
  return Add(t.manager(), t.index(), t.generation(), kAppend, 0);
}
Sequence& Sequence::Append(const Sequence& s) {
  return Add(s.manager(), s.index(), s.generation(), kAppend, 0);
}
Sequence& Sequence::Join(const Tween& t) {
  return Add(t.manager(), t.index(), t.generation(), kJoin, 0);
}
Sequence& Sequence::Join(const Sequence& s) {
  return Add(s.manager(), s.index(), s.generation(), kJoin, 0);
}
Sequence& Sequence::Insert(float time, const Tween& t) {
  return Add(t.manager(), t.index(), t.generation(), kInsert, time);
}
Sequence& Sequence::Insert(float time, const Sequence& s) {
  return Add(s.manager(), s.index(), s.generation(), kInsert, time);
}

Sequence& Sequence::AppendInterval(float seconds) {
  // The last argument picks the side: false lengthens the end, true shifts the existing items.
  if (auto* m = Live()) m->SequenceAddInterval(index_, gen_, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* m = Live()) m->SequenceAddInterval(index_, gen_, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback fn) {
  // With true the manager places the callback at the current end and ignores the time passed.
  if (auto* m = Live()) m->SequenceAddCallback(index_, gen_, std::move(fn), true, 0.0f);
  return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback fn) {
  if (auto* m = Live()) m->SequenceAddCallback(index_, gen_, std::move(fn), false, time);
  return *this;
}

}  // namespace engine
