/*
 * Puts the player level into an authored text once, at start; later level changes do not reach it.
 */
#include "game/ui/LevelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StringUtils.h"

namespace game {

std::string LevelText::ChangeNumberInString(const std::string& text, int number) {
  // The pattern matches whole runs of digits, so "12" becomes one number, not two.
  return StringUtils::ReplacePattern(text, "\\d+", std::to_string(number));
}

void LevelText::Start() {
  if (auto* text = GetComponent<engine::ui::Text>())
    text->SetText(ChangeNumberInString(text->text(), GameManager::PlayerLevel()));
}

}  // namespace game
