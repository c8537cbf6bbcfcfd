// A level's worth of drawing: 200 worm tubes and 300 interface quads, through the render
// system. Reports draw calls and uploads per frame next to the time:
//   - null backend, a frame that changed (one tube moved) and an unchanged (skipped) frame:
//     the render system's own cost of gathering, sorting and comparing;
//   - GL backend on a hidden window (Mesa's software renderer under Xvfb), when the binary is
//     built with WG_BENCH_GL and linked with engine_platform; skipped with a message otherwise
//     or when no display is available.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/Spline.h"
#include "engine/spline/TubeMesh.h"

#ifdef WG_BENCH_GL
#include "bench/render/BenchWindow.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#endif

namespace {

using namespace engine;

constexpr int kTubes = 200;
constexpr int kQuads = 300;

// 300 quads over a 540×960 screen in three textures, like a busy interface.
class QuadSheet : public IUIDrawSource {
 public:
  QuadSheet() {
    for (int t = 0; t < 3; ++t) {
      auto tex = std::make_shared<Texture>();
      tex->image.Resize(64, 64);
      for (size_t i = 0; i < tex->image.rgba.size(); ++i)
        tex->image.rgba[i] = static_cast<uint8_t>(i * (t + 3));
      textures.push_back(tex);
    }
  }
  void BuildUIDrawList(UIDrawList& out) override {
    for (int q = 0; q < kQuads; ++q) {
      float x = static_cast<float>((q % 15) * 36), y = static_cast<float>((q / 15) * 48);
      auto base = static_cast<uint32_t>(out.vertices.size());
      auto first = static_cast<uint32_t>(out.indices.size());
      glm::vec4 c{1, 1, 1, 0.9f};
      out.vertices.push_back({{x, y}, {0, 1}, c});
      out.vertices.push_back({{x + 32, y}, {1, 1}, c});
      out.vertices.push_back({{x + 32, y + 40}, {1, 0}, c});
      out.vertices.push_back({{x, y + 40}, {0, 0}, c});
      for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(base + i);
      // Neighbouring quads of one texture share a command, as the interface batches them.
      const Texture* tex = textures[static_cast<size_t>(q / 100)].get();
      if (!out.commands.empty() && out.commands.back().texture == tex &&
          out.commands.back().firstIndex + out.commands.back().indexCount == first) {
        out.commands.back().indexCount += 6;
      } else {
        out.commands.push_back(UIDrawCommand{tex, first, 6});
      }
    }
  }
  std::vector<std::shared_ptr<Texture>> textures;
};

// The engine, a camera, 200 tubes in 8 skin materials (a few outlined) and the quads.
struct Scene {
  explicit Scene(Renderer* renderer) {
    Screen::SetSize(540, 960);
    rs = &engine.AddModule<RenderSystem>();
    if (renderer) rs->SetRenderer(renderer);
    rs->SetBackgroundGradient({0.55f, 0.75f, 0.95f, 1}, {0.95f, 0.85f, 0.75f, 1});
    rs->AddUIDrawSource(&sheet, 0);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -30});
    cam->AddComponent<Camera>();
    std::vector<std::shared_ptr<Material>> skins;
    for (int i = 0; i < 8; ++i) {
      auto m = std::make_shared<Material>(ShaderKind::Lit, "skin" + std::to_string(i));
      m->SetColor({0.3f + 0.08f * i, 0.8f - 0.07f * i, 0.5f, 1.0f});
      skins.push_back(m);
    }
    TubeSettings ts;
    ts.sides = 12;
    ts.caps = TubeCap::Round;
    ts.radius = 0.35f;
    for (int i = 0; i < kTubes; ++i) {
      std::vector<SplinePoint> pts;
      for (int k = 0; k < 6; ++k) {
        float t = static_cast<float>(k);
        pts.push_back(SplinePoint{.position = {t, std::sin(t + i) * 0.8f, std::cos(t * 0.5f + i)}});
      }
      Spline spline(pts);
      auto mesh = std::make_shared<Mesh>("worm");
      BuildTube(spline, ts, mesh->data);
      GameObject* g = GameObject::Create("Worm");
      g->transform().SetPosition({static_cast<float>(i % 10) * 2.2f - 11.0f,
                                  static_cast<float>(i / 10) * 1.6f - 16.0f,
                                  static_cast<float>(i % 3)});
      g->AddComponent<MeshFilter>(mesh);
      g->AddComponent<MeshRenderer>(skins[static_cast<size_t>(i) % skins.size()]);
      if (i % 25 == 0) g->AddComponent<Outline>();
      worms.push_back(g);
    }
  }
  ~Scene() { rs->RemoveUIDrawSource(&sheet); }

  // One tube nudged: the frame has to be drawn again, with nothing to upload.
  void Nudge(int frame) {
    worms[0]->transform().SetPosition({-11.0f, -16.0f + 0.01f * (frame % 50), 0.0f});
  }

  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem* rs = nullptr;
  QuadSheet sheet;
  std::vector<GameObject*> worms;
};

void Report(benchmark::State& state, const Renderer& r, int uploadsBefore, int uploadsAfter,
            int frames) {
  const RenderStats& s = r.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["shaderSwitches"] = s.shaderSwitches;
  state.counters["materialSwitches"] = s.materialSwitches;
  state.counters["uiCommands"] = s.uiCommands;
  state.counters["triangles"] = s.triangles;
  state.counters["meshUploadsPerFrame"] =
      frames > 0 ? static_cast<double>(uploadsAfter - uploadsBefore) / frames : 0.0;
}

void BM_RenderSystemNullChangedFrame(benchmark::State& state) {
  Scene scene(nullptr);
  scene.engine.Tick();  // first frame: everything uploads
  const NullRenderer& null = scene.rs->nullRenderer();
  state.counters["firstFrameMeshUploads"] = null.totalMeshUploads();
  int before = null.totalMeshUploads(), frames = 0;
  for (auto _ : state) {
    scene.Nudge(frames++);
    scene.rs->OnRender();
  }
  Report(state, null, before, null.totalMeshUploads(), frames);
  state.counters["framesDrawn"] = static_cast<double>(scene.rs->framesDrawn());
}
BENCHMARK(BM_RenderSystemNullChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderSystemNullUnchangedFrame(benchmark::State& state) {
  Scene scene(nullptr);
  scene.engine.Tick();
  for (auto _ : state) scene.rs->OnRender();
  state.counters["framesSkipped"] = static_cast<double>(scene.rs->framesSkipped());
  state.counters["framesDrawn"] = static_cast<double>(scene.rs->framesDrawn());
}
BENCHMARK(BM_RenderSystemNullUnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_RenderSystemGlChangedFrame(benchmark::State& state) {
#ifdef WG_BENCH_GL
  auto window = benchwindow::Open(state, static_cast<int>(state.range(0)));
  if (!window) return;
  GlRenderer& gl = window->renderer();
  Scene scene(&gl);
  scene.engine.Tick();
  gl.Finish();
  state.counters["firstFrameMeshUploads"] = gl.totalMeshUploads();
  int before = gl.totalMeshUploads(), frames = 0;
  for (auto _ : state) {
    scene.Nudge(frames++);
    scene.rs->OnRender();
    gl.Finish();
  }
  Report(state, gl, before, gl.totalMeshUploads(), frames);
  state.SetLabel(gl.deviceName());
#else
  state.SkipWithError("built without the GL backend (needs WG_BENCH_GL and engine_platform)");
#endif
}
BENCHMARK(BM_RenderSystemGlChangedFrame)
    ->Arg(0)
    ->Arg(4)
    ->ArgName("msaa")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
