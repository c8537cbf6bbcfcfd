// Cost of one tween stage with many live tweens: plain numbers through the
// generic getter/setter path, and transform positions through the built-in
// creators and through the generic path (the two must cost the same).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kTweens = 64000;
constexpr float kFrame = 1.0f / 60.0f;

// Endless yoyo loops keep every tween alive; the loops end on different
// frames so the slow path (loop ends) is spread out as in a real scene.
void Configure(Tween t, int i) {
  t.SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo).Goto(static_cast<float>(i % 97) * 0.01f);
}

void Measure(benchmark::State& state, TweenManager& tweens, Engine& engine) {
  engine.Tick();  // past the frame the tweens were made in
  for (auto _ : state) tweens.Update(kFrame, kFrame);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
  state.counters["per_tween"] = benchmark::Counter(
      static_cast<double>(kTweens),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FloatTweens(benchmark::State& state) {
  Engine engine{EngineConfig{kFrame}};
  auto& tweens = engine.AddModule<TweenManager>();
  GameObject* owner = GameObject::Create("owner");
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) Configure(Tweens::To(values[i], 1.0f, 1.0f, owner), i);
  Measure(state, tweens, engine);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

std::vector<Transform*> MakeObjects(int n) {
  std::vector<Transform*> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) out.push_back(&GameObject::Create("o")->transform());
  return out;
}

void BM_TransformMoveTweens(benchmark::State& state) {
  Engine engine{EngineConfig{kFrame}};
  auto& tweens = engine.AddModule<TweenManager>();
  std::vector<Transform*> objects = MakeObjects(kTweens);
  for (int i = 0; i < kTweens; ++i)
    Configure(Tweens::Move(*objects[i], {1.0f, 2.0f, static_cast<float>(i)}, 1.0f), i);
  Measure(state, tweens, engine);
}
BENCHMARK(BM_TransformMoveTweens)->Unit(benchmark::kMicrosecond);

void BM_TransformGenericTweens(benchmark::State& state) {
  Engine engine{EngineConfig{kFrame}};
  auto& tweens = engine.AddModule<TweenManager>();
  std::vector<Transform*> objects = MakeObjects(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Transform* t = objects[i];
    Configure(
        Tweens::To([t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); },
                   glm::vec3(1.0f, 2.0f, static_cast<float>(i)), 1.0f, &t->gameObject()),
        i);
  }
  Measure(state, tweens, engine);
}
BENCHMARK(BM_TransformGenericTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
