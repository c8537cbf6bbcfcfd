/*
 * Binds a text to a balance source: Show stores the reader, subscribes to the change event and
 * draws once, and Refresh redraws on each change.
 */
#include "game/economy/CurrencyText.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyText::OnCloned(const engine::CloneMap& map) {
  map.Remap(textComp_);
}

void CurrencyText::Show(engine::Event<int64_t>* changes, Balance balance, const char* owner,
                        const char* currency) {
  textComp_ = GetComponent<engine::ui::Text>();
  balance_ = std::move(balance);
  if (!changes) {
    engine::log::Error("{}: no {} wallet in the loaded scenes; \"{}\" shows nothing", owner,
                       currency, gameObject().name());
    return;
  }
  // The signed change is ignored: Refresh reads the whole balance again, so the text cannot drift
  // from the wallet by adding up changes.
  Own(changes->Subscribe([this](int64_t) { Refresh(); }, this));
  Refresh();
}

void CurrencyText::Refresh() {
  if (engine::ui::Text* text = textComp_.get()) {
    if (const std::optional<int64_t> balance = balance_ ? balance_() : std::nullopt)
      text->SetText(std::to_string(*balance));
  }
}

}  // namespace game
