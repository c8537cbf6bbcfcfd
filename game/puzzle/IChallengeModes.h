#pragma once
// The calls a worm makes into the challenge modes while it acts in a challenge
// level (Color Box boxes, the Playmate run's colours, the Treasure Hunt
// palette). The modes register one implementation; with none registered the
// worm acts as in a regular level and says so once in the log.
#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace game {

class Worm;

class IChallengeModes {
 public:
  virtual ~IChallengeModes() = default;
  // Color Box: may the freed worm go to a box (or the stock)? Only then does it leave.
  virtual bool CanGetWorm(Worm& worm) = 0;
  // Color Box: may the worm crawl at all?
  virtual bool CanMove(Worm& worm) = 0;
  // Color Box: the freed worm has arrived and flies into its box.
  virtual void WormReleased(Worm& worm) = 0;
  // Playmate: the worm's colour belongs to the current run.
  virtual bool IsWormInRun(Worm& worm) = 0;
  // Treasure Hunt: the palette of worms without a forced material.
  virtual const std::vector<std::shared_ptr<engine::Material>>& KingMaterials() = 0;

  // Null when no mode is registered.
  static IChallengeModes* Current();
  static void Set(IChallengeModes* modes);
};

}  // namespace game
