// Blend shapes on the CPU: 5,000 vertices with two shapes. A frame in which a
// weight changed rebuilds the deformed mesh once; a frame in which the weight
// was set to the value it had must cost nothing beyond the call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/BlendShapeRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

constexpr int kVertices = 5000;

std::shared_ptr<Mesh> Bottle() {
  auto mesh = std::make_shared<Mesh>("Bottle");
  MeshData& d = mesh->data;
  BlendShape squeeze{"squeeze", {}, {}}, bulge{"bulge", {}, {}};
  for (int i = 0; i < kVertices; ++i) {
    const float a = static_cast<float>(i) * 0.01f;
    d.positions.push_back({std::cos(a), static_cast<float>(i) * 0.001f, std::sin(a)});
    d.normals.push_back({std::cos(a), 0.0f, std::sin(a)});
    d.uvs.push_back({a, 0.0f});
    squeeze.deltaPositions.push_back({-0.3f * std::cos(a), 0.0f, -0.3f * std::sin(a)});
    squeeze.deltaNormals.push_back({0.0f, 0.2f, 0.0f});
    bulge.deltaPositions.push_back({0.1f * std::cos(a), 0.05f, 0.1f * std::sin(a)});
  }
  for (int i = 0; i + 2 < kVertices; ++i)
    d.indices.insert(d.indices.end(), {static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1),
                                       static_cast<uint32_t>(i + 2)});
  mesh->AddBlendShape(std::move(squeeze));
  mesh->AddBlendShape(std::move(bulge));
  return mesh;
}

// One weight moves every frame, the other is held: the deformed mesh is rebuilt once.
void BM_BlendShapeWeightChange(benchmark::State& state) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* go = GameObject::Create("Bottle");
  go->AddComponent<MeshRenderer>();
  auto* r = go->AddComponent<BlendShapeRenderer>(Bottle());
  r->SetBlendShapeWeight(1, 40.0f);
  r->Apply();
  const uint64_t before = r->rebuildCount();
  float w = 0.0f;
  for (auto _ : state) {
    w = w >= 100.0f ? 0.5f : w + 0.5f;
    r->SetBlendShapeWeight(0, w);
    BlendShapeSystem::Flush();
  }
  if (r->rebuildCount() - before != static_cast<uint64_t>(state.iterations()))
    state.SkipWithError("not one rebuild per change");
  state.counters["vertices"] = kVertices;
  benchmark::DoNotOptimize(r->mesh()->data.positions.data());
}
BENCHMARK(BM_BlendShapeWeightChange)->Unit(benchmark::kMicrosecond);

// The same weight set again every frame: no rebuild, no upload.
void BM_BlendShapeWeightUnchanged(benchmark::State& state) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* go = GameObject::Create("Bottle");
  go->AddComponent<MeshRenderer>();
  auto* r = go->AddComponent<BlendShapeRenderer>(Bottle());
  r->SetBlendShapeWeight(0, 50.0f);
  r->Apply();
  const uint64_t before = r->rebuildCount();
  const uint64_t version = r->mesh()->version();
  for (auto _ : state) {
    r->SetBlendShapeWeight(0, 50.0f);
    BlendShapeSystem::Flush();
  }
  if (r->rebuildCount() != before || r->mesh()->version() != version)
    state.SkipWithError("an unchanged weight rebuilt the mesh");
}
BENCHMARK(BM_BlendShapeWeightUnchanged)->Unit(benchmark::kNanosecond);

}  // namespace
