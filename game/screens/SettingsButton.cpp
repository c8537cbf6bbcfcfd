/*
 * Shows one of two button variants according to the test groups and forwards the press to the
 * settings panel. Awake registers the instance, and Start picks the variant and its place. The
 * colour follows the background only after GetBackgroundChangedEvent has been called, since
 * neither Awake nor Start subscribes.
 */
#include "game/screens/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/screens/SettingsUI.h"

namespace game {
namespace {

struct ButtonSlot {
  engine::Ref<SettingsButton> instance;
};

}  // namespace

SettingsButton* SettingsButton::Instance() {
  return GameContext::Current().Slot<ButtonSlot>().instance.get();
}

void SettingsButton::Awake() {
  // Each Awake overwrites the slot, so Instance returns the button that woke last.
  GameContext::Current().Slot<ButtonSlot>().instance = engine::Ref<SettingsButton>(this);
}

void SettingsButton::Start() {
  engine::GameObject* life = lifeVariant.get();
  // Outside the currency test's control group the life variant moves to the marker's world
  // position; without a marker it stays where it is.
  if (life && !ABTestManager::CurrencyTest.IsControlGroup())
    if (engine::GameObject* place = currencyTestPos.get())
      life->transform().SetPosition(place->transform().position());
  const bool lifeGroup = ABTestManager::LifeTest.IsControlGroup();
  // The two variants exclude each other: the life test's control group sees lifeVariant, the
  // others see noLifeVariant.
  if (life) life->SetActive(lifeGroup);
  if (engine::GameObject* noLife = noLifeVariant.get()) noLife->SetActive(!lifeGroup);
}

void SettingsButton::OnDestroy() {
  // The listener captures this, so the subscription has to end with the component.
  backgroundChanged_.Reset();
}

void SettingsButton::OnCloned(const engine::CloneMap& map) {
  map.Remap(lifeVariant);
  map.Remap(noLifeVariant);
  map.Remap(currencyTestPos);
}

void SettingsButton::OnButton() {
  if (SettingsUI* settings = SettingsUI::Instance())
    settings->Open();
  else
    engine::log::Error("Settings instance baihgui bn!!!");
}

void SettingsButton::SetVisible(bool visible) {
  gameObject().SetActive(visible);
}

void SettingsButton::GetBackgroundChangedEvent() {
  if (EventHub* hub = EventHub::Instance())
    backgroundChanged_ = hub->BackgroundChanged.AddListener(
        [this](bool white) { BackgroundChanged(white); }, 0, this);
}

void SettingsButton::BackgroundChanged(bool isWhite) {
  // Only the life variant is recoloured; noLifeVariant keeps its own colour.
  if (engine::GameObject* life = lifeVariant.get())
    if (auto* image = life->GetComponent<engine::ui::Image>())
      image->SetColor(isWhite ? lightColor : darkColor);
}

}  // namespace game
