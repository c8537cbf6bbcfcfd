// The painting compositor's splash frame and the allocations of a frame of shooting.
//
// SplashFrame: one frame of a ball's splash on a 1024 × 1024 painting whose element is a
// quarter of it (a 512 × 512 square): the overlay's disc grows a little and the element's
// rectangle under it is recomposed. Goal: at most 0.5 ms.
// ShootingFrame: frames of the paint routine while balls fly, land and paint, with the jar,
// the balls and a painting instance on a headless engine. Goal: no allocation per frame
// (allocs_per_frame, read from the shared counter).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/meta/paintings/PaintUI.h"
#include "game/meta/paintings/PaintingCompositor.h"
#include "game/meta/paintings/PaintingService.h"
#include "game/meta/paintings/PaintsJar.h"
#include "tests/support/AllocationCounter.h"

namespace {

nlohmann::json QuarterSquare(int size, int extra) {
  nlohmann::json els = nlohmann::json::array();
  els.push_back(
      {{"shape", "roundrect"}, {"center", {0.5, 0.5}}, {"size", {0.5, 0.5}}, {"color", "#e84a4a"}});
  for (int i = 0; i < extra; ++i)
    els.push_back({{"shape", "circle"},
                   {"center", {0.1 + 0.8 * i / std::max(1, extra - 1), 0.1}},
                   {"radius", 0.03},
                   {"color", "#3d8fe0"}});
  return {{"format", 1},          {"template", "Bench"},
          {"title", "Bench"},     {"reward", 50},
          {"size", {size, size}}, {"background", {{"top", "#ffffff"}, {"bottom", "#eeeeee"}}},
          {"elements", els}};
}

std::shared_ptr<const game::PaintingRecipe> Recipe(int size, int extra) {
  return game::PaintingRecipeLoader::Parse(QuarterSquare(size, extra), "bench.json").value;
}

void BM_SplashFrame(benchmark::State& state) {
  auto raster = game::RasterisePainting(*Recipe(1024, 0)).value;
  game::PaintingCompositor c(raster, "bench");
  const game::RasterElement& el = raster->elements[0];
  const int steps = 60;  // a one-second splash at 60 frames a second
  int k = 0;
  const uint64_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    // The late frames are the dear ones: the disc covers most of the element.
    const float t = 0.5f + 0.5f * static_cast<float>(k % steps) / steps;
    c.SetOverlay(0, el.center, el.radius * t);
    benchmark::DoNotOptimize(c.texture().texture()->version);
    ++k;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(testsupport::AllocationCount() - before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMicrosecond);

void BM_ShootingFrame(benchmark::State& state) {
  game::GameContext context;
  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
  engine::KeyValueStore& store = engine.AddModule<engine::KeyValueStore>();
  engine::KeyValueStore::SetInstance(&store);
  auto* service =
      engine::GameObject::Create("PaintingService")->AddComponent<game::PaintingService>();
  game::PaintingCollectionRecipe col;
  col.title = "Bench";
  col.paintings.push_back(Recipe(512, 30));
  service->Build({col});
  auto* jar = game::PaintsJar::Create(nullptr);
  auto* ui = game::PaintUI::Create(nullptr);
  jar->SetInputSource([] { return game::PaintsJar::ShootInput{true, false}; });
  engine.RunFrames(1);
  jar->PaintingExtraBalls(31);
  game::PaintingObject* painting = ui->LoadForPainting(service->PaintingAt(0));
  jar->StartRoutine(jar->ShootRoutine(engine::Ref<game::PaintingObject>(painting)));
  engine.RunFrames(120);  // the first balls are in the air and landing
  const uint64_t before = testsupport::AllocationCount();
  for (auto _ : state) engine.RunFrames(1);
  state.counters["allocs_per_frame"] =
      static_cast<double>(testsupport::AllocationCount() - before) /
      static_cast<double>(state.iterations());
  engine::KeyValueStore::SetInstance(nullptr);
}
BENCHMARK(BM_ShootingFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
