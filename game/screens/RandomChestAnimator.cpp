/*
 * Plays a two-step tween on a pair of images: the closed one grows, then it is swapped for the
 * open one, which shrinks to the scale the closed one started with. Each step is started by the
 * completion callback of the step before, and the caller's callback comes at the end of that
 * chain.
 */
#include "game/screens/RandomChestAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

void RandomChestAnimator::PlayChestAnimation(int /*rewardCount*/, std::function<void()> callBack) {
  engine::GameObject* closed = chestClosedImg.get();
  if (!closed) return;
  engine::log::Info("Playing chest animation...");
  closed->SetActive(true);
  if (chestOpenImg) chestOpenImg->SetActive(false);
  const glm::vec3 s = closed->transform().localScale();
  const glm::vec3 big = s + glm::vec3(0.2f);
  engine::Ref<RandomChestAnimator> self(this);
  engine::Tweens::Scale(closed->transform(), big, chestAnimationDuration)
      .SetEase(engine::Ease::OutQuad)
      .OnComplete([self, s, big, callBack = std::move(callBack)] {
        engine::log::Info("Chest animation complete.");
        if (!self) return;
        if (self->chestClosedImg) self->chestClosedImg->SetActive(false);
        engine::GameObject* open = self->chestOpenImg.get();
        // Without an open image the second tween is skipped, and the callback runs right after the
        // swelling.
        if (!open) {
          if (callBack) callBack();
          return;
        }
        open->SetActive(true);
        // The open image takes over at the scale the closed one reached, so the swap shows no
        // jump: from 1.0 both meet at 1.2, and the open one ends at 1.0.
        open->transform().SetLocalScale(big);
        engine::Tweens::Scale(open->transform(), s, self->chestAnimationDuration)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([callBack] {
              if (callBack) callBack();
            });
      });
}

}  // namespace game
