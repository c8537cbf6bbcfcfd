// The home screen as a player from level 11 meets it, through taps on the
// screen: a won level leads home, the path advances and the progression bar
// pays a star; play starts the next level; the settings panel leaves a level
// for a life and switches sound and music; with no life left the home
// screen's play asks for one.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/economy/GemManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/DefaultHomeScreen.h"
#include "game/screens/SoundManager.h"
#include "game/ui/SettingToggle.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using H = GameHarness;

// Three free worms: won in three taps.
game::LevelFile ThreeFree(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 3; ++i) {
    const float y = -4.0f + 4.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

bool TapToggle(GameHarness& game, const char* name) {
  game.RunSeconds(0.35);
  engine::GameObject* object = engine::FindGameObject(name);
  auto* toggle = object ? object->GetComponent<game::SettingToggle>() : nullptr;
  if (!toggle || !object->activeInHierarchy()) return false;
  const bool before = toggle->IsOn();
  game.TapScreen(toggle->rectTransform()->screenRect().center());
  return toggle->IsOn() != before;
}

void ExpectNoGameErrors(GameHarness& game) {
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    if (!line.starts_with("TW-> ")) ADD_FAILURE() << line;
}

TEST(HomeScreenScenario, FromLevel11AWinLeadsHomeAStarPaysPlayGoesOnAndLeavingCostsALife) {
  HarnessOptions options;
  options.levels = {ThreeFree("Level_A"), ThreeFree("Level_B")};
  options.prefs = {{"level_", 11}, {"RANK_LEVEL_", 11}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 300));
  EXPECT_EQ(game::GameManager::PlayerLevel(), 12);
  auto* home = engine::FindObjectOfType<game::DefaultHomeScreen>();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(engine::FindGameObject("HomeLevelText")->GetComponent<engine::ui::Text>()->text(),
            "Level 12");

  // The advance, then the bar's step and its star's gems.
  const int64_t gems = game::GemManager::Instance()->GemCount();
  ASSERT_TRUE(game.RunUntil([&] { return home->IsPlayButtonGreen(); }, 600));
  EXPECT_EQ(game.Store().GetInt("RANK_LEVEL_", -1), 12);
  EXPECT_NEAR(game.Store().GetFloat("progressionbar_pct", -1.0f), 0.11115f, 1e-4f)
      << "a new player's first step, which reaches the first star";
  game.RunSeconds(2.0);
  EXPECT_EQ(game::GemManager::Instance()->GemCount(), gems + 24) << "the first star pays 24 gems";

  // Play: the next level; then leave it from the settings panel.
  ASSERT_TRUE(TapButton(game, "HomePlayButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(TapButton(game, "GameplaySettingsButton"));
  ASSERT_TRUE(TapToggle(game, "SoundToggle"));
  EXPECT_FALSE(game::SoundManager::IsSoundOn());
  ASSERT_TRUE(TapToggle(game, "MusicToggle"));
  EXPECT_FALSE(game::SoundManager::IsMusicOn());
  ASSERT_TRUE(TapToggle(game, "SoundToggle"));
  EXPECT_TRUE(game::SoundManager::IsSoundOn());
  ASSERT_TRUE(TapButton(game, "SettingsLeaveButton"));
  ASSERT_TRUE(TapButton(game, "LeaveConfirmButton"));
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 120));
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 4);
  EXPECT_EQ(game::GameManager::PlayerLevel(), 12) << "leaving is not winning";

  // The switches hold across a restart.
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_TRUE(game::SoundManager::IsSoundOn());
  EXPECT_FALSE(game::SoundManager::IsMusicOn());
  ExpectNoGameErrors(game);
}

TEST(HomeScreenScenario,
     WithNoLivesAboveLevel10ClosingTheBuyALifePopUpShowsHomeWhosePlayAsksForALife) {
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_Moves", levels::StayingPair())};
  options.prefs = {{"level_", 12}, {"RANK_LEVEL_", 12}, {"CurrentLives", 1}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "GiveUpButton"));
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 0);
  ASSERT_TRUE(game.RunUntil([] { return game::RefillLives::Instance()->IsOpen(); }, 300));
  ASSERT_TRUE(TapButton(game, "CloseButton"));
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 120)) << "not a level with no life";

  ASSERT_TRUE(TapButton(game, "HomePlayButton"));
  EXPECT_TRUE(game::RefillLives::Instance()->IsOpen()) << "play asks for a life";
  ASSERT_TRUE(TapButton(game, "CloseButton"));
  game.RunSeconds(1.0);
  EXPECT_EQ(game.State(), GameState::HomeScreen);
  ExpectNoGameErrors(game);
}

}  // namespace
}  // namespace gametest
