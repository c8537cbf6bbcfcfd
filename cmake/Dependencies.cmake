# Every dependency is a Debian package; `./dev deps` installs them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 QUIET)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# SDL2's flags define _REENTRANT (which glibc no longer reads). Every file gets
# it, so that a file that links SDL2 and one that does not can share one
# precompiled header (GCC refuses a header built with other macros).
if("-D_REENTRANT" IN_LIST SDL2_CFLAGS_OTHER)
  add_compile_definitions(_REENTRANT)
endif()
if(NOT EXISTS /usr/include/stb/stb_truetype.h)
  message(FATAL_ERROR "stb headers not found in /usr/include/stb (install libstb-dev)")
endif()
if(NOT EXISTS /usr/include/CLI/CLI.hpp)
  message(FATAL_ERROR "CLI11 not found (install libcli11-dev)")
endif()
if(WG_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WG_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# glm's Debian config may lack an imported target on some versions.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()

# JSON type errors carry the JSON path ("at /coins"). Project-wide, so every
# file sees the same nlohmann ABI.
add_compile_definitions(JSON_DIAGNOSTICS=1)
