# HH_FUZZ: a build for the libFuzzer targets in tests/fuzz (scripts/fuzz makes one in build-fuzz/). clang
# only; every object gets coverage, address and undefined-behaviour checks, so the readers under test are
# instrumented too, and any undefined behaviour stops the run.
option(HH_FUZZ "Build the libFuzzer targets (clang only); instruments the whole build" OFF)

if(HH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HH_FUZZ needs clang (configure with CXX=clang++); the compiler is ${CMAKE_CXX_COMPILER_ID}")
  endif()
  set(HH_SANITIZERS address,undefined)
  # The function check breaks clang 14 on coroutines ("Cannot represent a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,${HH_SANITIZERS} -fno-sanitize=function -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${HH_SANITIZERS})
endif()
