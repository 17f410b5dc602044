# MIRVOLA_FUZZ=ON (clang only) builds the libFuzzer targets in fuzz/: the code
# under test is instrumented for coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer; each target gets a short CTest run over its seeds.
if(NOT MIRVOLA_FUZZ)
  return()
endif()
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MIRVOLA_FUZZ needs clang (libFuzzer): "
                      "configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

# The code under test only gets the coverage hooks; the fuzz targets link the
# libFuzzer driver themselves (fuzz/CMakeLists.txt).
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Seconds each fuzz target runs in its CTest smoke test.
set(MIRVOLA_FUZZ_SMOKE_SECONDS 20 CACHE STRING "Run time of each fuzz target's smoke test")

# Here, in the top-level directory, so that ctest in the build root sees the fuzz tests.
enable_testing()
add_subdirectory(fuzz)
