#pragma once
// Fades every graphic under an interface object together, by one level from
// 0 (transparent) to 1 (each at the alpha it had when the fader was made).
// Fades run on real time, so they go on while game time stands still. The
// object stays active at level 0.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
enum class Ease : uint8_t;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace game {

class UIFade : public engine::Component {
 public:
  UIFade() = default;
  // The recorded alphas belong to the original's graphics.
  UIFade(const UIFade&) = delete;

  // Gathers the graphics of the object and its children (inactive ones too).
  void Awake() override;

  // Stops a running fade (its callback never comes) and starts from the full
  // start level: smooth step, callback just before the end level is set.
  void Fade(bool fadeIn, float duration, std::function<void()> callBack);
  // The same with an ease and no callback.
  void FadeWithEase(bool fadeIn, float duration, engine::Ease ease);
  void SetAlpha(float alpha);

  size_t GraphicCount() const { return uiElements_.size(); }

 private:
  engine::Routine SmoothFade(float from, float to, float duration, std::function<void()> callBack);
  engine::Routine EasedFade(float from, float to, float duration, engine::Ease ease);

  // Each graphic with its alpha when the fader was made.
  std::vector<std::pair<engine::Ref<engine::ui::Graphic>, float>> uiElements_;
};

}  // namespace game
