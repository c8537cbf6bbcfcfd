/*
 * Places a button at the upper left that loads the meta scene through the GameManager. The
 * component sits on the button's own object, so Start shows or hides the whole button with one
 * call.
 */
#include "game/meta/islands/EnterIslandButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/ui/UIStyle.h"

namespace game {

void EnterIslandButton::Start() {
  gameObject().SetActive(!ABTestManager::PaintIslandTest.IsControlGroup());
}

void EnterIslandButton::OnButton() {
  if (GameManager* gm = GameManager::Instance()) gm->LoadMetaScene();
}

EnterIslandButton* EnterIslandButton::Build(engine::ui::RectTransform* parent) {
  engine::ui::Button* button =
      UIStyle::Button("EnterIslandButton", parent, {200.0f, 120.0f}, "Islands", UIStyle::kGo);
  UIStyle::Place(engine::ui::RectTransform::Of(button->gameObject()), {0.0f, 1.0f},
                 {150.0f, -420.0f});
  auto* enter = button->gameObject().AddComponent<EnterIslandButton>();
  engine::Ref<EnterIslandButton> ref(enter);
  // Holds a reference, not the raw pointer, so a click after the component is gone does nothing.
  button->onClick.AddListener([ref] {
    if (EnterIslandButton* e = ref.get()) e->OnButton();
  });
  return enter;
}

}  // namespace game
