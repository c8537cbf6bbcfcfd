#pragma once
// The `wormgen` command line: generate one level from a voxel shape, check
// level files, or regenerate the shipped set from its manifest.
// Exit codes: 0 ok, 1 generation or check failed, 2 bad usage or input.
#include <iosfwd>

namespace wormgen {

int RunWormgen(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool tty);

}  // namespace wormgen
