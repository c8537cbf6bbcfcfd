#pragma once
// The player's rank as the layers below the ranks read it (the shop compares
// it with items' unlock ranks). Until the ranks are built it answers 0, a new
// player's rank; the ranks set the source for their run.
#include <functional>

namespace game {

class PlayerRankSource {
 public:
  PlayerRankSource() = delete;

  static int CurrentRank();
  // Empty: back to 0.
  static void Set(std::function<int()> source);
};

}  // namespace game
