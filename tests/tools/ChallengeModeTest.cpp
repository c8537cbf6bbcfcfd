/*
 * Applies the Color Box and Treasure Hunt modes to a small hand-built level and checks the
 * colours, kings and move limit that result. ApplyChallenge() changes the level in place;
 * CheckChallengeMode() must then accept it, or refuse it once a case has damaged it. Worm indices
 * carry meaning here: the even worms start blocked and the odd ones free, and the expected orders
 * follow from that. The last test compares the shipped stages with the game's settings instead.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/storage/Json.h"
#include "tests/support/TestSupport.h"
#include "tools/wormgen/ChallengeMode.h"
#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/LevelManifest.h"

using namespace wormgen;

namespace {

// Up is kept at a right angle to an axis-aligned forward: +x for a worm that points along y, +y
// for the others.
game::LevelFileWorm Worm(std::vector<glm::vec3> points, glm::vec3 forward) {
  game::LevelFileWorm w;
  w.points = std::move(points);
  w.forward = forward;
  w.up = forward.y == 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return w;
}

// Four chains of two along +x, one above the other: in each, worm 2k points
// into worm 2k + 1, which leaves freely. Four blocked worms, four free ones.
game::LevelFile Chains() {
  game::LevelFile level;
  level.name = "Chains";
  for (int k = 0; k < 4; ++k) {
    // Chains lie 3 apart and reach one cell up, so none enters another's lane: the chain at y 3
    // fills y 3 and 4, and the next starts at 6.
    const float y = 3.0f * static_cast<float>(k);
    level.worms.push_back(Worm({{0, y, 0}, {-1, y, 0}}, {1, 0, 0}));
    level.worms.push_back(Worm({{3, y, 0}, {3, y + 1, 0}}, {0, 0, 1}));
  }
  return level;
}

TEST(ChallengeModeTest, ColorBoxColoursPairUpInReleaseOrderAndPassTheCheck) {
  game::LevelFile level = Chains();
  std::string error;
  ASSERT_TRUE(ApplyChallenge(level, ChallengeKind::ColorBox, 0, &error)) << error;
  EXPECT_TRUE(level.isChallengeLevel);
  // Release order: the four free worms (1, 3, 5, 7), then the four they held.
  const GridReleaseReport r = CheckGridRelease(level);
  // Release positions pair up by i / 2: worms 1 and 3 share the first colour, 5 and 7 the second,
  // 0 and 2 the third, 4 and 6 the fourth. The modulo would start the palette over if there were
  // more pairs than colours.
  for (size_t i = 0; i < r.order.size(); ++i)
    EXPECT_EQ(level.worms[static_cast<size_t>(r.order[i])].forceColor,
              BoxColors()[(i / 2) % BoxColors().size()]);
  EXPECT_EQ(BoxesOf(level), (std::vector<std::string>{"blue", "red", "green", "purple"}));
  const LevelCheckOutcome o = CheckChallengeMode(level);
  EXPECT_TRUE(o.ok) << o.message;
}

TEST(ChallengeModeTest, TreasureHuntKingsAreBlockedAtStartWithinTheirLimit) {
  game::LevelFile level = Chains();
  std::string error;
  ASSERT_TRUE(ApplyChallenge(level, ChallengeKind::TreasureHunt, 2, &error)) << error;
  int kings = 0;
  for (size_t w = 0; w < level.worms.size(); ++w)
    if (level.worms[w].forceColor == KING_COLOR) {
      ++kings;
      EXPECT_EQ(w % 2, 0u) << "a king is a blocked worm";
    }
  EXPECT_EQ(kings, 3);
  // Three kings and the three worms in their way, plus the margin.
  EXPECT_EQ(level.maxMoveCount, 6 + 2);
  EXPECT_TRUE(CheckChallengeMode(level).ok);
}

TEST(ChallengeModeTest, TheModeCheckNamesWhatIsWrong) {
  struct Case {
    const char* name;
    std::function<void(game::LevelFile&)> damage;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a colour out of its pair",
       [](game::LevelFile& l) {
         // Worm 1 is overwritten right after the swap, so the first release pair, worms 1 and 3,
         // reads yellow and blue.
         std::swap(l.worms[1].forceColor, l.worms[0].forceColor);
         l.worms[1].forceColor = "yellow";
       },
       "pair up"},
      {"a free king",
       [](game::LevelFile& l) {
         // Worm 0 stops being a king as worm 1 becomes one. The count stays at three, which leaves
         // the free king as the only fault.
         l.worms[1].forceColor = KING_COLOR;
         l.worms[0].forceColor.reset();
       },
       "free at start"},
      {"a limit below the taps", [](game::LevelFile& l) { l.maxMoveCount = 5; }, "the limit is 5"},
      {"two kings", [](game::LevelFile& l) { l.worms[0].forceColor.reset(); }, "2 king worms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::LevelFile level = Chains();
    std::string error;
    const bool box = std::string(c.name) == "a colour out of its pair";
    ASSERT_TRUE(ApplyChallenge(level, box ? ChallengeKind::ColorBox : ChallengeKind::TreasureHunt,
                               2, &error));
    if (!box) {
      // Make worm 0 a king for the cases that move kings about.
      for (auto& w : level.worms) w.forceColor.reset();
      // The cases name worms 0 and 1, so the kings have to be fixed. The limit already set still
      // fits, because each blocked worm costs two taps: 3 x 2 + 2 = 8.
      level.worms[0].forceColor = level.worms[2].forceColor = level.worms[4].forceColor =
          KING_COLOR;
    }
    c.damage(level);
    const LevelCheckOutcome o = CheckChallengeMode(level);
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find(c.message), std::string::npos) << o.message;
  }
}

TEST(ChallengeModeTest, ALevelThatCannotCarryTheModeSaysWhy) {
  game::LevelFile odd = Chains();
  odd.worms.pop_back();
  odd.worms.pop_back();
  odd.worms.push_back(Worm({{0, 20, 0}, {-1, 20, 0}}, {0, 0, 1}));
  std::string error;
  EXPECT_FALSE(ApplyChallenge(odd, ChallengeKind::ColorBox, 0, &error));
  EXPECT_NE(error.find("even worm count"), std::string::npos) << error;
  game::LevelFile open = Chains();
  // With the even worms turned to +z, no head faces another worm. All eight are free, so none
  // qualifies as a king.
  for (size_t k = 0; k < open.worms.size(); k += 2) open.worms[k].forward = {0, 0, 1};
  EXPECT_FALSE(ApplyChallenge(open, ChallengeKind::TreasureHunt, 0, &error));
  EXPECT_NE(error.find("blocked at start"), std::string::npos) << error;
}

}  // namespace

// Every shipped challenge stage passes every check, its mode's too, and a
// Color Box stage asks for exactly the boxes its settings entry lists.
TEST(ChallengeModeTest, EveryShippedStagePassesItsChecksAndMatchesItsSettings) {
  const engine::Result<LevelManifest> manifest =
      LevelManifest::Load("assets/levels/challenges/manifest.json");
  ASSERT_TRUE(manifest) << manifest.error;
  const nlohmann::json settings =
      nlohmann::json::parse(testsupport::ReadFile("assets/settings/GameSettings.json"));
  std::map<std::string, nlohmann::json> entries;
  for (const nlohmann::json& e : settings.at("challengeLevelDatas"))
    entries[e.at("stages").at(0).get<std::string>()] = e;
  for (const ManifestLevel& entry : manifest.value.levels) {
    SCOPED_TRACE(entry.file);
    const engine::Result<game::LevelFile> level =
        game::LoadLevelFile("assets/levels/challenges/" + entry.file);
    ASSERT_TRUE(level) << level.error;
    EXPECT_TRUE(level.value.isChallengeLevel);
    for (const LevelCheck& c : DefaultLevelChecks()) EXPECT_TRUE(c.run(level.value).ok) << c.name;
    const LevelCheckOutcome mode = CheckChallengeMode(level.value);
    EXPECT_TRUE(mode.ok) << mode.message;
    // This has to come before the lookup below: operator[] would insert a null entry for an
    // unknown file.
    ASSERT_TRUE(entries.count(entry.file)) << "no settings entry plays it";
    const nlohmann::json& e = entries[entry.file];
    EXPECT_EQ(e.at("kind").get<std::string>(), entry.challenge);
    if (entry.challenge == "colorBox") {
      EXPECT_EQ(e.at("boxes").get<std::vector<std::string>>(), BoxesOf(level.value));
    }
  }
}
