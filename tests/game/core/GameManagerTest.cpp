/*
 * Runs the game manager against a real scene manager, stepping frames by hand. The fixture
 * registers small scenes and records each load and unload in a trace, which the switching tests
 * clear and then compare. Starting the core scene makes the manager request the main scene by
 * itself, so tests that need a settled state step three more frames first. Other tests create a
 * manager directly, after filling the store and resetting the class-wide values, to check what it
 * reads at start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

// Prefix of the refusal message. The tests append the name of the refused scene, so the trailing
// space matters.
constexpr const char* kBusy = "GM:: Scene load failed, already loading a scene. ";

// "CoreScene" with a game manager and light content scenes that say what happens.
class GameManagerTest : public gametest::FrameTest {
 protected:
  // Only registers the scenes and the trace subscriptions. Nothing is loaded until a test calls
  // StartCore, which leaves room to register further scenes or fill the store before that.
  GameManagerTest() {
    auto& scenes = engine.scenes();
    scenes.Register("CoreScene", 1, [](engine::Scene& s) {
      s.CreateObject("GameServices")->AddComponent<GameServices>();
      s.CreateObject("GameManager")->AddComponent<GameManager>();
    });
    scenes.Register("Main", 2, [](engine::Scene& s) { s.CreateObject("MainContent"); });
    scenes.Register("Meta Islands", 3, [](engine::Scene& s) { s.CreateObject("MetaContent"); });
    Own(scenes.sceneLoaded.Subscribe(
        [this](engine::Scene& s, engine::LoadSceneMode) { trace.push_back("load " + s.name()); }));
    Own(scenes.sceneUnloaded.Subscribe(
        [this](engine::Scene& s) { trace.push_back("unload " + s.name()); }));
  }

  // Loads "CoreScene" the way the start scene does; "Main" follows by itself.
  void StartCore() {
    engine.scenes().LoadSceneAsync("CoreScene", engine::LoadSceneMode::Single);
    // One frame is enough to load the scene and run the manager's start, but not to finish the
    // switch to "Main": the manager is still busy when this returns.
    Frames(1);
  }
  GameManager* gm() { return GameManager::Instance(); }
  std::string Active() {
    engine::Scene* s = engine.scenes().GetActiveScene();
    return s ? s->name() : "";
  }
  // Holds the token for the whole test. The list is declared after trace and so is destroyed
  // before it, which means the tokens go before the vector their callbacks write to.
  void Own(engine::Subscription s) { subs.push_back(std::move(s)); }

  std::vector<std::string> trace;
  std::vector<engine::Subscription> subs;
};

TEST_F(GameManagerTest, FirstStartWithAnEmptyStore) {
  StartCore();
  EXPECT_EQ(GameManager::PlayerLevel(), 1);
  EXPECT_TRUE(store.HasKey("level_"));
  EXPECT_EQ(store.GetInt("level_"), 1);
  EXPECT_TRUE(GameManager::IsVibrationOn());
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_EQ(gm()->CoreScene()->name(), "CoreScene");
  // Registered as the settings provider of "CoreScene".
  EXPECT_EQ(GameServices::Instance()->GetService<IGameSettingsProvider>(), gm());
}

TEST_F(GameManagerTest, StoredPlayerLevelsOutsideTheirRangeReadAsTheNearestAndAreSavedBack) {
  constexpr int kMax = GameManager::MAX_PLAYER_LEVEL;
  struct Case {
    int stored, loaded;
  } cases[] = {{37, 37},     {kMax, kMax},     {0, 1},         {-4, 1},
               {INT_MIN, 1}, {kMax + 1, kMax}, {INT_MAX, kMax}};
  // The accepted range is 1 to 1000000. For example a stored -4 loads as 1, and 1000001 loads as
  // 1000000; both corrected values are also written back to the store.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    logs.Clear();
    store.SetInt("level_", c.stored);
    // The level is held in class-wide state, so it has to be reset for the new manager to read the
    // store again. The store must be filled before the component is added, because the checks
    // follow without a frame in between.
    GameManager::ResetClassValues();
    auto* go = engine::GameObject::Create("GM");
    go->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::PlayerLevel(), c.loaded);
    EXPECT_EQ(store.GetInt("level_"), c.loaded);
    // Compares two truth values, so the error must appear when the value was corrected and must be
    // absent when it was in range.
    EXPECT_EQ(logs.Contains(fmt::format("GameManager: the stored \"level_\" holds {}, outside "
                                        "1..1000000; using {}",
                                        c.stored, c.loaded),
                            engine::LogLevel::Error),
              c.stored != c.loaded);
    // Completing a level at the top stays there instead of overflowing.
    go->GetComponent<GameManager>()->LevelCompleted(0.0f);
    // A stored 37 becomes 38, while a level already at the maximum is held there by the min.
    EXPECT_EQ(GameManager::PlayerLevel(), std::min(c.loaded + 1, kMax));
    // Removed at once, not at the end of the frame, so that this manager is gone before the next
    // case creates its own.
    engine::DestroyImmediate(go);
  }
}

// A missing key counts as on, and so does a stored 1. Other numbers and text in the table count as
// off, so a setting of an unexpected kind does not fall back to the default.
TEST_F(GameManagerTest, VibrationIsOnOnlyForAStoredOne) {
  struct Case {
    const char* what;
    std::function<void()> store;
    bool on;
  } cases[] = {
      {"missing", [] {}, true},
      {"1", [this] { store.SetInt("vibration_on", 1); }, true},
      {"0", [this] { store.SetInt("vibration_on", 0); }, false},
      {"2", [this] { store.SetInt("vibration_on", 2); }, false},
      {"text", [this] { store.SetString("vibration_on", "yes"); }, false},
  };
  for (auto& c : cases) {
    // Clears what the previous case stored; the text case, for instance, leaves a string under the
    // same key.
    store.DeleteAll();
    c.store();
    GameManager::ResetClassValues();
    auto* go = engine::GameObject::Create("GM");
    go->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::IsVibrationOn(), c.on) << c.what;
    engine::DestroyImmediate(go);
  }
}

TEST_F(GameManagerTest, ToggleVibrationIsSavedAndReadOnTheNextStart) {
  StartCore();
  GameManager::ToggleVibration(false);
  // The fallback passed here is 1, so reading 0 proves that the key was really written.
  EXPECT_EQ(store.GetInt("vibration_on", 1), 0);
  GameManager::SetVibrationOn(true);  // no save
  EXPECT_EQ(store.GetInt("vibration_on", 1), 0);

  // Drops the unsaved "on" from memory. The next manager can then only get its answer from the
  // store, which still holds 0.
  GameManager::ResetClassValues();
  engine::GameObject::Create("NextRun")->AddComponent<GameManager>();
  EXPECT_FALSE(GameManager::IsVibrationOn());
}

TEST_F(GameManagerTest, LevelCompletedSavesTheNextLevel) {
  StartCore();
  GameManager::SetPlayerLevel(12);
  gm()->LevelCompleted(0.5f);
  EXPECT_EQ(GameManager::PlayerLevel(), 13);
  EXPECT_EQ(store.GetInt("level_"), 13);
}

TEST_F(GameManagerTest, WritingTheSameStateStillRaisesTheChange) {
  std::vector<GameState> seen;
  // The token must stay in scope for the length of the test, since the listener writes to a local
  // vector.
  auto sub = GameManager::OnGameStateChange().Subscribe([&](GameState s) { seen.push_back(s); });
  GameManager::ChangeState(GameState::Playing);
  GameManager::ChangeState(GameState::Playing);
  EXPECT_EQ(seen, (std::vector<GameState>{GameState::Playing, GameState::Playing}));
  EXPECT_TRUE(GameManager::IsInPlayingState());
}

TEST_F(GameManagerTest, TheFirstSwitchUnloadsNothingAndMakesMainActive) {
  StartCore();  // GameManager's Start asks for "Main"
  EXPECT_TRUE(gm()->IsLoadingScene());
  // Drops the "load CoreScene" entry, so the trace shows the switch alone.
  trace.clear();
  Frames(3);
  EXPECT_EQ(trace, std::vector<std::string>{"load Main"});
  EXPECT_FALSE(gm()->IsLoadingScene());
  EXPECT_EQ(Active(), "Main");
  EXPECT_EQ(gm()->CurrentScene()->name(), "Main");
}

TEST_F(GameManagerTest, LoadMetaSceneUnloadsMainFirstAndLeavesTheIslandsActive) {
  StartCore();
  Frames(3);
  trace.clear();
  gm()->LoadMetaScene();
  Frames(4);
  // The old content scene is gone before the new one loads, so the two never exist together.
  // "CoreScene" is not part of the exchange and has to survive it.
  EXPECT_EQ(trace, (std::vector<std::string>{"unload Main", "load Meta Islands"}));
  EXPECT_EQ(Active(), "Meta Islands");
  EXPECT_NE(engine.scenes().GetSceneByName("CoreScene"), nullptr);
  EXPECT_EQ(engine::FindGameObject("MainContent"), nullptr);

  trace.clear();
  gm()->LoadMainScene();
  Frames(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"unload Meta Islands", "load Main"}));
  EXPECT_EQ(Active(), "Main");
}

TEST_F(GameManagerTest, ASecondRequestInTheSameFrameIsRefused) {
  StartCore();
  Frames(3);
  trace.clear();
  gm()->LoadMetaScene();
  // The busy state must be set by the request itself. If it were set only once the switch got its
  // first step, this second request would slip through.
  gm()->LoadMainScene();  // same frame, before the switch has begun its work
  EXPECT_TRUE(logs.Contains(std::string(kBusy) + "Main", engine::LogLevel::Error));
  Frames(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"unload Main", "load Meta Islands"}));
  EXPECT_EQ(Active(), "Meta Islands");
}

TEST_F(GameManagerTest, ARequestWhileTheSwitchRunsIsRefused) {
  StartCore();
  Frames(3);
  trace.clear();
  gm()->LoadMetaScene();
  Frames(1);  // the switch is now unloading "Main"
  ASSERT_TRUE(gm()->IsLoadingScene());
  // Asking for the very scene that is being loaded is refused like any other request, and is
  // logged exactly once.
  gm()->LoadMetaScene();
  EXPECT_EQ(logs.Count(std::string(kBusy) + "Meta Islands"), 1u);
  Frames(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"unload Main", "load Meta Islands"}));
}

TEST_F(GameManagerTest, AFailedSwitchClearsTheBusyStateAndKeepsTheScene) {
  StartCore();
  Frames(3);
  trace.clear();
  // An unknown name has to be noticed before anything is unloaded: the trace stays empty and
  // "Main" remains active.
  gm()->LoadScene("Nowhere");
  Frames(2);
  EXPECT_TRUE(
      logs.Contains("GM:: Scene load failed, unknown scene. Nowhere", engine::LogLevel::Error));
  EXPECT_FALSE(gm()->IsLoadingScene());
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(Active(), "Main");

  gm()->LoadMetaScene();
  Frames(4);
  EXPECT_EQ(Active(), "Meta Islands");
  // No refusal was logged in the whole test, so the failed switch did not block the later one.
  EXPECT_FALSE(logs.Contains(kBusy));
}

TEST_F(GameManagerTest, ASceneThatFailsToBuildClearsTheBusyState) {
  // The builder throws in the middle of the load. Unlike with an unknown name, no current scene is
  // left afterwards, but the manager must be ready to load "Main" again.
  engine.scenes().Register("Broken", 9, [](engine::Scene&) { throw std::runtime_error("no art"); });
  StartCore();
  Frames(3);
  gm()->LoadScene("Broken");
  Frames(4);
  EXPECT_TRUE(logs.Contains("GM:: Scene load failed. Broken", engine::LogLevel::Error));
  EXPECT_FALSE(gm()->IsLoadingScene());
  EXPECT_EQ(gm()->CurrentScene(), nullptr);
  gm()->LoadMainScene();
  Frames(4);
  EXPECT_EQ(Active(), "Main");
}

}  // namespace
