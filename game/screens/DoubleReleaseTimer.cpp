/*
 * Drives a fill ring by polling. An activation starts ShowRoutine, which pops the content up,
 * copies the controller's time into the ring once a frame while the power-up is in use, and then
 * shrinks it away.
 */
#include "game/screens/DoubleReleaseTimer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/powerups/DoubleReleaseController.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {
namespace {

constexpr float kSmall = 0.3f;
constexpr float kPopDuration = 0.35f;
constexpr float kOvershoot = 2.5f;

DoubleReleaseController* Controller() {
  MainGameServices* services = MainGameServices::Instance();
  return services ? services->GetService<DoubleReleaseController>() : nullptr;
}

}  // namespace

void DoubleReleaseTimer::Start() {
  engine::Ref<DoubleReleaseTimer> self(this);
  if (powerUp)
    activate_ = powerUp->OnActivate.Subscribe(
        [self] {
          if (self) self->OnActivate();
        },
        this);
  if (content) content->SetActive(false);
}

void DoubleReleaseTimer::OnActivate() {
  if (!Controller()) return;
  // Two routines at once would both scale and hide the same content, so the old one is stopped
  // first.
  StopRoutine(show_);
  show_ = StartRoutine(ShowRoutine());
}

engine::Routine DoubleReleaseTimer::ShowRoutine() {
  engine::GameObject* shown = content.get();
  if (!shown) co_return;
  shown->SetActive(true);
  if (fillImg) fillImg->SetFillAmount(1.0f);
  shown->transform().SetLocalScale(glm::vec3(kSmall));
  // The pop runs to its end, 0.35 s, with the ring held full. IsBeingUsed is read only afterwards,
  // so even a shorter use shows the whole pop.
  engine::Tween grow = engine::Tweens::Scale(shown->transform(), 1.0f, kPopDuration)
                           .SetEase(engine::Ease::OutBack, kOvershoot);
  while (grow.IsActive()) co_await engine::NextFrame{};
  while (powerUp && powerUp->IsBeingUsed) {
    if (DoubleReleaseController* c = Controller(); c && fillImg)
      fillImg->SetFillAmount(c->NormalizedTime());
    co_await engine::NextFrame{};
  }
  // The content can be destroyed during the waits, so from here on it is read through its Ref
  // again and not through the pointer taken at the start.
  if (!content) co_return;
  engine::Tween shrink = engine::Tweens::Scale(content->transform(), kSmall, kPopDuration)
                             .SetEase(engine::Ease::InBack, kOvershoot);
  while (shrink.IsActive()) co_await engine::NextFrame{};
  if (content) content->SetActive(false);
}

}  // namespace game
