#pragma once
// The game's A/B tests, declared once for the program; their values belong to
// the run (see ABTestBase). At start-up five tests take fixed variant
// values, "challenge" takes its remote value, two values become analytics
// custom dimensions, and every other test keeps its default, so its control
// group is in force.
#include <array>

#include "game/core/ABTestString.h"

namespace game {

class ABTestManager {
 public:
  ABTestManager() = delete;

  static void Initialize();
  static void UpdateValues();

  // Every test back on its default, as at the start of a run.
  static void ResetToDefaults();
  // The seventeen tests in declaration order.
  static std::array<ABTestString*, 17> All();

  static inline ABTestString WormHeadTest{"worm_head", "default_head"};
  static inline ABTestString MoveCountTest{"move_count", "control"};
  static inline ABTestString IslandMetaTest{"island_meta", "0"};
  static inline ABTestString LeagueTest{"league", "00"};
  static inline ABTestString MisclickTest{"misclick", "00"};
  static inline ABTestString LivesTest{"stars", "00"};
  static inline ABTestString PaintIslandTest{"paint-island", "00"};
  static inline ABTestString MoveCountHardTest{"move_count_hard", "control"};
  static inline ABTestString LifeTest{"life", "control"};
  static inline ABTestString MrecAdTest{"mrec_ad", "control"};
  static inline ABTestString HomeScreenTest{"new_home", "control"};
  static inline ABTestString RankTest{"rank_badge", "control"};
  static inline ABTestString ExtraMoveCoinTest{"extramovecoin", "control"};
  static inline ABTestString ChallengeTest{"challenge", "control"};
  static inline ABTestString CurrencyTest{"currency", "control"};
  // Key and value "null" are the four-letter text, not a missing value.
  static inline ABTestString ChallengePlayedTest{"null", "not_played"};
  static inline ABTestString CameraTest{"camera", "control"};
};

}  // namespace game
