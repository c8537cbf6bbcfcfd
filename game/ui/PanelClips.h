#pragma once
// The standard show and hide animations of a panel: it fades in while it
// grows from a little smaller with a slight overshoot, and fades out while
// it shrinks a touch. Both animate the panel's CanvasGroup (added when
// missing) and its scale, on real time.
#include <string>

#include "engine/tween/AnimationClip.h"

namespace engine {
class GameObject;
}

namespace game {

class UIPanelAnimation;

class PanelClips {
 public:
  static constexpr float SHOW_LENGTH = 0.28f;
  static constexpr float HIDE_LENGTH = 0.2f;

  static engine::AnimationClip Show(const std::string& name);
  static engine::AnimationClip Hide(const std::string& name);
  // Adds a UIPanelAnimation with the two clips ("<base>Show", "<base>Hide")
  // to `panel`, which starts hidden.
  static UIPanelAnimation* AddTo(engine::GameObject& panel, const std::string& base);
};

}  // namespace game
