// A meadow: 65,536 foliage blades whose records are prepared again each frame (the game
// moving them) and sent through the render system in one instanced draw.
//   - null backend: preparing the records, gathering and the copy a GPU upload makes; the
//     goal is at most 1 ms a frame;
//   - GL backend on a hidden window (Mesa's software renderer under Xvfb), reported; skipped
//     with a message without a display or without the GL backend built in.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/InstancedRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

#ifdef WG_BENCH_GL
#include "bench/render/BenchWindow.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#endif

namespace {

using namespace engine;

constexpr int kSide = 256;  // 256 × 256 = 65,536 blades

struct Meadow {
  explicit Meadow(Renderer* renderer) {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    if (renderer) rs->SetRenderer(renderer);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 6, -14});
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<Camera>();
    auto grass = std::make_shared<Material>(ShaderKind::Foliage, "grass");
    grass->SetFloat("_WindStrength", 0.25f);
    grass->SetFloat("_WindSpeed", 2.0f);
    GameObject* g = GameObject::Create("Meadow");
    blades = g->AddComponent<InstancedRenderer>(MakeBladeMesh(4), grass);
    blades->EditInstances().resize(static_cast<size_t>(kSide) * kSide);
  }

  // What a game does each frame: every record rewritten (here, trampled down around a point).
  void Prepare(int frame) {
    std::vector<InstanceRecord>& records = blades->EditInstances();
    const float cx = std::sin(static_cast<float>(frame) * 0.05f) * 8.0f;
    const uint32_t green = InstanceRecord::PackColor({0.35f, 0.75f, 0.2f, 1.0f});
    for (int z = 0; z < kSide; ++z) {
      for (int x = 0; x < kSide; ++x) {
        InstanceRecord& r = records[static_cast<size_t>(z) * kSide + x];
        const float px = (static_cast<float>(x) - kSide / 2) * 0.08f;
        const float pz = (static_cast<float>(z) - kSide / 2) * 0.08f;
        const float dx = px - cx;
        r.position = {px, 0.0f, pz};
        r.facing = static_cast<float>((x * 7 + z * 13) % 628) * 0.01f;
        r.height = 0.25f + static_cast<float>((x * 3 + z) % 10) * 0.01f;
        r.width = 0.05f;
        r.tilt = dx * dx + pz * pz < 4.0f ? 1.2f : 0.1f;
        r.bend = 0.3f;
        r.color = green;
        r.windPhase = px * 0.7f + pz * 0.3f;
      }
    }
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  InstancedRenderer* blades = nullptr;
};

void Report(benchmark::State& state, const Renderer& r) {
  const RenderStats& s = r.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["instances"] = s.instances;
  state.counters["uploadMB"] = static_cast<double>(s.instanceBytesUploaded) / 1e6;
}

void BM_FoliageNullFrame(benchmark::State& state) {
  Meadow meadow(nullptr);
  int frame = 0;
  for (auto _ : state) {
    meadow.Prepare(frame++);
    meadow.engine.Tick();
  }
  Report(state, meadow.rs->nullRenderer());
  state.SetLabel("goal: at most 1 ms");
}
BENCHMARK(BM_FoliageNullFrame)->Unit(benchmark::kMicrosecond);

void BM_FoliageGlFrame(benchmark::State& state) {
#ifdef WG_BENCH_GL
  auto window = benchwindow::Open(state);
  if (!window) return;
  GlRenderer& gl = window->renderer();
  Meadow meadow(&gl);
  int frame = 0;
  for (auto _ : state) {
    meadow.Prepare(frame++);
    meadow.engine.Tick();
    gl.Finish();
  }
  Report(state, gl);
  state.SetLabel(gl.deviceName());
#else
  state.SkipWithError("built without the GL backend (needs WG_BENCH_GL and engine_platform)");
#endif
}
BENCHMARK(BM_FoliageGlFrame)->Unit(benchmark::kMillisecond);

}  // namespace
