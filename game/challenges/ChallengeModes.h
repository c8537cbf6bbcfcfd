#pragma once
// The one IChallengeModes of a run, registered the first time it is asked
// for: the worm's calls go to the Color Box mode while one is loaded (with
// none every tapped worm may move and leave), Playmate has no run yet, and the
// Treasure Hunt palette is the mode's. The failed screen's continues go
// through it to whichever mode is playing.
#include <functional>
#include <memory>
#include <vector>

#include "game/puzzle/IChallengeModes.h"

namespace game {

class ChallengeModes final : public IChallengeModes {
 public:
  // ---- filled by the modes while their level is loaded ----
  std::function<bool(Worm&)> canGetWorm;
  std::function<bool(Worm&)> canMove;
  std::function<void(Worm&)> wormReleased;
  std::function<void()> addStock;
  std::function<void(int)> addExtraMove;
  std::function<int()> keysCollected;
  std::vector<std::shared_ptr<engine::Material>> kingMats;

  bool CanGetWorm(Worm& worm) override { return canGetWorm ? canGetWorm(worm) : true; }
  bool CanMove(Worm& worm) override { return canMove ? canMove(worm) : true; }
  void WormReleased(Worm& worm) override {
    if (wormReleased) wormReleased(worm);
  }
  // The Playmate run is not in yet.
  bool IsWormInRun(Worm&) override { return false; }
  const std::vector<std::shared_ptr<engine::Material>>& KingMaterials() override {
    return kingMats;
  }

  void AddStock() {
    if (addStock) addStock();
  }
  void AddExtraMove(int moves) {
    if (addExtraMove) addExtraMove(moves);
  }
  int KeysCollected() const { return keysCollected ? keysCollected() : 0; }

  // This run's modes, registered as the worms' IChallengeModes.
  static ChallengeModes& Get();
};

}  // namespace game
