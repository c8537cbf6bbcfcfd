#pragma once
// The `wormshape` command line: writes voxel shape files from solids.
// Exit codes: 0 ok, 1 a shape could not be made or written, 2 bad usage or input.
#include <iosfwd>

namespace wormshape {

int RunWormshape(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace wormshape
