// The play aids as a new player meets them: the shipped levels 1 to 6 played
// by real taps through the tutorials, with the moves shown, the level-6
// pop-up and a bump highlight; and a level cleared by the picking hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/MoveCountUI.h"
#include "game/puzzle/PickableWorm.h"
#include "game/puzzle/SkinOutlineChanger.h"
#include "game/puzzle/Tutorials.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormPicker.h"
#include "game/ui/InfoPopUp.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;

template <class T>
T* Find() {
  auto all = engine::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

bool Shown(const engine::Component* c) {
  return c && c->gameObject().activeInHierarchy();
}

// A worm at rest whose way out is blocked, if the level has one.
game::Worm* ABlockedWorm(GameHarness& game) {
  const auto free = game.FreeWorms();
  for (const auto& ref : game.CurrentLevel()->Worms()) {
    game::Worm* w = ref.get();
    if (!w || w->IsReleased() || w->IsUnblocked() || w->IsMoving()) continue;
    if (std::find(free.begin(), free.end(), w) == free.end()) return w;
  }
  return nullptr;
}

TEST(PlayAidsScenario, TheFirstSixLevelsTeachAndCount) {
  HarnessOptions options;
  options.closeInfoPopUps = false;
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  bool sawBumpHighlight = false;
  for (int number = 1; number <= 6; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    if (number == 6) {
      // The pop-up explains the limit before play goes on.
      ASSERT_TRUE(game.RunUntil([&] { return game.OpenInfoPopUp() != nullptr; }, 3600));
      EXPECT_EQ(game.OpenInfoPopUp()->gameObject().name(), "MoveCountIntroPopUp");
      EXPECT_EQ(game.State(), GameState::Paused);
      ASSERT_TRUE(game.CloseInfoPopUp());
    }
    ASSERT_TRUE(game.RunUntilPlaying());
    game::Level* level = game.CurrentLevel();
    EXPECT_EQ(game::GameManager::PlayerLevel(), number);
    EXPECT_EQ(Shown(Find<game::WormClickTutorial>()), number == 1);
    EXPECT_EQ(Shown(Find<game::CameraRotateTutorial>()), number == 2);
    EXPECT_EQ(Shown(Find<game::PinchTutorial>()), number == 3);
    game::MoveCountUI* counter = Find<game::MoveCountUI>();
    ASSERT_NE(counter, nullptr);
    const std::string moves = std::to_string(level->MovesLeft()) + " moves";
    EXPECT_EQ(counter->textObj->text(), moves);
    if (number == 1) {
      game.RunSeconds(0.6);
      EXPECT_NE(Find<game::WormClickTutorial>()->PointedWorm(), nullptr) << "the hand points";
    }
    if (number == 2) game.Drag({200, 300}, {260, 300}, 6);  // as the hint asks
    // The last level's complete screen is still fading out.
    game.RunSeconds(1.0);
    game::Worm* blocked = sawBumpHighlight ? nullptr : ABlockedWorm(game);
    if (blocked) {
      auto* look = blocked->SkinContainer()->GetComponent<game::SkinOutlineChanger>();
      int bumps = 0;
      // The highlight's own listener came first, so it has started by now.
      engine::Subscription bumped = blocked->OnBump.Subscribe([&] {
        ++bumps;
        sawBumpHighlight = look->IsHighlighting() && look->outline->enabled();
      });
      ASSERT_TRUE(game.TapWorm(*blocked));
      ASSERT_TRUE(game.RunUntil([&] { return bumps > 0; }, 600)) << "a blocked worm bumps";
      EXPECT_TRUE(sawBumpHighlight) << "a bumping worm flashes";
      game.RunFrames(3);
      EXPECT_EQ(counter->textObj->text(), std::to_string(level->MovesLeft()) + " moves");
    }
    if (number == 6) {
      game.RunSeconds(1.0);
      EXPECT_TRUE(counter->gameObject().activeInHierarchy()) << "the pop-up flew into it";
    }
    ASSERT_TRUE(game.PlayCurrentLevel());
    EXPECT_EQ(counter->textObj->text(), std::to_string(level->MovesLeft()) + " moves");
    if (number < 6) {
      ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
    }
  }
  EXPECT_TRUE(sawBumpHighlight);
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    if (!line.starts_with("TW-> ")) ADD_FAILURE() << line;
}

TEST(PlayAidsScenario, TheHandPicksEveryWormToTheLevelsEnd) {
  HarnessOptions options;
  options.levels = {GameHarness::MakeLevel("Level_Pick", levels::StayingPair())};
  options.prefs = {{"level_", 7}};
  GameHarness game(options);
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  game::CameraController* cameras = game::CameraController::Instance();
  ASSERT_NE(cameras, nullptr);
  // The blocked worm first, then the one that blocked it.
  for (int index : {1, 0}) {
    SCOPED_TRACE(index);
    game::Worm* worm = level->GetWormAt(index);
    auto* hand =
        game::WormPickHand::Create(cameras->transform(), game::PlayAidsTuning::Shared().hand);
    engine::Ref<game::WormPickHand> alive(hand);
    hand->Activate();
    auto* pickable = worm->gameObject().AddComponent<game::PickableWorm>();
    pickable->Initialize(*worm);
    hand->PickWorm(pickable, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return worm->IsReleased(); }, 600));
    // It dangles from its middle under the hand.
    game.RunFrames(30);
    const glm::vec3 middle = pickable->PickUpPosition();
    const glm::vec3 tail =
        worm->transform().TransformPoint(worm->LocalSpline().EvaluatePosition(0.0f));
    EXPECT_LT(tail.y, middle.y) << "the ends hang below the hold";
    ASSERT_TRUE(game.RunUntil([&] { return !alive; }, 600)) << "carried out of view";
    EXPECT_FALSE(worm->gameObject().activeSelf());
  }
  EXPECT_EQ(level->MovedCount(), 0) << "picks cost no moves";
  ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 300));
  EXPECT_EQ(game::GameManager::PlayerLevel(), 8);
}

}  // namespace
}  // namespace gametest
