// A player from level 12 in the challenge variant: the home screen's button
// opens the menu; a Time Rush is lost, continued, lost again, retried and won
// with its reward doubled by an ad; a Treasure Hunt and a Color Box are
// played out; a won level fills the lucky wheel, which opens and spins. Two
// runs with one seed leave the same trace.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelCompletedStateController.h"
#include "game/challenges/ChallengeLevelFailedStateController.h"
#include "game/challenges/LuckyWheel.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;

template <class T>
T* Screen() {
  for (const auto& c : game::MainGameLoop::Instance()->stateControllers)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

std::shared_ptr<game::ChallengeAsset> Find(game::ChallengeLevelType kind, int number) {
  for (const auto& c : game::ChallengeCatalog::Shared().Challenges())
    if (c->Kind() == kind && c->challengeNumber == number) return c;
  return nullptr;
}

class Scenario {
 public:
  explicit Scenario(uint64_t seed) {
    HarnessOptions o;
    o.prefs = {{"level_", 12}, {"CurrentLevelCount", 4}};
    o.services.analytics.remote = {{"challenge", "on"}};
    o.seed = seed;
    game_.emplace(o);
  }
  GameHarness& game() { return *game_; }
  std::vector<std::string> trace;

  void Note(const std::string& what) {
    trace.push_back(fmt::format(
        "{} @{} coins={} wheel={}", what, game::GameStateName(game().State()),
        game::CoinManager::Instance()->Count(), game::LuckyWheel::Instance()->CurrentLevelCount()));
  }
  bool CloseIntro() {
    game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
    if (!game().RunUntil([&] { return intro->IsTouchable(); }, 120)) return false;
    intro->Close();
    return game().RunUntil([&] { return !intro->IsShown(); }, 120);
  }
  bool Start(game::ChallengeLevelType kind, int number) {
    auto c = Find(kind, number);
    if (!c) return false;
    game::ChallengeLevel::Instance()->PlayChallenge(c);
    if (!game().RunUntilPlaying()) return false;
    Note(fmt::format("start {} {}", c->Name(), number));
    return CloseIntro();
  }
  // Taps free worms until the challenge is won or lost.
  GameState PlayOut(int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
      const GameState s = game().State();
      if (s == GameState::ChallengeLevelFailed || s == GameState::ChallengeLevelCompleted) return s;
      game::Level* level = game().CurrentLevel();
      if (s == GameState::Playing && f % 15 == 0 && level &&
          level->Status() == game::LoadStatus::Loaded)
        game().TapAFreeWorm();
      game().RunFrames(1);
    }
    return game().State();
  }
  // The ad's answer comes after its 1.5 s.
  bool Continue() {
    Screen<game::ChallengeLevelFailedStateController>()->OnRetryButton();
    return game().RunUntilState(GameState::Playing, 300);
  }

 private:
  std::optional<GameHarness> game_;
};

std::vector<std::string> PlayScenario(uint64_t seed) {
  Scenario s(seed);
  GameHarness& game = s.game();
  EXPECT_TRUE(game.ok()) << game.BootError();
  EXPECT_TRUE(game.RunUntilPlaying());
  game.Loop()->ChangeState(GameState::HomeScreen);
  EXPECT_TRUE(TapButton(game, "ChallengeButton"));
  game.RunFrames(2);
  EXPECT_TRUE(game::ChallengeLevel::Instance()->IsOpen()) << "the side button opens the menu";
  s.Note("menu");

  // Time Rush: time up, a continue, time up again, the retry, then a win.
  EXPECT_TRUE(s.Start(game::ChallengeLevelType::Time, 1));
  EXPECT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 70 * 60));
  s.Note("time up");
  EXPECT_TRUE(s.Continue());
  EXPECT_TRUE(s.CloseIntro());
  EXPECT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 20 * 60));
  s.Note("time up again");
  EXPECT_TRUE(s.Continue()) << "the retry";
  EXPECT_TRUE(s.CloseIntro());
  EXPECT_EQ(s.PlayOut(60 * 60), GameState::ChallengeLevelCompleted);
  s.Note("time rush won");
  auto* done = Screen<game::ChallengeLevelCompletedStateController>();
  done->OnAdButton();
  EXPECT_TRUE(game.RunUntilState(GameState::HomeScreen, 600));
  game.RunSeconds(3.0);
  s.Note("doubled");

  // Treasure Hunt and Color Box, played out; a loss takes its continue once.
  for (auto kind : {game::ChallengeLevelType::KingWorm, game::ChallengeLevelType::ColorBox}) {
    EXPECT_TRUE(s.Start(kind, 1));
    GameState end = s.PlayOut(120 * 60);
    s.Note("played out");
    if (end == GameState::ChallengeLevelFailed) {
      EXPECT_TRUE(s.Continue());
      EXPECT_TRUE(s.CloseIntro());
      end = s.PlayOut(120 * 60);
      s.Note("after the continue");
    }
    if (end == GameState::ChallengeLevelFailed) {
      Screen<game::ChallengeLevelFailedStateController>()->OnGiveUpButton();
    } else {
      EXPECT_EQ(end, GameState::ChallengeLevelCompleted);
      Screen<game::ChallengeLevelCompletedStateController>()->OnNextButton();
    }
    EXPECT_TRUE(game.RunUntilState(GameState::HomeScreen, 600));
    game.RunSeconds(2.0);
    s.Note("home");
  }

  // A Treasure Hunt lost: the moves go on a blocked worm that is no king.
  EXPECT_TRUE(s.Start(game::ChallengeLevelType::KingWorm, 2));
  std::vector<game::Worm*> blocked;
  const std::vector<game::Worm*> free = game.FreeWorms();
  for (const auto& ref : game.CurrentLevel()->Worms())
    if (game::Worm* w = ref.get(); w && std::find(free.begin(), free.end(), w) == free.end() &&
                                   !w->HasTag(game::WormTags::KingWorm) &&
                                   !w->HasTag(game::WormTags::KingShortWorm))
      blocked.push_back(w);
  EXPECT_FALSE(blocked.empty());
  for (int i = 0; i < 40 && game.State() == GameState::Playing; ++i) {
    // The first of them that shows on screen takes the tap.
    for (game::Worm* w : blocked) {
      game.RunUntil([&] { return !w->IsMoving(); }, 600);
      if (game.TapWorm(*w)) break;
    }
    game.RunFrames(3);
  }
  EXPECT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 300));
  s.Note("out of moves");
  Screen<game::ChallengeLevelFailedStateController>()->OnGiveUpButton();
  EXPECT_TRUE(game.RunUntilState(GameState::HomeScreen, 600));
  EXPECT_TRUE(Find(game::ChallengeLevelType::KingWorm, 2)->IsFailed());

  // A regular win fills the wheel; its side button opens it, and it spins.
  game::ChallengeLevel::Instance()->Close();
  EXPECT_TRUE(TapButton(game, "HomePlayButton"));
  EXPECT_TRUE(game.RunUntilPlaying());
  EXPECT_FALSE(game.CurrentLevel()->IsChallengeLevel()) << "home's play leaves the challenges";
  EXPECT_TRUE(game.PlayCurrentLevel());
  s.Note("regular win");
  game.Loop()->ChangeState(GameState::HomeScreen);
  EXPECT_TRUE(TapButton(game, "LuckyWheelButton"));
  game.RunFrames(2);
  game::LuckyWheel* wheel = game::LuckyWheel::Instance();
  EXPECT_TRUE(wheel->IsOpen());
  EXPECT_TRUE(wheel->CanSpin());
  int claimed = -1;
  auto sub = wheel->OnRewardClaimed.Subscribe([&](int segment) { claimed = segment; });
  wheel->OnSpinButton();
  game.RunSeconds(2.0);
  EXPECT_GE(claimed, 0);
  s.Note(fmt::format("spun {}", claimed));
  for (game::GameState st : game.StateTrace())
    s.trace.push_back(std::string(game::GameStateName(st)));
  return s.trace;
}

TEST(ChallengeScenario, TheMenuTheThreeModesAndTheWheelReplayWithOneSeed) {
  const std::vector<std::string> first = PlayScenario(2026);
  const std::vector<std::string> second = PlayScenario(2026);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace gametest
