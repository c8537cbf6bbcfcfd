/*
 * Queues the pop-up with the state manager, whose pass runs IntroRoutine. That fills in and opens
 * the panel, then checks isOpen_ each frame until OnCloseButton clears it, which ends the task.
 */
#include "game/screens/PowerUpIntroScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/IGameStateManager.h"
#include "game/puzzle/powerups/PowerUp.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void PowerUpIntroScreen::ShowIntro(PowerUp* powerUp, std::function<void()> onClose) {
  if (!powerUp) return;
  // Without a state manager the pop-up does not open and onClose is not called.
  if (IGameStateManager* loop = IGameStateManager::Find())
    loop->AddPauseTask(IntroRoutine(powerUp, std::move(onClose)), "PowerUpIntro");
}

engine::Routine PowerUpIntroScreen::IntroRoutine(PowerUp* powerUp, std::function<void()> onClose) {
  isOpen_ = true;
  if (content) content->SetActive(true);
  if (iconImg) iconImg->SetSprite(engine::ui::SpriteFactory::Default().Get(powerUp->Icon()));
  if (nameText) nameText->SetText(powerUp->Title());
  if (descriptionText) descriptionText->SetText(powerUp->Description());
  if (panelAnimation) panelAnimation->Show();
  while (isOpen_) co_await engine::NextFrame{};
  // Still inside the pause task, so the callback runs before play resumes.
  if (onClose) onClose();
}

void PowerUpIntroScreen::OnCloseButton() {
  isOpen_ = false;
  if (panelAnimation) panelAnimation->Hide();
  if (content) content->SetActive(false);
}

}  // namespace game
