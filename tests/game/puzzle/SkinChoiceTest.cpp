/*
 * Runs a table of cases through ChooseSkinName, which picks one skin name from a list of optional
 * entries, the equipped name and a challenge flag. Each row is independent, and its name is
 * printed when it fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/SkinChoice.h"

namespace {

struct SkinChoiceCase {
  const char* name;
  // A nullopt is a place without a skin. The fallback passes over it, so none, "Classic", none,
  // "Lava" with "Gone" equipped gives "Classic".
  std::vector<std::optional<std::string>> entries;
  const char* equipped;
  bool challenge;
  const char* chosen;
};

TEST(SkinChoice, TheLastMatchElseTheFirstRealEntryAndAlwaysTheFirstInAChallenge) {
  const std::optional<std::string> none;
  const SkinChoiceCase cases[] = {
      {"a match", {"Classic", "Lava", "Neon"}, "Lava", false, "Lava"},
      {"no match", {"Classic", "Lava"}, "Gone", false, "Classic"},
      {"nothing equipped", {"Classic", "Lava"}, "", false, "Classic"},
      {"duplicates: the last wins", {"Classic", "Lava", "Lava"}, "Lava", false, "Lava"},
      {"challenge level", {"Classic", "Lava"}, "Lava", true, "Classic"},
      {"case matters", {"Classic", "Lava"}, "lava", false, "Classic"},
      {"empty places are skipped", {none, "Classic", none, "Lava"}, "Gone", false, "Classic"},
      {"an empty place matches nothing", {none, "Classic"}, "", false, "Classic"},
      {"no real entry", {none, none}, "Lava", false, ""},
  };
  for (const SkinChoiceCase& c : cases)
    EXPECT_EQ(game::ChooseSkinName(c.entries, c.equipped, c.challenge), c.chosen) << c.name;
}

}  // namespace
