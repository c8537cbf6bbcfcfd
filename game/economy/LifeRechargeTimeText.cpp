/*
 * Writes the time left until the next life into a text component about once a second, reading it
 * from the lives manager on each refresh.
 */
#include "game/economy/LifeRechargeTimeText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"

namespace game {

void LifeRechargeTimeText::Awake() {
  if (!textComp) textComp = GetComponent<engine::ui::Text>();
}

void LifeRechargeTimeText::OnCloned(const engine::CloneMap& map) {
  map.Remap(textComp);
}

void LifeRechargeTimeText::Update() {
  timer -= engine::Time::deltaTime();
  if (timer >= 0.0f) return;
  // Set, not added to, so a long frame causes one refresh and not several. The timer starts at 0,
  // so the text is filled on the first frame that takes time.
  timer = UPDATE_INTERVAL;
  LivesManager* manager = LivesManager::Instance();
  if (engine::ui::Text* text = textComp.get(); text && manager)
    text->SetText(LivesUI::FormatMinutesSeconds(manager->TimeUntilNextLife()));
}

}  // namespace game
