#pragma once
// Regenerates every level of a manifest on all cores, then writes the index.
#include <filesystem>
#include <iosfwd>

namespace wormgen {

struct BatchOptions {
  std::filesystem::path manifest;
  std::filesystem::path shapesDir;  // where the manifest's shapes are
  std::filesystem::path levelsDir;  // where the levels go
  std::filesystem::path indexFile;  // the generated index; empty: none
  int jobs = 0;                     // 0: one per core
  bool verbose = false;             // the generator's statistics per level
};

// Exit code: 0 all levels written, 1 a level failed, 2 bad manifest or shape.
int RunBatch(const BatchOptions& options, std::ostream& out, std::ostream& err, bool tty);

}  // namespace wormgen
