/*
 * Holds the built-in tier table that Rank copies as its starting list.
 */
#include "game/leagues/RankDataSO.h"

namespace game {

// The position in the list is the tier index that Rank::FindRankDataSo computes, so reordering
// entries changes which ranks they cover. With three ranks each, the first entry covers ranks 1-3
// and the fourteenth 40-42.
const std::vector<RankDataSO>& RankDataSO::DefaultTiers() {
  static const std::vector<RankDataSO> tiers = {
      {"Hatchling", "RankTier0", {0.62f, 0.80f, 0.45f, 1.0f}},
      {"Nibbler", "RankTier1", {0.45f, 0.75f, 0.55f, 1.0f}},
      {"Burrower", "RankTier2", {0.70f, 0.55f, 0.35f, 1.0f}},
      {"Tunneler", "RankTier3", {0.80f, 0.60f, 0.30f, 1.0f}},
      {"Wriggler", "RankTier4", {0.95f, 0.65f, 0.35f, 1.0f}},
      {"Loamkeeper", "RankTier5", {0.55f, 0.45f, 0.85f, 1.0f}},
      {"Rootrunner", "RankTier6", {0.40f, 0.60f, 0.90f, 1.0f}},
      {"Mudslinger", "RankTier7", {0.60f, 0.40f, 0.30f, 1.0f}},
      {"Soil Sage", "RankTier8", {0.35f, 0.80f, 0.80f, 1.0f}},
      {"Cave Baron", "RankTier9", {0.75f, 0.75f, 0.80f, 1.0f}},
      {"Deep Delver", "RankTier10", {0.30f, 0.45f, 0.75f, 1.0f}},
      {"Coil Knight", "RankTier11", {0.85f, 0.35f, 0.40f, 1.0f}},
      {"Garden Lord", "RankTier12", {0.95f, 0.80f, 0.30f, 1.0f}},
      {"Worm Monarch", "RankTier13", {1.00f, 0.88f, 0.45f, 1.0f}},
  };
  return tiers;
}

}  // namespace game
