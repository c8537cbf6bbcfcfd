#pragma once
// Sets a worm mesh's clip range from the worm's head and tail whenever the
// worm moves: the whole body, a piece behind the head, or one after the tail.
#include "engine/core/Ref.h"
#include "game/puzzle/WormComponent.h"

namespace game {

class WormTube;

enum class ClipType : int { Full = 0, FromHead = 1, FromTail = 2 };

class WormClipper : public WormComponent {
 public:
  WormClipper() = default;
  WormClipper(const WormClipper& o)
      : WormComponent(o),
        clipType(o.clipType),
        endOffset(o.endOffset),
        startOffset(o.startOffset),
        mesh(o.mesh) {}

  ClipType clipType = ClipType::Full;
  float endOffset = 0.5f;
  float startOffset = 0.5f;
  engine::Ref<WormTube> mesh;

  void Load() override;
  void OnReset() override;
  void OnCloned(const engine::CloneMap& map) override;

  void FullClip();
  void HeadClip();
  void TailClip();

  double StartPct() const { return startPct_; }
  double EndPct() const { return endPct_; }

 private:
  void Apply();

  double startPct_ = 0.0;
  double endPct_ = 0.0;
  engine::Subscription onMoved_;
};

}  // namespace game
