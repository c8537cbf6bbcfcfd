// A pond filling most of the screen over a ground, drawn on the GL backend (a hidden window,
// Mesa's software renderer under Xvfb): Arg 0 without the camera's depth texture (water deep
// throughout), Arg 1 with it (the depth copy after the opaque pass, and water reading it).
// Reported, no goal; skipped with a message without a display or the GL backend built in.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostRenderPass.h"
#include "engine/render/RenderSystem.h"

#ifdef WG_BENCH_GL
#include "bench/render/BenchWindow.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#endif

namespace {

using namespace engine;

void BM_WaterGlFrame(benchmark::State& state) {
#ifdef WG_BENCH_GL
  auto window = benchwindow::Open(state);
  if (!window) return;
  GlRenderer& gl = window->renderer();
  Engine engine{EngineConfig{1.0 / 60.0}};
  RenderSystem& rs = engine.AddModule<RenderSystem>();
  rs.SetRenderer(&gl);
  rs.SetSkipUnchangedFrames(false);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->transform().SetPosition({0, 4, -6});
  cam->transform().LookAt({0, 0, 0});
  cam->AddComponent<Camera>();
  if (state.range(0) != 0) cam->AddComponent<CameraDepthTexture>();
  auto place = [](const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m,
                  glm::vec3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(at);
    g->AddComponent<MeshFilter>(std::move(mesh));
    g->AddComponent<MeshRenderer>(std::move(m));
  };
  place("Floor", MakeCubeMesh({12, 0.2f, 12}), std::make_shared<Material>(ShaderKind::Lit, "floor"),
        {0, -1.1f, 0});
  place("Rock", MakeSphereMesh(1.0f), std::make_shared<Material>(ShaderKind::Lit, "rock"),
        {1, -0.3f, 0});
  place("Water", MakeCubeMesh({12, 0.01f, 12}),
        std::make_shared<Material>(ShaderKind::Water, "water"), {0, 0, 0});
  for (auto _ : state) {
    rs.RequestRedraw();
    engine.Tick();
    gl.Finish();
  }
  state.SetLabel(gl.deviceName());
#else
  state.SkipWithError("built without the GL backend (needs WG_BENCH_GL and engine_platform)");
#endif
}
BENCHMARK(BM_WaterGlFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
