/*
 * Puts the player's level into a label once, at Start, by swapping the digits already in its text.
 */
#include "game/frame/LevelText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/frame/GameManager.h"
#include "game/frame/StringUtils.h"

namespace game {

std::string LevelText::ChangeNumberInString(const std::string& text, int number) {
  // The pattern takes a whole run of digits, so "Level 10" at level 7 becomes "Level 7".
  return StringUtils::ReplacePattern(text, "\\d+", std::to_string(number));
}

void LevelText::Start() {
  if (auto* text = GetComponent<engine::ui::Text>())
    text->SetText(ChangeNumberInString(text->text(), GameManager::PlayerLevel()));
}

}  // namespace game
