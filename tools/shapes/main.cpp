/*
 * Runs the tool on the standard streams and turns an escaping std::exception into exit code 1.
 */
#include <exception>
#include <iostream>

#include "tools/shapes/WormshapeCli.h"

int main(int argc, char** argv) {
  try {
    return wormshape::RunWormshape(argc, argv, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "wormshape: " << e.what() << "\n";
    return 1;
  }
}
