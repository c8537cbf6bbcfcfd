#pragma once
// The full-screen pop-up that presents a newly unlocked cosmetic item: it
// fades in, shows the item's icon with a burst behind it, and fades out when
// tapped.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace game {

class ShopItemData;

class UnlockScreen : public Singleton<UnlockScreen> {
 public:
  float animationDuration = 1.0f;
  engine::Ref<engine::ui::Image> unlockedItemIcon;
  engine::Ref<engine::ui::Image> burstImg;
  engine::Ease burstImgEase = engine::Ease::OutBack;
  float backgroundFadeDuration = 0.3f;
  engine::Ref<engine::GameObject> mainContainer;
  // Taken from the own object when the screen is created.
  engine::Ref<engine::ui::CanvasGroup> graphicRaycaster;

  // The screen in code: a dim background, a burst, the icon and "Unlocked!",
  // tapped anywhere to close. Starts invisible and letting taps through.
  static UnlockScreen* Build(engine::ui::RectTransform* parent);

  void Awake() override;
  // Nothing for a missing item.
  void DoUnlockItem(ShopItemData* shopItemData);
  void OnClickedButton();
  bool IsRunning() const { return IsRoutineRunning(routine_); }

 private:
  engine::Routine DoUnlockItemAnimation();
  engine::Routine ScaleBurst(float to);

  engine::RoutineId routine_;
  engine::RoutineId burstRoutine_;
};

}  // namespace game
