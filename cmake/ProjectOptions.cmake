# Warnings, sanitizers and the helper that defines one library per source folder.

add_library(sn_options INTERFACE)
target_compile_options(sn_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                            -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
                                            -Woverloaded-virtual)
if(SN_WERROR)
  target_compile_options(sn_options INTERFACE -Werror)
endif()
# GCC 12 reports false buffer overflows inside the standard library at -O2 (GCC bug 105651 and
# relatives); they say nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(sn_options INTERFACE -Wno-stringop-overflow -Wno-stringop-overread
                                              -Wno-array-bounds -Wno-restrict)
endif()
target_include_directories(sn_options INTERFACE ${CMAKE_SOURCE_DIR})
if(SN_SANITIZE)
  target_compile_options(sn_options INTERFACE -fsanitize=address,undefined
                                              -fno-sanitize-recover=undefined
                                              -fno-omit-frame-pointer)
  target_link_options(sn_options INTERFACE -fsanitize=address,undefined)
endif()
# Fuzzing: every library gets libFuzzer's coverage hooks and both sanitizers; the fuzz targets
# add libFuzzer's main when they link (fuzz/CMakeLists.txt).
if(SN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SN_FUZZ needs clang (CXX=clang++-14); scripts/fuzz.sh sets it up")
  endif()
  target_compile_options(sn_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-sanitize-recover=undefined
                                              -fno-omit-frame-pointer)
  target_link_options(sn_options INTERFACE -fsanitize=address,undefined)
endif()

# sn_module(NAME [DEPS a b ...]): a static library of every .cpp in the current folder.
function(sn_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC sn_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_precompile_headers(${name} REUSE_FROM sn_pch)
endfunction()

# sn_test(NAME SOURCES... DEPS ...): a GoogleTest executable registered with CTest.
function(sn_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sn_options ${ARG_DEPS} GTest::gtest GTest::gmock
                                        GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <glm/glm.hpp>
                            <string> <vector> <memory> <functional> <map>)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "SN_ASSETS=${CMAKE_SOURCE_DIR}/assets"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# How a test starts the game's executable: through the emulator in a cross build, as the shell
# a test runs it from is the build machine's.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " sn_emulator)
string(STRIP "${sn_emulator} $<TARGET_FILE:sevennotebooks>" SN_GAME_COMMAND)

# One precompiled header of the heavy common headers, shared by every library (saves build time
# on small CI machines).
file(WRITE ${CMAKE_BINARY_DIR}/sn_pch.cpp "")
add_library(sn_pch STATIC ${CMAKE_BINARY_DIR}/sn_pch.cpp)
target_link_libraries(sn_pch PUBLIC sn_options glm::glm nlohmann_json::nlohmann_json)
target_precompile_headers(sn_pch PRIVATE <nlohmann/json.hpp> <glm/glm.hpp>
                          <glm/gtc/quaternion.hpp> <string> <vector> <memory> <functional> <map>)
