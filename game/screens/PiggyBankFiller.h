#pragma once
// Fills the piggy bank on each main-road win: half the complete screen's
// coin reward for the level, at least 1. Challenge levels add nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class Level;

class PiggyBankFiller : public engine::Component {
 public:
  PiggyBankFiller() = default;
  PiggyBankFiller(const PiggyBankFiller&) = delete;

  void OnEnable() override;
  void OnDisable() override;

  // What a win of `level` adds to the bank.
  static int CoinsFor(const Level& level);
  void OnLevelCompleted(Level* level);

 private:
  std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
