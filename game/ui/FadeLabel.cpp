/*
 * Drives one pooled label through its rise and fade. Initialize builds a single paused tween over
 * t_, Fade credits, sets the text and restarts that tween, and the tween's end calls the pool
 * callback. Initialize therefore has to run before Fade.
 */
#include "game/ui/FadeLabel.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/FadeExtension.h"

namespace game {

// Leaves pool_, fadeTween_ and t_ at their defaults, so a clone needs its own Initialize.
FadeLabel::FadeLabel(const FadeLabel& o)
    : engine::Component(o),
      moveTf(o.moveTf),
      fadeDistance(o.fadeDistance),
      fadeDuration(o.fadeDuration),
      fadeEase(o.fadeEase) {}

void FadeLabel::OnCloned(const engine::CloneMap& map) {
  map.Remap(moveTf);
}

void FadeLabel::Initialize(std::function<void()> returnToPool) {
  pool_ = std::move(returnToPool);
  fadeTween_.Kill();
  t_ = 0.0f;
  // Auto-kill is off so that Fade can restart the same tween each time the label is reused.
  fadeTween_ = engine::Tweens::To(t_, 1.0f, fadeDuration, this)
                   .From(0.0f)
                   .SetEase(fadeEase)
                   .SetUpdate(true)
                   .SetAutoKill(false)
                   .OnUpdate([this] { FadeUpdate(t_); })
                   .OnComplete([this] { ReturnToPool(); });
  fadeTween_.Pause();
}

void FadeLabel::FadeUpdate(float t) {
  engine::GameObject* mover = moveTf.get();
  if (!mover) return;
  const float y = fadeDistance * t;
  if (engine::ui::RectTransform* rt = engine::ui::RectTransform::Of(*mover)) {
    rt->SetAnchoredPosition({0.0f, y});
  } else {
    mover->transform().SetLocalPosition({0.0f, y, 0.0f});
  }
}

void FadeLabel::Fade(int count) {
  Credit(count);
  if (engine::ui::Text* text = CountText()) text->SetText("+" + std::to_string(count));
  // Back to the base before the first tween update, so the last height does not show again.
  FadeUpdate(0.0f);
  fadeTween_.Restart();
  FadeExtension::ShowWithEase(&gameObject(), false, fadeDuration, fadeEase);
}

void FadeLabel::ReturnToPool() {
  if (pool_) pool_();
}

}  // namespace game
