# One static library per engine/sdk/game folder, globbed, so a folder can be
# worked on and tested without touching the build files.
set(WG_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports false array-bounds errors inside libstdc++ containers when
  # optimising nlohmann-json code (fixed in GCC 13).
  list(APPEND WG_WARNINGS -Wno-array-bounds -Wno-stringop-overflow)
endif()
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  # Sanitizer instrumentation makes GCC's flow analysis report uninitialised
  # reads that cannot happen (std::optional members, mostly).
  list(APPEND WG_WARNINGS -Wno-maybe-uninitialized)
endif()

# Build speed (docs/building.md): every target compiles its sources in unity
# batches and includes one shared precompiled header: the libraries, tools and
# benchmarks the one made for engine_core, the tests the one made for
# wg_test_support (it adds GoogleTest). Both need nothing listed per file, so
# a new .cpp in a globbed folder needs no edit here.
option(WG_PCH "Precompile the heavy headers every file includes" ON)
option(WG_UNITY "Compile each target's sources in unity batches" ON)
set(WG_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Headers that most files include, directly or through engine/core/Log.h and
# engine/storage/Json.h. C++ only: a C file gets no precompiled header.
set(WG_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <filesystem> <functional>
  <limits> <map> <memory> <mutex> <optional> <set> <string> <string_view>
  <unordered_map> <utility> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
  <glm/common.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)
set(WG_TEST_PCH_HEADERS ${WG_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# The one target of each kind that builds the header the others reuse.
set(WG_PCH_HOST engine_core)
set(WG_TEST_PCH_HOST wg_test_support)

function(wg_speed target kind)
  if(WG_UNITY AND kind STREQUAL "TESTS")
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${WG_UNITY_BATCH})
    # The warning is about a type defined in a header that several files
    # include; a batch includes each .cpp once, which GCC takes for a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT WG_PCH)
    return()
  endif()
  if(kind STREQUAL "TESTS")
    set(host ${WG_TEST_PCH_HOST})
    set(headers ${WG_TEST_PCH_HEADERS})
  else()
    set(host ${WG_PCH_HOST})
    set(headers ${WG_PCH_HEADERS})
  endif()
  if(target STREQUAL host)
    list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
    target_precompile_headers(${target} PRIVATE ${headers})
  else()
    target_precompile_headers(${target} REUSE_FROM ${host})
  endif()
endfunction()

# wg_apply_flags(<target> [TESTS]): warnings, and the build-speed settings
# (TESTS: the target uses GoogleTest and shares the tests' precompiled header).
function(wg_apply_flags target)
  target_compile_options(${target} PRIVATE ${WG_WARNINGS})
  if(WG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  wg_speed(${target} "${ARGN}")
endfunction()

# Linking the tests' debug info is much of a build: mold, else lld, when there.
set(WG_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the default), mold, lld or default")
include(CheckLinkerFlag)
set(wg_linkers "")
if(WG_LINKER STREQUAL "auto")
  set(wg_linkers mold lld)
elseif(NOT WG_LINKER STREQUAL "default")
  set(wg_linkers ${WG_LINKER})
endif()
foreach(linker IN LISTS wg_linkers)
  check_linker_flag(CXX -fuse-ld=${linker} WG_HAVE_LD_${linker})
  if(WG_HAVE_LD_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  elseif(NOT WG_LINKER STREQUAL "auto")
    message(FATAL_ERROR "WG_LINKER=${WG_LINKER}, but the compiler cannot link with it")
  endif()
endforeach()

# wg_module(<name> DIR <folder> [DEPS <targets...>])
function(wg_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp ${PROJECT_SOURCE_DIR}/${M_DIR}/*.c)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
    wg_apply_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# wg_tests(<name> DIR <folder> DEPS <targets...> [LABELS <labels>])
function(wg_tests name)
  cmake_parse_arguments(T "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} wg_test_support GTest::gtest GTest::gmock)
  wg_apply_flags(${name} TESTS)
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} ${props})
endfunction()
