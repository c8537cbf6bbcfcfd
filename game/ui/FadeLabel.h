#pragma once
// A floating "+N" label of the coin and gem effects: it credits the amount at
// once, rises `fadeDistance` and fades out over `fadeDuration`, then goes
// back to the pool of the effect that made it. FadeCoin and FadeGem say
// which wallet is credited and which text shows the amount.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class FadeLabel : public engine::Component {
 public:
  // The element that rises; its base is its parent's anchor.
  engine::Ref<engine::GameObject> moveTf;
  float fadeDistance = 10.0f;
  float fadeDuration = 0.5f;
  engine::Ease fadeEase = engine::Ease::InOutQuad;

  FadeLabel() = default;
  // A copy shares nothing with its original's pool or tween.
  FadeLabel(const FadeLabel& o);
  void OnCloned(const engine::CloneMap& map) override;

  // Called once by the effect that made the label; `returnToPool` gives it back.
  void Initialize(std::function<void()> returnToPool);
  // Credits `count`, shows it and starts the rise and fade from the base.
  void Fade(int count);
  void FadeUpdate(float t);
  void ReturnToPool();

 protected:
  virtual void Credit(int count) = 0;
  virtual engine::ui::Text* CountText() const = 0;

 private:
  std::function<void()> pool_;
  engine::Tween fadeTween_;
  float t_ = 0.0f;
};

}  // namespace game
