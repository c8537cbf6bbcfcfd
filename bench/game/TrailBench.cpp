// Trails on a large shipped level: Level_071 (about 200 worms) with 40 worms
// crawling out and back, with and without a trail behind each of them. The
// difference between the two is what trails add to a headless frame (the
// goal: at most 0.2 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/economy/TrailController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"

namespace {

engine::Routine CrawlOutAndBack(game::Worm* worm) {
  while (true) {
    co_await worm->MoveRoutine(3.0f, 1.0f);
    co_await worm->MoveRoutine(-3.0f, 1.0f);
  }
}

// range(0): 1 with a trail behind every crawling worm, 0 without.
void BM_TrailedWormsFrame(benchmark::State& state) {
  engine::log::SetLevel(engine::LogLevel::Off);
  gametest::HarnessOptions options;
  options.prefs = {{"level_", 71}};
  options.seed = 1;
  gametest::GameHarness game(options);
  if (!game.ok()) return state.SkipWithError(game.BootError().c_str());
  const bool trailed = state.range(0) != 0;
  if (trailed) {
    // The shop's tab wears the same trail, so its start keeps it.
    game.Store().SetString("trail_skin", "Sparkle");
    game.Store().SetString("Trails", "Sparkle");
    game.Restart();
  }
  if (!game.RunUntilPlaying()) return state.SkipWithError("the level did not come into play");
  game::Level* level = game.CurrentLevel();
  game::TrailController* trails = game::TrailController::Instance();
  int started = 0;
  for (const auto& ref : level->Worms()) {
    if (started == 40) break;
    if (game::Worm* w = ref.get()) {
      w->StartRoutine(CrawlOutAndBack(w));
      if (trailed && trails) trails->AddWorm(w);
      ++started;
    }
  }
  game.RunFrames(60);  // past the first tube builds, the trails full of particles
  state.SetLabel(level->Name());
  benchsupport::TickFramesCountingAllocations(state, game.Engine());
  state.counters["crawling"] = started;
  state.counters["trails"] = trails ? static_cast<double>(trails->ActiveTrails().size()) : 0.0;
}
BENCHMARK(BM_TrailedWormsFrame)->ArgName("trailed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
