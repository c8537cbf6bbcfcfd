#pragma once
// Shows and hides a panel by playing its show or hide clip, and tells the
// panel registry. Hide leaves the object active (the clip leaves it
// invisible); callers that want it off deactivate it after HideDuration.
// While hidden, a CanvasGroup on the panel lets pointers through, so an
// invisible panel never swallows taps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationClip.h"
#include "game/ui/IUIPanel.h"

namespace engine {
class ClipPlayer;
}

namespace game {

class AssetEvent;

class UIPanelAnimation : public engine::Component, public IUIPanel {
 public:
  // Found (or added) on the object when not set.
  engine::Ref<engine::ClipPlayer> animation;
  engine::AnimationClip showClip;
  engine::AnimationClip hideClip;
  // Settings-asset events; may be null. Not owned.
  AssetEvent* panelShowedEvent = nullptr;
  AssetEvent* panelHidedEvent = nullptr;

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;

  void Show() override;
  void Hide() override;
  float ShowDuration() const override { return showClip.Duration(); }
  float HideDuration() const override { return hideClip.Duration(); }
  bool IsShown() const { return isShown_; }

  // Called by events placed in the clips.
  void AnimationStarted();
  void AnimationEnded();

 private:
  engine::ClipPlayer* Player();
  void SetTakesInput(bool on);

  bool isShown_ = false;
};

}  // namespace game
