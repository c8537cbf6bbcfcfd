// The painting meta as a player meets it from level 8: a special worm's every way out hands its
// balls to the jar and brings the jar's pending count back to 0, the paint routine after the
// level, and what a restart keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingGallery.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "game/meta/paintings/SpecialWorm.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/screens/MainGameLoop.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::PaintsJar;
using game::SpecialWorm;
using H = GameHarness;

// Two free worms pointing out, of 3 and 4 points: the special worm, asked for 4 balls, is the
// second; a third, blocked by it, keeps the level going.
game::LevelFile TwoWorms(const std::string& name) {
  return H::MakeLevel(
      name, {H::StraightWorm({-3, 0, 0}, {-1, 0, 0}, 3), H::StraightWorm({3, 0, 0}, {1, 0, 0}, 4),
             H::StraightWorm({0, 3, 0}, {0, 1, 0}, 3)});
}

HarnessOptions AtLevel(int level) {
  HarnessOptions o;
  o.levels =
      std::vector{TwoWorms("Level_Paint_A"), TwoWorms("Level_Paint_B"), TwoWorms("Level_Paint_C")};
  o.prefs = {{"level_", level}};
  return o;
}

SpecialWorm* TheSpecialWorm(GameHarness& game) {
  for (const auto& w : game.CurrentLevel()->Worms())
    if (w.get())
      if (auto* s = w->GetComponent<SpecialWorm>()) return s;
  return nullptr;
}

TEST(PaintingsScenario, NoSpecialWormBeforeLevel8) {
  GameHarness game(AtLevel(7));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(TheSpecialWorm(game), nullptr);
  EXPECT_EQ(PaintsJar::Instance()->SpecialWormCount(), 0);
}

TEST(PaintingsScenario, ATappedSpecialWormPopsHalfASecondAfterItStartsAndItsBallsFlyToTheJar) {
  GameHarness game(AtLevel(8));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  SpecialWorm* special = TheSpecialWorm(game);
  ASSERT_NE(special, nullptr);
  PaintsJar* jar = PaintsJar::Instance();
  EXPECT_EQ(special->Balls().size(), 4u);
  // Spaced along the body: the first a ball's half width (and 0.1) from the tail, the last as
  // far short of the head.
  const float s = 0.5f * special->ballScale + 0.1f;
  const std::vector<float>& at = special->BallDistances();
  ASSERT_EQ(at.size(), 4u);
  EXPECT_NEAR(at[0], s, 1e-4f);
  EXPECT_NEAR(at[3], special->worm->Length() - s, 1e-4f);
  EXPECT_LT(at[1], at[2]);
  EXPECT_EQ(jar->SpecialWormCount(), 1);
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), 0);  // handed over only at the pop
  ASSERT_TRUE(game.TapWorm(*special->worm));
  ASSERT_TRUE(game.RunUntil([&] { return special->IsPopStarted(); }, 60));
  const uint64_t start = engine::Time::frameCount();
  ASSERT_TRUE(game.RunUntil([&] { return special->IsPopped(); }, 120));
  EXPECT_NEAR((engine::Time::frameCount() - start) / 60.0, 0.5, 2.0 / 60.0);
  EXPECT_EQ(jar->SpecialWormCount(), 0);
  EXPECT_EQ(jar->MovingBallsCount(), 4);
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), 4);
  EXPECT_EQ(game.Store().GetInt("pj_ball_count"), 4);
  game.RunSeconds(2.0);
  EXPECT_EQ(jar->BallCount(), 4);
  EXPECT_EQ(game.Store().GetInt("8_sp_worm"), 1);
}

TEST(PaintingsScenario, LevelsEightToTwelvePlayedByTapsFillTheFirstPaintingAndPayIt) {
  HarnessOptions o = AtLevel(8);
  o.levels = std::vector<game::LevelFile>{};
  for (int i = 0; i < 6; ++i) o.levels->push_back(TwoWorms("Level_Paint_" + std::to_string(i)));
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  for (int level = 8; level <= 12; ++level) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_NE(TheSpecialWorm(game), nullptr);
    ASSERT_TRUE(game.PlayCurrentLevel());
    EXPECT_EQ(game.Store().GetInt(std::to_string(level) + "_sp_worm"), 1);
    EXPECT_EQ(PaintsJar::Instance()->SpecialWormCount(), 0);
    ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
    // Past level 10 the next level is started from the home screen.
    if (level >= 10) {
      ASSERT_TRUE(TapButton(game, "HomePlayButton"));
    }
  }
  // Five special worms of four balls: 20 balls, every one shot.
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), 20);
  EXPECT_EQ(game.Store().GetInt("pj_ball_count"), 0);
  // The first painting (11 elements) is finished and paid; the second has the other 9.
  EXPECT_EQ(game.Store().GetInt("Sunflower(Clone)_item_idx"), 11);
  EXPECT_EQ(game.Store().GetInt("Tulips(Clone)_item_idx"), 9);
  bool paid = false;
  for (const auto& r : game.Calls().Records())
    paid = paid || (r.name == "resource" &&
                    std::string(r.args.dump()).find("painting_000") != std::string::npos);
  EXPECT_TRUE(paid) << "the first painting's reward";
}

TEST(PaintingsScenario, BallsKilledInFlightAreTheJarsAfterARestart) {
  GameHarness game(AtLevel(8));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  SpecialWorm* special = TheSpecialWorm(game);
  ASSERT_NE(special, nullptr);
  ASSERT_TRUE(game.TapWorm(*special->worm));
  ASSERT_TRUE(game.RunUntil([&] { return special->IsPopped(); }, 120));
  game.RunFrames(10);
  ASSERT_GT(PaintsJar::Instance()->MovingBallsCount(), 0) << "still flying";
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  PaintsJar* jar = PaintsJar::Instance();
  ASSERT_NE(jar, nullptr);
  std::vector<int> numbers;
  for (const auto& b : jar->CurrentBalls())
    if (b.get()) numbers.push_back(b->BallIndex());
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), 4);
  EXPECT_EQ(game.Store().GetInt("pj_ball_count"), 4);
}

TEST(PaintingsScenario, TheGalleryShowsEveryCollectionAndAVideoAddsEightBalls) {
  HarnessOptions o = AtLevel(8);
  o.paintBalls = false;  // the painting screen is opened for viewing here, not for painting
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(TapButton(game, "GalleryButton"));
  game.RunFrames(10);
  game::ArtworkCanvas* art = game::ArtworkCanvas::Instance();
  ASSERT_NE(art, nullptr);
  ASSERT_TRUE(art->gallery->gameObject().activeInHierarchy());
  EXPECT_EQ(art->gallery->CollectionUIs().size(), 3u);
  ASSERT_TRUE(TapButton(game, "Slot"));
  game.RunFrames(10);
  ASSERT_TRUE(art->PaintingUI()->gameObject().activeInHierarchy());
  EXPECT_EQ(art->PaintingUI()->CurrentPaint()->name(), "Sunflower(Clone)");
  const int index = game.Store().GetInt("pj_ball_index");
  ASSERT_TRUE(TapButton(game, "ExtraBalls"));
  game.RunSeconds(3.0);
  EXPECT_EQ(game.Calls().Last("ads", "showRewardedAd")->args["placement"], "EXTRA_PAINTBALL_RV");
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), index + 8);
  EXPECT_EQ(PaintsJar::Instance()->BallCount(), 8);
}

TEST(PaintingsScenario, ABadRecipeTurnsThePaintingsOffAndTouchesNothingSaved) {
  HarnessOptions o = AtLevel(8);
  o.prefs["pj_ball_index"] = 10;
  o.prefs["pj_ball_count"] = 3;
  o.prefs["Sunflower(Clone)_item_idx"] = 5;
  o.editAssets = [](const std::filesystem::path& assets) {
    std::ofstream(assets / "paintings" / "tulips.json") << "{\"format\": 1, \"template\": ";
  };
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_FALSE(game::PaintingService::Instance()->IsAvailable());
  EXPECT_NE(game::PaintingService::Instance()->LoadError().find("tulips.json"), std::string::npos);
  EXPECT_EQ(TheSpecialWorm(game), nullptr);
  EXPECT_EQ(PaintsJar::Instance()->BallCount(), 0);
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(1.0);
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), 10);
  EXPECT_EQ(game.Store().GetInt("pj_ball_count"), 3);
  EXPECT_EQ(game.Store().GetInt("Sunflower(Clone)_item_idx"), 5);
  bool named = false;
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    named = named || line.find("tulips.json") != std::string::npos;
  EXPECT_TRUE(named) << "the log names the file";
}

TEST(PaintingsScenario, TheLastBallOfTheSequenceRidesAtMidBody) {
  HarnessOptions o = AtLevel(8);
  o.prefs["pj_ball_index"] = 140;  // one element left of the shipped 141
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_EQ(game::PaintingService::Instance()->TotalItemCount(), 141);
  SpecialWorm* special = TheSpecialWorm(game);
  ASSERT_NE(special, nullptr);
  ASSERT_EQ(special->BallDistances().size(), 1u);
  EXPECT_NEAR(special->BallDistances()[0], 0.5f * special->worm->Length(), 1e-4f);
}

// The ways a special worm leaves without being tapped, each ending with the jar's pending count
// back at 0 (and the paint routine, which waits for it, free to run).
enum class Exit { PickedUp, DisabledBeforeItsPop, BlockedAtCompletion, DestroyedWithItsLevel };

class SpecialWormExitTest : public ::testing::TestWithParam<Exit> {};

TEST_P(SpecialWormExitTest, EveryWayOutBringsThePendingCountBackToZero) {
  GameHarness game(AtLevel(9));
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  SpecialWorm* special = TheSpecialWorm(game);
  ASSERT_NE(special, nullptr);
  PaintsJar* jar = PaintsJar::Instance();
  ASSERT_EQ(jar->SpecialWormCount(), 1);
  game::Worm* worm = special->worm.get();
  int handedOver = 4;
  switch (GetParam()) {
    case Exit::PickedUp:
      game::EventHub::Instance()->OnWormPickedUp.InvokeEvent(worm);
      EXPECT_TRUE(special->IsPopped()) << "at once";
      break;
    case Exit::DisabledBeforeItsPop:
      // As a power-up that draws worms away does: the worm is switched off the usual way.
      worm->Disable(true);
      break;
    case Exit::BlockedAtCompletion:
      game.CurrentLevel()->CompleteLevel();
      game.RunSeconds(0.3);
      EXPECT_TRUE(special->IsPopStarted());
      EXPECT_FALSE(special->IsPopped()) << "it swells first";
      break;
    case Exit::DestroyedWithItsLevel:
      game.Loop()->RestartLevel();
      handedOver = 0;
      break;
  }
  game.RunSeconds(0.6);
  EXPECT_EQ(game.Store().GetInt("pj_ball_index"), handedOver);
  if (GetParam() != Exit::DestroyedWithItsLevel) {
    EXPECT_EQ(jar->SpecialWormCount(), 0);
    return;
  }
  // Its release was never reported, so the level played again offers one again; the count
  // holds that one alone.
  ASSERT_TRUE(game.RunUntilPlaying());
  SpecialWorm* again = TheSpecialWorm(game);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, special);
  EXPECT_EQ(jar->SpecialWormCount(), 1);
}

std::string ExitName(const ::testing::TestParamInfo<Exit>& exit) {
  static const char* const kNames[] = {"PickedUp", "DisabledBeforeItsPop", "BlockedAtCompletion",
                                       "DestroyedWithItsLevel"};
  return kNames[static_cast<int>(exit.param)];
}

INSTANTIATE_TEST_SUITE_P(Exits, SpecialWormExitTest,
                         ::testing::Values(Exit::PickedUp, Exit::DisabledBeforeItsPop,
                                           Exit::BlockedAtCompletion, Exit::DestroyedWithItsLevel),
                         ExitName);

}  // namespace
}  // namespace gametest
