/*
 * Ties a toggle to a stored 0/1 flag: binding or enabling paints the stored value on the toggle
 * without notifying, and a later change writes it back and copies it to the live league manager.
 */
#include "game/leagues/LeagueCheats.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Toggle.h"
#include "game/leagues/LeagueManager.h"

namespace game {

bool LeagueCheatToggle::IsOn(Flag f) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store && store->GetInt(KeyOf(f), 0) == 1;
}

void LeagueCheatToggle::Bind(engine::ui::Toggle* t) {
  toggle = t;
  OnEnable();
}

void LeagueCheatToggle::OnEnable() {
  engine::ui::Toggle* t = toggle.get();
  if (!t) return;
  t->SetIsOnWithoutNotify(IsOn(flag));
  // OnEnable runs from Bind as well as on activation, so this flag keeps a second listener from
  // being added.
  if (!listening_) {
    t->onValueChanged.AddListener([this](bool isOn) { OnToggleValueChanged(isOn); }, this);
    listening_ = true;
  }
}

void LeagueCheatToggle::OnToggleValueChanged(bool isOn) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) {
    store->SetInt(KeyOf(flag), isOn ? 1 : 0);
    store->Commit();
  }
  if (LeagueManager* m = LeagueManager::Instance())
    (flag == Flag::Ending ? m->testLeagueEnding : m->testLeaguePromotion) = isOn;
}

}  // namespace game
