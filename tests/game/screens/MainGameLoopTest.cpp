/*
 * Runs the real MainGameLoop in a small "Main" scene whose controllers and listeners do nothing
 * but write their calls into one shared trace. State publications and pause tasks write into the
 * same trace, so a test can compare the whole order of events with a single expected list. Build()
 * registers and loads the scene and runs one frame; the loop's own first change to LevelLoading
 * follows one frame later. Tests then request changes or add pause tasks, run a number of frames,
 * and check the trace, the loop's log lines and its current controller. Most of them clear the
 * trace first, so that only the events they caused are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameStateController.h"
#include "game/core/IGameStateControllerListener.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

using Trace = std::vector<std::string>;

// Writes through the trace pointer without a check, so label and trace have to be set before the
// loop initializes its controllers.
class TestController : public GameStateController {
 public:
  GameState state = GameState::Playing;
  std::string label;
  Trace* trace = nullptr;
  // Runs inside Enter(), after the call has been recorded. Tests use it to call back into the loop
  // while a change is still under way.
  std::function<void()> whenEntered;

  GameState State() const override { return state; }
  void Enter() override {
    trace->push_back(label + " Enter");
    if (whenEntered) whenEntered();
  }
  void Exit() override { trace->push_back(label + " Exit"); }
  void Disable() override { trace->push_back(label + " Disable"); }

 protected:
  void InitializeSpecific() override { trace->push_back(label + " InitializeSpecific"); }
};

// A component, so that it can sit on an object below a controller, where the loop's controller
// collects its listeners.
class TestListener : public engine::Component, public IGameStateControllerListener {
 public:
  std::string label;
  Trace* trace = nullptr;
  void OnGameStateInitialize(GameStateController*) override { trace->push_back(label + " init"); }
  void OnEnterGameState(GameStateController*) override { trace->push_back(label + " enter"); }
  void OnExitGameState(GameStateController*) override { trace->push_back(label + " exit"); }
};

// The body does not run when the task is created but when the loop gets to it, so "start" marks
// the real beginning. The name is taken by value and lives in the coroutine, while the trace has
// to outlive it. With 2 frames the task suspends twice before "end".
engine::Routine Task(Trace* trace, std::string name, int frames) {
  trace->push_back(name + " start");
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
  trace->push_back(name + " end");
}

// "Main" with a level-load controller, a gameplay controller and whatever a
// test adds, each with a listener below it.
class MainGameLoopTest : public gametest::FrameTest {
 protected:
  struct ControllerDef {
    std::string label;
    GameState state;
  };

  // The order of defs matters: it is the order of initialization, of the lookup for a state, and
  // of the indices into controllers.
  void Build(std::vector<ControllerDef> defs) {
    // The builder runs when the scene is loaded, so it holds its own copy of defs.
    engine.scenes().Register("Main", 2, [this, defs](engine::Scene& s) {
      engine::GameObject* root = s.CreateObject("MainGameLoop");
      loop = root->AddComponent<MainGameLoop>();
      for (const ControllerDef& def : defs) {
        engine::GameObject* go = engine::GameObject::Create(def.label, &root->transform());
        auto* c = go->AddComponent<TestController>();
        c->state = def.state;
        c->label = def.label;
        c->trace = &trace;
        // The label is copied into the callback, since these run long after the loop over defs has
        // ended.
        c->onEnter.push_back([this, l = def.label] { trace.push_back(l + " onEnter"); });
        c->onExit.push_back([this, l = def.label] { trace.push_back(l + " onExit"); });
        auto* listener = engine::GameObject::Create(def.label + "Listener", &go->transform())
                             ->AddComponent<TestListener>();
        listener->label = def.label + "Listener";
        listener->trace = &trace;
        loop->stateControllers.emplace_back(c);
        controllers.push_back(c);
      }
    });
    // Subscribed before the scene loads, so the very first publication is recorded too. The
    // subscription is held in a member for the length of the test.
    publications = GameManager::OnGameStateChange().Subscribe(
        [this](GameState s) { trace.push_back("publish " + std::string(GameStateName(s))); });
    engine.scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
    // This frame brings the scene up and initializes the controllers. The machine is still in
    // Starting afterwards.
    Frames(1);
  }
  // Tests index controllers in this order: 0 is LL, 1 is GP, 2 is LC, 3 is HS.
  void BuildDefault() {
    Build({{"LL", GameState::LevelLoading},
           {"GP", GameState::Playing},
           {"LC", GameState::LevelCompleted},
           {"HS", GameState::HomeScreen}});
  }
  // Enters Playing from a fresh machine and forgets what led there.
  void ToPlaying() {
    // Lets the loop make its own change to LevelLoading first; otherwise that change would still
    // be due after the one to Playing.
    Frames(1);
    loop->ChangeState(GameState::Playing);
    trace.clear();
    logs.Clear();
  }
  // Keeps the loop's own log lines and cuts off their prefix, which is 18 characters long.
  std::vector<std::string> MachineLog() {
    std::vector<std::string> out;
    for (auto& m : logs.Messages())
      if (m.starts_with("MAIN_GAME_LOOP::: ")) out.push_back(m.substr(18));
    return out;
  }
  size_t CountOf(const std::string& line) { return std::count(trace.begin(), trace.end(), line); }

  Trace trace;
  // The scene owns these objects; the fixture holds plain pointers to them.
  MainGameLoop* loop = nullptr;
  std::vector<TestController*> controllers;
  engine::Subscription publications;
};

TEST_F(MainGameLoopTest, ControllersAreInitializedAndHiddenThenLevelLoadingOneFrameAfterStart) {
  Build({{"LL", GameState::LevelLoading}, {"GP", GameState::Playing}});
  // Each controller is finished before the next begins: its own setup, then its listeners, then
  // Disable, which leaves it hidden until its state is entered.
  EXPECT_EQ(trace, (Trace{"LL InitializeSpecific", "LLListener init", "LL Disable",
                          "GP InitializeSpecific", "GPListener init", "GP Disable"}));
  EXPECT_TRUE(MachineLog().empty());  // started this frame; the change waits a frame
  trace.clear();
  Frames(1);
  ASSERT_FALSE(MachineLog().empty());
  EXPECT_EQ(MachineLog().front(), "Starting -> LevelLoading");
  EXPECT_TRUE(logs.Contains("MAIN_GAME_LOOP::: Starting -> LevelLoading"));
  // On entry the callbacks and listeners come before the controller's own Enter. On exit, as the
  // next test shows, the controller's own Exit comes first.
  EXPECT_EQ(trace, (Trace{"publish LevelLoading", "LL onEnter", "LLListener enter", "LL Enter"}));
  EXPECT_EQ(loop->CurrentState(), GameState::LevelLoading);
  EXPECT_EQ(loop->CurrentStateController(), controllers[0]);
}

TEST_F(MainGameLoopTest, AChangeExitsLogsPublishesAndEntersInThatOrder) {
  BuildDefault();
  Frames(1);
  trace.clear();
  // The log line comes after the exit and before the publication.
  bool loggedBeforeExit = true, loggedBeforePublish = false;
  // The two flags start at the value that would fail the test, so each check also proves that its
  // callback ran.
  controllers[0]->onExit.push_back(
      [&] { loggedBeforeExit = logs.Contains("LevelLoading -> Playing"); });
  auto check = GameManager::OnGameStateChange().Subscribe(
      [&](GameState) { loggedBeforePublish = logs.Contains("LevelLoading -> Playing"); });
  loop->ChangeState(GameState::Playing);
  EXPECT_EQ(trace, (Trace{"LL Exit", "LL onExit", "LLListener exit", "publish Playing",
                          "GP onEnter", "GPListener enter", "GP Enter"}));
  EXPECT_FALSE(loggedBeforeExit);
  EXPECT_TRUE(loggedBeforePublish);
  EXPECT_EQ(GameManager::State(), GameState::Playing);

  trace.clear();
  loop->ChangeState(GameState::Playing);  // not skipped
  // Asking for the state that is already current runs the full exit and entry again.
  // RestartLevel() depends on this while a level is loading.
  EXPECT_EQ(trace, (Trace{"GP Exit", "GP onExit", "GPListener exit", "publish Playing",
                          "GP onEnter", "GPListener enter", "GP Enter"}));
}

TEST_F(MainGameLoopTest, HomeScreenNeedsPlayerLevelEleven) {
  BuildDefault();
  Frames(1);
  // At player level 10 a request for the home screen ends in LevelLoading instead; from 11 on it
  // goes through.
  for (auto [level, expected] :
       {std::pair{10, GameState::LevelLoading}, std::pair{11, GameState::HomeScreen}}) {
    GameManager::SetPlayerLevel(level);
    loop->ChangeState(GameState::HomeScreen);
    EXPECT_EQ(loop->CurrentState(), expected) << level;
  }
}

TEST_F(MainGameLoopTest, TheFirstListedControllerServesAState) {
  Build({{"LL", GameState::LevelLoading},
         {"LC1", GameState::LevelCompleted},
         {"LC2", GameState::LevelCompleted}});
  Frames(1);
  loop->ChangeState(GameState::LevelCompleted);
  // The second request comes while LC1 is current and still finds LC1, so the choice follows the
  // list and does not alternate.
  loop->ChangeState(GameState::LevelCompleted);
  EXPECT_EQ(CountOf("LC1 Enter"), 2u);
  EXPECT_EQ(CountOf("LC2 Enter"), 0u);
}

TEST_F(MainGameLoopTest, AStateWithoutControllerIsPublishedWithNone) {
  BuildDefault();
  Frames(1);
  trace.clear();
  // No controller is listed for this state. The old one is still exited and the state still
  // published; there is just nothing to enter.
  loop->ChangeState(GameState::ChallengeStageCompleted);
  EXPECT_EQ(trace,
            (Trace{"LL Exit", "LL onExit", "LLListener exit", "publish ChallengeStageCompleted"}));
  EXPECT_EQ(loop->CurrentStateController(), nullptr);
  EXPECT_FALSE(logs.Contains("", engine::LogLevel::Error));
}

TEST_F(MainGameLoopTest, AChangeRequestedInsideEnterRunsCompletelyInsideTheFirst) {
  BuildDefault();
  // Set before the frame in which the loop makes its first change, so that change already triggers
  // the nested one.
  controllers[0]->whenEntered = [this] { loop->ChangeState(GameState::Playing); };
  Frames(1);
  EXPECT_EQ(MachineLog(),
            (std::vector<std::string>{"Starting -> LevelLoading", "LevelLoading -> Playing"}));
  // The inner change finishes before the outer one returns. The outer change must not write its
  // own state or controller over the result afterwards.
  EXPECT_EQ(loop->CurrentState(), GameState::Playing);
  EXPECT_EQ(loop->CurrentStateController(), controllers[1]);
}

TEST_F(MainGameLoopTest, RestartWhileLoadingExitsAndReentersTheLoader) {
  BuildDefault();
  Frames(1);
  trace.clear();
  loop->RestartLevel();
  // The current controller is the loader itself, so it is left and entered once each.
  EXPECT_EQ(CountOf("LL Exit"), 1u);
  EXPECT_EQ(CountOf("LL Enter"), 1u);
  EXPECT_EQ(loop->CurrentState(), GameState::LevelLoading);
}

TEST_F(MainGameLoopTest, TwoPauseTasksDuringPlayingRunInOneSuspension) {
  BuildDefault();
  ToPlaying();
  // While playing, the first task starts a pass at once: Paused is published and A begins within
  // this call.
  loop->AddPauseTask(Task(&trace, "A", 2), "A");
  loop->AddPauseTask(Task(&trace, "B", 1), "B");
  // The total is 1 again when B is added, because A has already been taken off the list to run. B
  // joins the running pass, so there is no second "pause tasks started".
  EXPECT_EQ(MachineLog(),
            (std::vector<std::string>{"task added A, total: 1", "pause tasks started: 1",
                                      "task added B, total: 1"}));
  Frames(5);
  // B starts after A has ended, and Playing is published once, after both. The gameplay controller
  // is neither exited nor entered, since a pause keeps it current.
  EXPECT_EQ(trace,
            (Trace{"publish Paused", "A start", "A end", "B start", "B end", "publish Playing"}));
  EXPECT_EQ(MachineLog().back(), "pause task removed, tasks left: 0");
  EXPECT_EQ(loop->CurrentState(), GameState::Playing);
  EXPECT_EQ(loop->CurrentStateController(), controllers[1]);
}

TEST_F(MainGameLoopTest, AChangeRequestedWhilePausedRunsAfterPlayingIsPublishedAgain) {
  BuildDefault();
  ToPlaying();
  loop->AddPauseTask(Task(&trace, "A", 1), "A");
  // Held back because a task is running; the state stays Paused and nothing is exited yet.
  loop->ChangeState(GameState::LevelCompleted);
  EXPECT_EQ(loop->CurrentState(), GameState::Paused);
  Frames(3);
  // Playing is published again before the held-back change runs, so that change leaves from
  // Playing and exits GP in the usual way.
  EXPECT_EQ(trace, (Trace{"publish Paused", "A start", "A end", "publish Playing", "GP Exit",
                          "GP onExit", "GPListener exit", "publish LevelCompleted", "LC onEnter",
                          "LCListener enter", "LC Enter"}));
}

TEST_F(MainGameLoopTest, TasksAddedOutsidePlayingWaitForItsEntry) {
  BuildDefault();
  GameManager::SetPlayerLevel(11);
  Frames(1);
  loop->ChangeState(GameState::HomeScreen);
  trace.clear();
  loop->AddPauseTask(Task(&trace, "A", 1), "A");
  // Two frames pass without any trace, so the task is stored and does not pause the home screen.
  Frames(2);
  EXPECT_TRUE(trace.empty());
  loop->ChangeState(GameState::Playing);
  // The entry into Playing is completed first, up to GP Enter. The waiting task then starts inside
  // the same ChangeState() call.
  EXPECT_EQ(trace,
            (Trace{"HS Exit", "HS onExit", "HSListener exit", "publish Playing", "GP onEnter",
                   "GPListener enter", "GP Enter", "publish Paused", "A start"}));
}

// When the replayed changes meet a fresh pass of pause tasks, they wait for
// that pass instead of being postponed into the list being replayed.
TEST_F(MainGameLoopTest, ReplayingIntoANewPassOfPauseTasksEnds) {
  BuildDefault();
  ToPlaying();
  bool addedSecond = false;
  // Subscribed after ToPlaying(), so the first Playing it sees is the one that ends the first
  // pass. The flag keeps it from adding another task each time Playing comes back.
  auto adder = GameManager::OnGameStateChange().Subscribe([&](GameState s) {
    // Right after the first pass publishes Playing again, before its replay.
    if (s == GameState::Playing && !addedSecond) {
      addedSecond = true;
      loop->AddPauseTask(Task(&trace, "second", 2), "second");
    }
  });
  loop->AddPauseTask(Task(&trace, "first", 1), "first");
  loop->ChangeState(GameState::LevelCompleted);  // postponed
  // Enough for the first task, which waits one frame, while the second, which waits two, is still
  // running.
  Frames(2);
  EXPECT_TRUE(addedSecond);
  EXPECT_EQ(loop->CurrentState(), GameState::Paused);
  EXPECT_EQ(CountOf("LC Enter"), 0u);
  Frames(4);
  // LevelCompleted was requested during the first pass but runs after the second one. It is
  // carried over once and neither lost nor repeated.
  EXPECT_EQ(trace, (Trace{"publish Paused", "first start", "first end", "publish Playing",
                          "publish Paused", "second start", "second end", "publish Playing",
                          "GP Exit", "GP onExit", "GPListener exit", "publish LevelCompleted",
                          "LC onEnter", "LCListener enter", "LC Enter"}));
  EXPECT_EQ(loop->CurrentState(), GameState::LevelCompleted);
}

TEST_F(MainGameLoopTest, AReplayedPlayingWithTasksWaitingRunsThemBeforeTheLaterChanges) {
  BuildDefault();
  ToPlaying();
  // Entering LevelLoading during the replay hands in a task for the next Playing.
  controllers[0]->whenEntered = [this] { loop->AddPauseTask(Task(&trace, "late", 2), "late"); };
  loop->AddPauseTask(Task(&trace, "first", 1), "first");
  // All three requests are held back while "first" runs and are replayed in this order.
  // LevelLoading adds the late task, Playing starts a new pass for it, and LevelCompleted has to
  // wait until that pass is over.
  loop->ChangeState(GameState::LevelLoading);
  loop->ChangeState(GameState::Playing);
  loop->ChangeState(GameState::LevelCompleted);
  Frames(2);
  EXPECT_EQ(loop->CurrentState(), GameState::Paused);
  EXPECT_EQ(CountOf("late start"), 1u);
  EXPECT_EQ(CountOf("LC Enter"), 0u);
  Frames(4);
  EXPECT_EQ(loop->CurrentState(), GameState::LevelCompleted);
  EXPECT_EQ(CountOf("LC Enter"), 1u);
  const std::vector<std::string> machine = MachineLog();
  EXPECT_EQ(machine.back(), "Playing -> LevelCompleted");
  // One pass for "first" and one for "late". The log was cleared in ToPlaying(), so nothing
  // earlier is counted.
  EXPECT_EQ(std::count(machine.begin(), machine.end(), "pause tasks started: 1"), 2);
}

TEST_F(MainGameLoopTest, ListenersBelowAnInactiveObjectAreNotCollected) {
  // Sets the scene up by hand because the listener's object has to be switched off inside the
  // builder, before the loop collects listeners.
  engine.scenes().Register("Main", 2, [this](engine::Scene& s) {
    engine::GameObject* root = s.CreateObject("MainGameLoop");
    loop = root->AddComponent<MainGameLoop>();
    engine::GameObject* go = engine::GameObject::Create("GP", &root->transform());
    auto* c = go->AddComponent<TestController>();
    c->label = "GP";
    c->trace = &trace;
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", &go->transform());
    auto* l = hidden->AddComponent<TestListener>();
    l->label = "hidden";
    l->trace = &trace;
    // The listener itself is complete, with label and trace set, so its absence comes from the
    // inactive object alone.
    hidden->SetActive(false);
    loop->stateControllers.emplace_back(c);
    controllers.push_back(c);
  });
  engine.scenes().LoadSceneAsync("Main", engine::LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(controllers[0]->StateListeners().empty());
  EXPECT_EQ(CountOf("hidden init"), 0u);
}

TEST_F(MainGameLoopTest, ADestroyedControllerIsNotExited) {
  BuildDefault();
  Frames(1);
  // Destroys the current controller's object at once, so controllers[0] must not be used from here
  // on.
  engine::DestroyImmediate(&controllers[0]->gameObject());
  trace.clear();
  loop->ChangeState(GameState::Playing);
  // The change goes straight to the publication. With the controller still there, the first entry
  // would be "LL Exit".
  EXPECT_EQ(trace.front(), "publish Playing");
}

}  // namespace
