/*
 * Sells extra moves on the current level for coins. OnEnable writes the move count and price and
 * sets whether the button can be pressed; OnButton works the price out again, pays, grants the
 * moves and then raises the event. Both take the price from the level's own grant count, so
 * nothing about past purchases is stored here.
 */
#include "game/economy/ExtraMoveButton.h"

#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StringUtils.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"

namespace game {

int64_t ExtraMoveButton::PriceFor(int boughtCount) {
  if (boughtCount <= 0) return BasePrice;
  // 600 << n fits while n leaves room for the price's own bits.
  constexpr int kMaxShift = std::numeric_limits<int64_t>::digits - 10;  // 600 < 2^10
  // The limit is 63 - 10 = 53: 600 << 53 is about 5.4e18 and still fits, while one more doubling
  // would pass the largest value of about 9.2e18.
  if (boughtCount > kMaxShift) return std::numeric_limits<int64_t>::max();
  return BasePrice << boughtCount;
}

Level* ExtraMoveButton::CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

int64_t ExtraMoveButton::CurrentPrice() const {
  Level* level = CurrentLevel();
  return PriceFor(level ? level->ExtraMoveBoughtCount() : 0);
}

void ExtraMoveButton::Awake() {
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) b->onClick.AddListener([this] { OnButton(); }, this);
}

void ExtraMoveButton::OnCloned(const engine::CloneMap& map) {
  map.Remap(moveCountText);
  map.Remap(costText);
  map.Remap(button);
}

void ExtraMoveButton::OnEnable() {
  const int64_t price = CurrentPrice();
  // Only the digits of the label are replaced, so the words around the number stay as they were
  // laid out.
  if (moveCountText)
    moveCountText->SetText(
        StringUtils::ReplaceDigits(moveCountText->text(), std::to_string(CurrentMoveCount)));
  if (costText) costText->SetText(std::to_string(price));
  if (engine::ui::Button* b = button.get()) {
    // Undoes the disabling at the end of OnButton, so each new showing allows one press again.
    b->SetEnabled(true);
    CoinManager* coins = CoinManager::Instance();
    b->SetInteractable(coins && coins->CanPay(price));
  }
}

void ExtraMoveButton::OnButton() {
  // Disabled after a press until the screen shows it again: one purchase per press.
  if (button && !button->enabled()) return;
  Level* level = CurrentLevel();
  if (!level) {
    engine::log::Error("ExtraMoveButton: no level is being played; nothing is charged");
  } else if (CoinManager* coins = CoinManager::Instance();
             coins && coins->TryPay(PriceFor(level->ExtraMoveBoughtCount()),
                                    ResourceItemType::Extra, EXTRA_MOVE_RESOURCE_ID)) {
    // Reached only when TryPay succeeded; the moves are added before the event, so its listeners
    // find them already there.
    level->AddMoveCount(CurrentMoveCount);
    onBoughtExtraMove.Raise();
  }
  // Runs after a refused payment too.
  if (engine::ui::Button* b = button.get()) b->SetEnabled(false);
}

}  // namespace game
