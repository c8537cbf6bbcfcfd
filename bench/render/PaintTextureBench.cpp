// Painting on the CPU: a splash stamped into a picture and two whole maps combined, the two
// edits the meta games make most.
#include <benchmark/benchmark.h>

#include "engine/render/PaintTexture.h"

using namespace engine;

namespace {

// A 64-pixel disc (radius 32) into a 512 × 512 picture, hard or soft.
void BM_PaintStampDisc(benchmark::State& state) {
  PaintTexture t("picture", 512, 512, TextureFormat::RGBA8);
  const bool soft = state.range(0) != 0;
  float x = 40.0f;
  for (auto _ : state) {
    t.StampDisc({{x, 256.0f}, 32.0f, soft}, glm::vec4(0.9f, 0.3f, 0.2f, 1.0f));
    x = x > 470.0f ? 40.0f : x + 7.0f;
    benchmark::ClobberMemory();
  }
  state.SetLabel(soft ? "soft edge" : "hard edge");
}
BENCHMARK(BM_PaintStampDisc)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Two whole 512 × 512 maps through a per-pixel function into a third, per format.
void BM_PaintCombineMaps(benchmark::State& state) {
  const auto format = static_cast<TextureFormat>(state.range(0));
  PaintTexture brush("brush", 512, 512, format), mask("mask", 512, 512, format),
      out("out", 512, 512, format);
  brush.Clear({0.2f, 0.4f, 0.6f, 1.0f});
  mask.StampDisc({{256, 256}, 200, true}, glm::vec4(1.0f));
  for (auto _ : state) {
    out.Combine({&brush, &mask},
                [](glm::vec4 b, glm::vec4 m, glm::vec4) { return b * m.r + (1.0f - m.r) * 0.5f; });
    benchmark::ClobberMemory();
  }
  state.SetLabel(format == TextureFormat::RGBA8 ? "RGBA8"
                 : format == TextureFormat::R8  ? "R8"
                                                : "RGBA32F");
}
BENCHMARK(BM_PaintCombineMaps)
    ->Arg(static_cast<int>(TextureFormat::RGBA8))
    ->Arg(static_cast<int>(TextureFormat::R8))
    ->Arg(static_cast<int>(TextureFormat::RGBA32F))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
