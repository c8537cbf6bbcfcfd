/*
 * Shows the releases left while the power-up is in use. Start subscribes to the activation and to
 * the count; an activation starts ShowRoutine, which pops the content up, polls IsBeingUsed once a
 * frame and then shrinks the content away.
 */
#include "game/screens/DoubleReleaseCountText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/MainGameServices.h"
#include "game/puzzle/powerups/DoubleReleaseController.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {

void DoubleReleaseCountText::Start() {
  engine::Ref<DoubleReleaseCountText> self(this);
  if (powerUp)
    activate_ = powerUp->OnActivate.Subscribe(
        [self] {
          if (self) self->OnActivate();
        },
        this);
  MainGameServices* services = MainGameServices::Instance();
  // The text follows the count even while the content is hidden.
  if (auto* c = services ? services->GetService<DoubleReleaseController>() : nullptr)
    count_ = c->OnReleaseCountChanged.Subscribe(
        [self](int n) {
          if (self && self->textComp) self->textComp->SetText(std::to_string(n));
        },
        this);
  if (content) content->SetActive(false);
}

void DoubleReleaseCountText::OnActivate() {
  MainGameServices* services = MainGameServices::Instance();
  if (!services || !services->GetService<DoubleReleaseController>()) return;
  // A new activation ends the running routine first, so that the earlier one cannot hide the
  // content under the later one.
  StopRoutine(show_);
  show_ = StartRoutine(ShowRoutine());
}

engine::Routine DoubleReleaseCountText::ShowRoutine() {
  if (!content) co_return;
  content->SetActive(true);
  // It pops up without holding the wait back.
  content->transform().SetLocalScale(glm::vec3(0.3f));
  engine::Tweens::Scale(content->transform(), 1.0f, 0.35f).SetEase(engine::Ease::OutBack, 2.5f);
  // The routine is started from inside OnActivate, so a frame passes before the flag is read; a
  // flag set just after the event would otherwise be missed.
  co_await engine::NextFrame{};
  while (powerUp && powerUp->IsBeingUsed) co_await engine::NextFrame{};
  if (!content) co_return;
  engine::Tween shrink =
      engine::Tweens::Scale(content->transform(), 0.3f, 0.35f).SetEase(engine::Ease::InBack, 2.5f);
  while (shrink.IsActive()) co_await engine::NextFrame{};
  if (content) content->SetActive(false);
}

}  // namespace game
