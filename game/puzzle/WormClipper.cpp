/*
 * Keeps the clip range of a tube in step with its worm. Load turns the two offsets into curve
 * percentages and subscribes to OnMoved; each move then goes through Apply, which picks one range
 * rule by clipType.
 */
#include "game/puzzle/WormClipper.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormTube.h"

namespace game {

void WormClipper::OnReset() {
  WormComponent::OnReset();
  if (!mesh) mesh = GetComponent<WormTube>();
}

void WormClipper::OnCloned(const engine::CloneMap& map) {
  WormComponent::OnCloned(map);
  map.Remap(mesh);
}

void WormClipper::Load() {
  Worm* w = worm.get();
  if (!w) return;
  const engine::Spline& spline = w->LocalSpline();
  // The percentages are worked out here only, so a changed offset has no effect until Load runs
  // again.
  startPct_ = spline.PercentAtDistance(startOffset);
  endPct_ = spline.PercentAtDistance(endOffset);
  onMoved_ = w->OnMoved.Subscribe([this] { Apply(); }, this);
  Apply();
}

void WormClipper::Apply() {
  switch (clipType) {
    case ClipType::Full:
      FullClip();
      break;
    case ClipType::FromHead:
      HeadClip();
      break;
    case ClipType::FromTail:
      TailClip();
      break;
  }
}

void WormClipper::FullClip() {
  Worm* w = worm.get();
  WormTube* m = mesh.get();
  // endPct_ trims the tail and startPct_ the head: tail 0.2 and head 0.8 with both at 0.05 give
  // 0.25 to 0.75.
  if (w && m) m->SetClipRange(w->TailPercent() + endPct_, w->HeadPercent() - startPct_);
}

void WormClipper::HeadClip() {
  Worm* w = worm.get();
  WormTube* m = mesh.get();
  if (w && m) m->SetClipRange(w->HeadPercent() - endPct_, w->HeadPercent() - startPct_);
}

void WormClipper::TailClip() {
  Worm* w = worm.get();
  WormTube* m = mesh.get();
  if (w && m) m->SetClipRange(w->TailPercent() + startPct_, w->TailPercent() + endPct_);
}

}  // namespace game
