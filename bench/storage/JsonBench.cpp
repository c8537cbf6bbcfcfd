// Cost of the nesting check every JSON read goes through: the same level-sized
// text parsed by engine::ParseJson (scan, then parse) and by nlohmann alone.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/storage/Json.h"

namespace {

// About the size of the largest shipped level (115 kB): 300 worms of 16 points.
const std::string& LevelText() {
  static const std::string text = [] {
    std::string t = R"({"format": 1, "name": "Level_099", "settings": {"rotatable": true}, )"
                    R"("worms": [)";
    for (int w = 0; w < 300; ++w) {
      t += w ? ", {\"points\": [" : "{\"points\": [";
      for (int p = 0; p < 16; ++p) t += fmt::format("{}[{}, {}.5, {}]", p ? ", " : "", w, p, -w);
      t += R"(], "forward": [0, 0, 1], "up": [0, 1, 0], "forceColor": null})";
    }
    return t + "]}";
  }();
  return text;
}

void BM_ParseLevel_Checked(benchmark::State& state) {
  for (auto _ : state) {
    engine::Result<nlohmann::json> r = engine::ParseJson(LevelText(), "Level_099.json");
    benchmark::DoNotOptimize(r.ok);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LevelText().size()));
}
BENCHMARK(BM_ParseLevel_Checked)->Unit(benchmark::kMicrosecond);

void BM_ParseLevel_Unchecked(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json j = nlohmann::json::parse(LevelText());
    benchmark::DoNotOptimize(j.is_object());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LevelText().size()));
}
BENCHMARK(BM_ParseLevel_Unchecked)->Unit(benchmark::kMicrosecond);

}  // namespace
