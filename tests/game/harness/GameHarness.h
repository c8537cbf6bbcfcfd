#pragma once
// Boots the real game headless for scenario tests: a temporary data directory,
// a fixed frame time, the standard engine modules, the sdk stand-ins, a manual
// wall clock and captured logs. Input goes through the input module, so a tap
// takes the player's path: input -> tap handler -> camera ray -> worm.
//
//   gametest::GameHarness game({.levels = {MyLevel()}});
//   ASSERT_TRUE(game.ok()) << game.BootError();
//   ASSERT_TRUE(game.RunUntilPlaying());
//   game.TapWorm(*game.CurrentLevel()->GetWormAt(0));
//   game.Restart();                      // same data directory, fresh engine
#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Json.h"
#include "game/core/GameState.h"
#include "game/puzzle/LevelFile.h"
#include "game/scenes/MainScene.h"
#include "sdk/ServicesConfig.h"
#include "tests/support/TestSupport.h"

namespace engine {
class Camera;
class Engine;
class KeyValueStore;
}  // namespace engine

namespace sdk {
class CallLog;
}

namespace game {
class GameContext;
class InfoPopUp;
class Level;
class MainGameLoop;
class Worm;
}  // namespace game

namespace gametest {

struct HarnessOptions {
  // Fixture levels, written to a temporary assets folder and listed in this
  // order (an empty list is a list without levels). Unset: the repository's
  // assets as they are, with the shipped levels.
  std::optional<std::vector<game::LevelFile>> levels;
  // Called on the temporary assets folder before the first boot, to damage
  // or add files (only with fixture levels).
  std::function<void(const std::filesystem::path& assetsDir)> editAssets;
  // The stand-ins' behaviour: ads that fill or fail, offline, remote values...
  sdk::ServicesConfig services;
  double fixedDt = 1.0 / 60.0;
  engine::SystemTime wallClockStart = engine::MakeUtc(2026, 1, 5, 12);
  // Key-value ints stored before the first boot ("level_", "levelIdx_").
  std::map<std::string, int> prefs;
  // Like the executable's --seed: seeds the game's shared random numbers at
  // every boot and overrides the stand-ins' seed. Unset: the shared numbers
  // go on from wherever the process left them.
  std::optional<uint64_t> seed;
  // The bot closes an information pop-up that holds play (the level-6 moves
  // pop-up) with a tap on its button while it waits for play or plays a
  // level, as a player who has read it would.
  bool closeInfoPopUps = true;
  // The bot shoots the paints jar's balls into the painting with taps, and then continues
  // past the painting screen, while it plays a level, as a player would.
  bool paintBalls = true;
  // Like the executable's --ab: A/B tests held at a value from every boot.
  std::map<std::string, std::string> ab;
  // False: each power-up's introduction counts as seen (its key is stored
  // before the first boot), so that tests of other things play on without
  // the pop-ups holding play at the levels that unlock them.
  bool powerUpIntros = false;
  // Like the executable's --screens: the result screens "Main" lists.
  game::scenes::MainScreens screens = game::scenes::MainScreens::Default;
  // Like the executable: every service call is also written to
  // "services.jsonl" in the data directory (begun afresh at each boot).
  bool servicesLog = false;
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Whether the last boot was accepted; the reason when not.
  bool ok() const { return bootError_.empty(); }
  const std::string& BootError() const { return bootError_; }
  // Quits and destroys the engine and the run's game context, then boots
  // again on the same data directory (the key-value store and the saved
  // files stay; the game's and the kit's values start afresh, as after a
  // real restart).
  void Restart();
  // The result screens of the boots after this one (like starting the
  // executable again with another --screens).
  void SetScreens(game::scenes::MainScreens screens) { options_.screens = screens; }

  // ---- time ----
  void RunFrames(int frames);
  void RunSeconds(double seconds);
  // Ticks until `done` holds (checked before each frame); false after
  // `maxFrames` frames without it.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  bool RunUntilState(game::GameState state, int maxFrames = 600);
  // Playing with the current level fully loaded, and a physics step past
  // that, so rays (and taps) meet its worms.
  bool RunUntilPlaying(int maxFrames = 3600);

  // ---- input, through the input module ----
  // A press in one frame and the release in the next, at a screen point
  // (pixels from the bottom-left corner).
  void TapScreen(glm::vec2 point);
  // A tap where a world point shows on screen; false (no tap) when the point
  // is behind the camera or off the screen.
  bool TapWorld(const glm::vec3& point);
  // A tap on a point of the worm's body that the camera sees unhidden (the
  // tap would pick this worm); false when none is visible.
  bool TapWorm(const game::Worm& worm);
  // One finger from `from` to `to` over `frames` frames of movement.
  void Drag(glm::vec2 from, glm::vec2 to, int frames);

  // ---- pop-ups ----
  // The information pop-up open and holding play, if any.
  game::InfoPopUp* OpenInfoPopUp() const;
  // Taps the open pop-up's button once its panel is up; false when none is open.
  bool CloseInfoPopUp();
  // While the painting screen is up: taps its continue button once that shows, else taps the
  // painting (a shot). False when the screen is not up, or the bot leaves it alone
  // (`paintBalls` off).
  bool TapAtThePaintingScreen();

  // ---- the bot ----
  // Worms of the current level, in list order, that are in place and at rest
  // and whose way out is free (their own blocking ray meets no worm).
  std::vector<game::Worm*> FreeWorms() const;
  // Taps the first free worm the camera sees; when it sees none, turns the
  // level a little with a drag. False when no worm is free.
  bool TapAFreeWorm();
  // Taps free worms until the level's complete state is published; false
  // when the level stalls or `maxFrames` pass.
  bool PlayCurrentLevel(int maxFrames = 6000);

  // ---- the game ----
  game::GameState State() const;
  game::Level* CurrentLevel() const;
  game::MainGameLoop* Loop() const;
  engine::Camera* MainCamera() const;
  // Every published state since the first boot, restarts included.
  const std::vector<game::GameState>& StateTrace() const { return trace_; }
  void ClearStateTrace() { trace_.clear(); }
  // The saved record of a level (its file in the data directory), or null
  // when there is none or it does not parse.
  nlohmann::json ReadLevelState(const std::string& levelName) const;

  // ---- what the run produced ----
  engine::Engine& Engine() { return *engine_; }
  engine::KeyValueStore& Store() { return *store_; }
  engine::LogCapture& Logs() { return logs_; }
  // The stand-ins' call log: analytics events, ad requests...
  sdk::CallLog& Calls();
  engine::ManualWallClock& WallClock() { return clock_; }
  const std::filesystem::path& DataDir() const { return data_.path(); }
  const std::filesystem::path& AssetsDir() const { return assetsDir_; }

  // ---- fixtures ----
  // A straight worm: `length` points from the head back against `forward`.
  static game::LevelFileWorm StraightWorm(glm::vec3 head, glm::vec3 forward, int length = 3);
  // A worm along `points` (head first) pointing along `forward`.
  static game::LevelFileWorm PathWorm(std::vector<glm::vec3> points, glm::vec3 forward);
  static game::LevelFile MakeLevel(std::string name, std::vector<game::LevelFileWorm> worms);
  // Six free worms, one to a row, heads alternating left and right: a level that pays 2 coins
  // (4 when doubled).
  static game::LevelFile SixFreeWorms(std::string name = "Level_Six");
  // The repository's assets folder.
  static std::filesystem::path RepoAssets();

 private:
  void Boot(bool first);
  void Shutdown();
  void WriteFixtureAssets();

  HarnessOptions options_;
  engine::LogCapture logs_;
  testsupport::TempDir data_;
  std::optional<testsupport::TempDir> fixtureAssets_;
  std::filesystem::path assetsDir_;
  engine::ManualWallClock clock_;
  // Made before the engine and destroyed after it.
  std::unique_ptr<game::GameContext> context_;
  std::unique_ptr<engine::Engine> engine_;
  engine::KeyValueStore* store_ = nullptr;
  engine::Subscription traceSubscription_;
  std::vector<game::GameState> trace_;
  std::string bootError_;
};

}  // namespace gametest
