// A player at level 20 uses the play screen's power-ups by taps on the row:
// extra moves by charge, by coins and, out of both, by a video; the hint,
// the double release, the hand and last the vacuum, which ends the level, by
// their free charges.
#include <gtest/gtest.h>

#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/puzzle/powerups/PowerUpController.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using H = GameHarness;

int Charges(GameHarness& game, const char* key) {
  return game.Store().GetInt(key, 1);
}

TEST(PowerUpsScenario, EachButtonOfTheRowIsUsedByTapsAtLevel20) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 8; ++i)
    worms.push_back(H::StraightWorm({-7.0f + 2.0f * static_cast<float>(i), 1.0f, 0}, {0, 1, 0}));
  o.levels = std::vector{H::MakeLevel("Level_Power", worms)};
  o.prefs = {{"level_", 20}};
  GameHarness game(o);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  auto* coins = game::CoinManager::Instance();
  int hinted = 0, picked = 0;
  game::Worm* hintedWorm = nullptr;
  auto* hub = game::EventHub::Instance();
  auto s1 = hub->OnWormHinted.AddListener([&](game::Worm* w) {
    ++hinted;
    hintedWorm = w;
  });
  auto s2 = hub->OnWormPickedUp.AddListener([&](game::Worm*) { ++picked; });

  // Extra moves: the free charge, then 100 coins, then a video for two charges.
  const int moves = level->MovesLeft();
  ASSERT_TRUE(TapButton(game, "ExtraMovesButton"));
  game.RunSeconds(1.0);
  EXPECT_EQ(level->MovesLeft(), moves + 5);
  EXPECT_EQ(Charges(game, "powerup_ExtraMoves"), 0);
  ASSERT_TRUE(TapButton(game, "ExtraMovesButton"));
  game.RunSeconds(1.0);
  EXPECT_EQ(level->MovesLeft(), moves + 10);
  EXPECT_EQ(coins->CoinCount(), 100);
  coins->SetCoinCount(0);
  ASSERT_TRUE(TapButton(game, "ExtraMovesButton"));
  game.RunSeconds(2.5);
  EXPECT_EQ(Charges(game, "powerup_ExtraMoves"), 2);
  EXPECT_EQ(game.Calls().Last("ads", "showRewardedAd")->args["placement"], "extramoves_POWERUP_RV");

  // The hint lights a free worm and turns the view to it; a tap frees it.
  ASSERT_TRUE(TapButton(game, "HintButton"));
  game.RunSeconds(1.2);
  EXPECT_EQ(hinted, 1);
  EXPECT_EQ(Charges(game, "powerup_Hint"), 0);
  ASSERT_NE(hintedWorm, nullptr);
  ASSERT_TRUE(game.TapWorm(*hintedWorm));
  ASSERT_TRUE(game.RunUntil([&] { return hintedWorm->IsReleased(); }, 240));

  // The view came close to the hinted worm: the player zooms back out with the wheel.
  for (int i = 0; i < 30; ++i) {
    engine::InputModule::Push(engine::InputEvent::Wheel({0.0f, -5.0f}));
    game.RunFrames(1);
  }
  game.RunSeconds(1.0);

  // The double release: one free tap frees two worms.
  ASSERT_TRUE(TapButton(game, "DoubleReleaseButton"));
  game.RunFrames(2);
  const int before = level->CurrentWormCount();
  ASSERT_TRUE(game.TapAFreeWorm());
  game.RunSeconds(0.5);
  EXPECT_EQ(level->CurrentWormCount(), before - 2);

  // The hand takes the next tapped worm.
  ASSERT_TRUE(TapButton(game, "PickUpButton"));
  auto* hand = engine::FindObjectOfType<game::HandPowerUpController>();
  ASSERT_TRUE(game.RunUntil([&] { return hand->IsWaitingForTap(); }, 120));
  game.RunSeconds(0.3);
  const int movesNow = level->MovesLeft();
  ASSERT_TRUE(game.TapAFreeWorm());
  ASSERT_TRUE(game.RunUntil([&] { return picked == 1; }, 240));
  EXPECT_EQ(level->MovesLeft(), movesNow);
  EXPECT_EQ(Charges(game, "powerup_PickUp"), 0);

  EXPECT_EQ(level->CurrentWormCount(), before - 3);

  // The vacuum sucks up the four worms left, which completes the level for no move.
  const int movesBeforeVacuum = level->MovesLeft();
  ASSERT_TRUE(TapButton(game, "VacuumButton"));
  ASSERT_TRUE(game.RunUntilState(game::GameState::LevelCompleted, 900));
  EXPECT_EQ(level->CurrentWormCount(), 0);
  EXPECT_EQ(level->MovesLeft(), movesBeforeVacuum);
  EXPECT_EQ(Charges(game, "powerup_Vacuum"), 0);

  // Each use is reported with its bought count in the level: the second extra moves were bought
  // (the video only gave charges).
  std::vector<std::string> uses;
  for (const auto& r : game.Calls().Records())
    if (r.service == "analytics" && r.name == "design") {
      const std::string id = r.args["id"];
      if (id.find("_usage:") != std::string::npos) uses.push_back(id);
    }
  EXPECT_EQ(uses, (std::vector<std::string>{
                      "extramoves_usage:level_020:buy_000", "extramoves_usage:level_020:buy_001",
                      "hint_usage:level_020:buy_000", "doublerelease_usage:level_020:buy_000",
                      "pickup_usage:level_020:buy_000", "vacuum_usage:level_020:buy_000"}));
}

}  // namespace
}  // namespace gametest
