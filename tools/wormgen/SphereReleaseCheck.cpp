#include "tools/wormgen/SphereReleaseCheck.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/storage/DataDirectory.h"
#include "game/core/GameContext.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/LevelObjectBuilder.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormAssets.h"

namespace wormgen {
namespace {

namespace fs = std::filesystem;

// The level writes its saved record while it is built; it goes to a folder of
// its own that is removed afterwards.
class ScratchDataDirectory {
 public:
  ScratchDataDirectory() : previous_(engine::DataDirectory::Current()) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "wormgen-check-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    engine::DataDirectory::SetCurrent(path_);
  }
  ~ScratchDataDirectory() {
    engine::DataDirectory::SetCurrent(previous_);
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

  bool ok() const { return !path_.empty(); }

 private:
  fs::path previous_;
  fs::path path_;
};

// What the game logs goes into the report, not onto the console.
class QuietConsole {
 public:
  QuietConsole() : previous_(engine::log::GetLevel()) {
    engine::log::SetLevel(engine::LogLevel::Off);
  }
  ~QuietConsole() { engine::log::SetLevel(previous_); }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  engine::LogLevel previous_;
};

void Run(const game::LevelFile& file, SphereReleaseReport& r) {
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine.AddModule<engine::PhysicsWorld>();

  game::LevelData* data = game::BuildLevelObject(file);
  if (!data) {
    r.error = "the level object could not be built";
    return;
  }
  auto level = std::make_shared<game::Level>(data, nullptr);
  // The game lays out a large level one worm per frame; every frame passes
  // over all the worms laid out so far, which for a level of thousands of
  // worms is most of the check. All in one step, the spheres are the same.
  level->SetLayOutAllAtOnce(true);
  level->Load();
  const int frameLimit = 10;
  for (int i = 0; i < frameLimit && level->Status() != game::LoadStatus::Loaded; ++i) engine.Tick();
  if (level->Status() != game::LoadStatus::Loaded) {
    r.error = fmt::format("the level did not finish loading in {} frames", frameLimit);
    return;
  }
  // One full physics step, so that the rays meet every sphere where it lies.
  engine.Tick(engine.clocks().fixedDeltaTime);

  const std::vector<engine::Ref<game::Worm>>& worms = level->Worms();
  r.wormCount = static_cast<int>(worms.size());
  if (worms.size() != file.worms.size()) {
    r.error = fmt::format("the game laid out {} of the level's {} worms", worms.size(),
                          file.worms.size());
    return;
  }
  for (size_t i = 0; i < worms.size(); ++i) {
    game::Worm* worm = worms[i].get();
    if (!worm || !worm->IsInitialized()) {
      r.error = fmt::format("worm {} was not laid out", i);
      return;
    }
    engine::RaycastHit hit;
    if (worm->CanReleased(hit)) ++r.freeAtStart;
  }

  // A new evaluator marks nothing (every mark 0), and its first test numbers
  // its marks 1: a worm still unmarked after a lost test was never freed.
  game::LevelEvaluator evaluator(*level);
  const bool canWin = evaluator.CanWin();
  r.rays = evaluator.LastRayCount();
  if (!canWin)
    for (size_t i = 0; i < worms.size(); ++i)
      if (worms[i]->flagIndex != 1) r.unreleasable.push_back(static_cast<int>(i));
}

}  // namespace

SphereReleaseReport CheckSphereRelease(const game::LevelFile& level) {
  SphereReleaseReport r;
  // A run of its own: the level's reach and the looks stay out of the caller's.
  game::GameContext context;
  {
    engine::LogCapture logs;
    QuietConsole quiet;
    ScratchDataDirectory dataDir;
    if (!dataDir.ok()) {
      r.error = "no temporary folder for the level's saved record";
      return r;
    }
    // The spheres do not depend on the look; the built-in skins keep the check
    // independent of the assets folder and of where the tool runs.
    game::WormAssets::SetShared(game::WormAssets::Defaults());
    try {
      Run(level, r);
    } catch (const std::exception& e) {
      r.error = fmt::format("building the level failed: {}", e.what());
    }
    if (r.error.empty()) {
      const std::vector<std::string> problems = logs.Messages(engine::LogLevel::Warn);
      if (!problems.empty())
        r.error = fmt::format("the game logged while building the level: {}", problems.front());
    }
  }
  return r;
}

}  // namespace wormgen
