#include "game/economy/GemText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/GemManager.h"

namespace game {

void GemText::OnCloned(const engine::CloneMap& map) {
  map.Remap(textComp_);
}

void GemText::Start() {
  textComp_ = GetComponent<engine::ui::Text>();
  GemManager* gems = GemManager::Instance();
  if (!gems) {
    engine::log::Error("GemText: no gem wallet in the loaded scenes; \"{}\" shows nothing",
                       gameObject().name());
    return;
  }
  Own(gems->OnGemCountChange().Subscribe([this](int64_t change) { OnCoinCountChange(change); },
                                         this));
  OnCoinCountChange(0);
}

void GemText::OnCoinCountChange(int64_t) {
  GemManager* gems = GemManager::Instance();
  if (engine::ui::Text* text = textComp_.get(); text && gems)
    text->SetText(std::to_string(gems->GemCount()));
}

}  // namespace game
