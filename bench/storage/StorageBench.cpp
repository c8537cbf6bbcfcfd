// Cost of the end-of-frame commit: 100 changed keys written in one transaction.
// Goal: at most 1 ms per commit.
// Cost of opening a store of 1,000 keys at start (the full integrity_check
// included). Goal: at most 5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Owns a fresh, uniquely named directory under the system's temporary path and deletes it with its
// contents on destruction. Each benchmark declares it before its stores: locals are destroyed in
// reverse order, so a store is gone before its directory is removed.
class ScratchDir {
 public:
  ScratchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "wg-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer. On failure
    // path_ stays empty, which callers test before opening a store.
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec, so no filesystem error is
    // thrown out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_Commit100ChangedKeys(benchmark::State& state) {
  ScratchDir dir;
  engine::KeyValueStore store;
  if (dir.path().empty() || !store.Open(dir.path() / engine::KeyValueStore::kDefaultFileName)) {
    state.SkipWithError("cannot open a store in a temporary directory");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("mission." + std::to_string(i) + ".progress");

  int round = 0;
  for (auto _ : state) {
    // A new number each iteration makes all 100 values differ from those last committed.
    ++round;
    for (const std::string& key : keys) store.SetInt(key, round);
    if (!store.Commit()) {
      state.SkipWithError("commit failed");
      break;
    }
  }
  state.counters["keys/s"] = benchmark::Counter(double(state.iterations()) * double(keys.size()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Commit100ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_Open1000Keys(benchmark::State& state) {
  ScratchDir dir;
  const auto file = dir.path() / engine::KeyValueStore::kDefaultFileName;
  {
    // This scope destroys the filling store before the timed loop opens the same file.
    engine::KeyValueStore store;
    if (dir.path().empty() || !store.Open(file)) {
      state.SkipWithError("cannot open a store in a temporary directory");
      return;
    }
    for (int i = 0; i < 1000; ++i)
      store.SetString("mission." + std::to_string(i) + ".state", std::string(40, 'x'));
  }
  for (auto _ : state) {
    engine::KeyValueStore store;
    // Reading the last key written shows that the filled file was opened, not an empty one.
    if (!store.Open(file) || store.GetString("mission.999.state").empty()) {
      state.SkipWithError("the store did not open with its keys");
      break;
    }
  }
}
BENCHMARK(BM_Open1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
