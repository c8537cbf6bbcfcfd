// Costs of placing things along a spline and of rebuilding a worm's tube each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/TubeMesh.h"

namespace {

using engine::Spline;
using engine::SplinePoint;

// A wandering path in the plane with some depth, spaced about one unit apart.
std::vector<SplinePoint> Path(int count) {
  std::vector<SplinePoint> points;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i);
    points.push_back(
        SplinePoint{.position = {t * 0.8f, std::sin(t * 0.7f) * 1.5f, std::cos(t * 0.3f) * 0.5f},
                    .size = 1.0f - 0.5f * t / static_cast<float>(count)});
  }
  return points;
}

void BM_Travel(benchmark::State& state) {
  Spline spline(Path(100));
  float p = 0.0f;
  for (auto _ : state) {
    p = spline.Travel(p, 0.37f);
    if (p >= 1.0f) p = 0.0f;
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_Travel);

// Placing a head: distance to percent, then the position there (the binary search).
void BM_TravelAndEvaluatePosition(benchmark::State& state) {
  Spline spline(Path(100));
  float p = 0.0f;
  for (auto _ : state) {
    p = spline.Travel(p, 0.37f);
    if (p >= 1.0f) p = 0.0f;
    benchmark::DoNotOptimize(spline.EvaluatePosition(p));
  }
}
BENCHMARK(BM_TravelAndEvaluatePosition);

// Everything a head needs: position, frame, size, colour.
void BM_TravelAndEvaluate(benchmark::State& state) {
  Spline spline(Path(100));
  float p = 0.0f;
  for (auto _ : state) {
    p = spline.Travel(p, 0.37f);
    if (p >= 1.0f) p = 0.0f;
    engine::SplineSample s = spline.Evaluate(p);
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(s.rotation());
  }
}
BENCHMARK(BM_TravelAndEvaluate);

void BM_SplineRebuild(benchmark::State& state) {
  Spline spline(Path(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    spline.Rebuild();
    benchmark::DoNotOptimize(spline.CalculateLength());
  }
}
BENCHMARK(BM_SplineRebuild)->Arg(30)->Arg(100);

engine::TubeSettings WormTube() {
  return {.sides = 12, .radius = 0.4f, .caps = engine::TubeCap::Round, .segmentsPerUnit = 6.0f};
}

void BM_TubeRebuild(benchmark::State& state) {
  Spline spline(Path(30));
  engine::TubeSettings settings = WormTube();
  engine::MeshData mesh;
  engine::BuildTube(spline, settings, mesh);
  state.counters["vertices"] = static_cast<double>(mesh.positions.size());
  state.counters["triangles"] = static_cast<double>(mesh.indices.size() / 3);
  for (auto _ : state) {
    engine::BuildTube(spline, settings, mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
  }
}
BENCHMARK(BM_TubeRebuild);

// A moving worm: points change, the spline and its tube are rebuilt once.
void BM_WormFrame(benchmark::State& state) {
  std::vector<SplinePoint> points = Path(30);
  Spline spline(points);
  engine::TubeSettings settings = WormTube();
  engine::MeshData mesh;
  float shift = 0.0f;
  for (auto _ : state) {
    shift += 0.001f;
    for (SplinePoint& p : points) p.position.z = shift;
    spline.SetPoints(points);
    spline.RebuildLate();
    spline.RebuildIfDirty();
    engine::BuildTube(spline, settings, mesh);
    benchmark::DoNotOptimize(mesh.positions.data());
  }
}
BENCHMARK(BM_WormFrame);

}  // namespace
