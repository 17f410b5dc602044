# MIRVOLA_SANITIZE=ON builds everything with AddressSanitizer (leaks included)
# and UndefinedBehaviorSanitizer. Undefined behaviour aborts the program that
# hit it, so a test that runs into it fails instead of printing a warning.
if(NOT MIRVOLA_SANITIZE)
  return()
endif()
if(MIRVOLA_FUZZ)
  message(FATAL_ERROR "MIRVOLA_SANITIZE and MIRVOLA_FUZZ each set their own sanitizers: use one")
endif()

set(mirvola_sanitizers address,undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Clang counts it under "undefined", GCC does not: an out-of-range
  # double-to-integer conversion is undefined behaviour all the same.
  string(APPEND mirvola_sanitizers ",float-cast-overflow")
endif()

add_compile_options(-fsanitize=${mirvola_sanitizers} -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=${mirvola_sanitizers})
