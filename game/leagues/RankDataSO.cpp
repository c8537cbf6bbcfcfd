#include "game/leagues/RankDataSO.h"

namespace game {

const std::vector<RankDataSO>& RankDataSO::DefaultTiers() {
  static const std::vector<RankDataSO> tiers = {
      {"Hatchling", "RankBadge", {0.62f, 0.80f, 0.45f, 1.0f}},
      {"Nibbler", "RankBadge", {0.45f, 0.75f, 0.55f, 1.0f}},
      {"Burrower", "RankBadge", {0.70f, 0.55f, 0.35f, 1.0f}},
      {"Tunneler", "RankBadge", {0.80f, 0.60f, 0.30f, 1.0f}},
      {"Wriggler", "RankBadge", {0.95f, 0.65f, 0.35f, 1.0f}},
      {"Loamkeeper", "RankBadge", {0.55f, 0.45f, 0.85f, 1.0f}},
      {"Rootrunner", "RankBadge", {0.40f, 0.60f, 0.90f, 1.0f}},
      {"Mudslinger", "RankBadge", {0.60f, 0.40f, 0.30f, 1.0f}},
      {"Soil Sage", "RankBadge", {0.35f, 0.80f, 0.80f, 1.0f}},
      {"Cave Baron", "RankBadge", {0.75f, 0.75f, 0.80f, 1.0f}},
      {"Deep Delver", "RankBadge", {0.30f, 0.45f, 0.75f, 1.0f}},
      {"Coil Knight", "RankBadge", {0.85f, 0.35f, 0.40f, 1.0f}},
      {"Garden Lord", "RankBadge", {0.95f, 0.80f, 0.30f, 1.0f}},
      {"Worm Monarch", "RankBadge", {1.00f, 0.88f, 0.45f, 1.0f}},
  };
  return tiers;
}

}  // namespace game
