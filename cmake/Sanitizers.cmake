# The checking builds: scripts/sanitize.sh configures a separate build directory with clang and
# both options on, runs every test there and then each fuzz target for a fixed time.
option(SKYRAMP_SANITIZE "Build everything with the address and undefined-behaviour sanitizers" OFF)
option(SKYRAMP_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)

if(SKYRAMP_SANITIZE)
  # Undefined behaviour stops the program, so a test that meets it fails.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SKYRAMP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SKYRAMP_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  # Coverage feedback for the fuzzers from every library they call into.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
