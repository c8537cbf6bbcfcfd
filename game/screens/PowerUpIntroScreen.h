#pragma once
// The pop-up that introduces a power-up the first time its button is
// unlocked: icon, name and description, shown as a pause task so that play
// waits while it is open.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PowerUp;
class UIPanelAnimation;

class PowerUpIntroScreen : public Singleton<PowerUpIntroScreen> {
 public:
  // Shown while open.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Text> nameText;
  engine::Ref<engine::ui::Text> descriptionText;
  engine::Ref<UIPanelAnimation> panelAnimation;

  void ShowIntro(PowerUp* powerUp, std::function<void()> onClose);
  void OnCloseButton();
  bool IsOpen() const { return isOpen_; }

 private:
  engine::Routine IntroRoutine(PowerUp* powerUp, std::function<void()> onClose);

  bool isOpen_ = false;
};

}  // namespace game
