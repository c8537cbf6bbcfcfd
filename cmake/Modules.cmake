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

function(wg_apply_flags target)
  target_compile_options(${target} PRIVATE ${WG_WARNINGS})
  if(WG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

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
  wg_apply_flags(${name})
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} ${props})
endfunction()
