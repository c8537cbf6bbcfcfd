/*
 * Passes the arguments and standard streams to RunWormgen; a standard exception that escapes it
 * becomes exit code 1.
 */
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "tools/wormgen/WormgenCli.h"

int main(int argc, char** argv) {
  try {
    return wormgen::RunWormgen(argc, argv, std::cout, std::cerr, isatty(fileno(stdout)) != 0);
  } catch (const std::exception& e) {
    std::cerr << "wormgen: " << e.what() << "\n";
    return 1;
  }
}
