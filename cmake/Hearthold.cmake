# Helpers shared by every folder's CMakeLists.txt.

# Sources of one target are compiled a few at a time in one unit: the headers they share are read and their
# inline code generated once per batch instead of once per file, which halves a cold build. A batch holds at most
# BATCH sources and at most a byte budget of them past its first: in a library HH_UNITY_BYTES, so a large source
# does not make every one-line edit of its neighbours slow; in a test binary HH_UNITY_TEST_BYTES, so the test
# bodies' instantiations of one unit stay under a gigabyte of compiler memory. Names at file scope (anonymous
# namespaces included) must therefore be unique within a target. HH_UNITY_BUILD=OFF with HH_PCH=OFF compiles each
# file alone, which shows a file that does not include what it uses.
option(HH_UNITY_BUILD "Compile each target's sources in batches" ON)
set(HH_UNITY_LIBRARY_BATCH 4 CACHE STRING "Sources per unit in a library")
set(HH_UNITY_TEST_BATCH 8 CACHE STRING "Sources per unit in a test binary")
set(HH_UNITY_BYTES 40000 CACHE STRING "Bytes of source a library unit takes beyond its first file")
set(HH_UNITY_TEST_BYTES 64000 CACHE STRING "Bytes of source a test unit takes beyond its first file")
# What a generated table row counts for: its size is not known when the build is configured.
set(HH_UNITY_GENERATED_BYTES 4000)

function(hh_unity NAME BATCH)
  set(budget ${HH_UNITY_BYTES})
  if(ARGC GREATER 2)
    set(budget ${ARGV2})
  endif()
  if(NOT HH_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A source file's own anonymous-namespace types in its own classes are fine; g++ only takes the
  # batch's included sources for headers.
  target_compile_options(${NAME} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Generated table rows join the batches (each file repeats the same headers and list readers); the other
  # generated sources stay alone: the record forms' explicit instantiations would meet twice in one unit.
  get_target_property(srcs ${NAME} SOURCES)
  set(group 0)
  set(count 0)
  set(bytes 0)
  foreach(s ${srcs})
    if(NOT s MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    if(s MATCHES "^${CMAKE_BINARY_DIR}/" AND NOT s MATCHES "^${HH_GENERATED_DIR}/cfg/")
      set_source_files_properties(${s} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    if(s MATCHES "^${CMAKE_BINARY_DIR}/")
      set(size ${HH_UNITY_GENERATED_BYTES})
    else()
      if(NOT IS_ABSOLUTE ${s})
        set(s ${CMAKE_CURRENT_SOURCE_DIR}/${s})
      endif()
      file(SIZE ${s} size)
    endif()
    math(EXPR more "${bytes} + ${size}")
    if(count GREATER_EQUAL BATCH OR (count GREATER 0 AND more GREATER budget))
      math(EXPR group "${group} + 1")
      set(count 0)
      set(more ${size})
    endif()
    math(EXPR count "${count} + 1")
    set(bytes ${more})
    set_source_files_properties(${s} PROPERTIES UNITY_GROUP "${NAME}_${group}")
  endforeach()
endfunction()

# Adds every direct sub-folder of DIR (and, for game/, nested ones) that has its own CMakeLists.txt.
function(hh_add_subdirectories DIR)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# hh_library(NAME [DEPS lib...] [SOURCES extra...] [DEBUG_SOURCES file.cpp...] [DEBUG_DEPS lib...]): a static
# library of every .cpp in the calling folder (not its sub-folders that have their own CMakeLists.txt), includes
# by path from the repository root. With DEBUG_SOURCES (the files that read the debug build option) or DEBUG_DEPS
# (the debug twins of libraries it depends on, in their place), NAME_debug is the same library with the debug
# roads, for tests: the debug sources compiled with them and the twins linked; the other sources are compiled
# once, into the object library NAME_shared, whose objects both archives hold, so neither needs the other.
function(hh_library NAME)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES;DEBUG_SOURCES;DEBUG_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs AND NOT A_SOURCES)
    # Header-only (or not yet written) modules still give their users include paths and dependencies.
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
    target_link_libraries(${NAME} INTERFACE ${A_DEPS})
    return()
  endif()
  if(NOT A_DEBUG_SOURCES AND NOT A_DEBUG_DEPS)
    add_library(${NAME} STATIC ${srcs} ${A_SOURCES})
    hh_library_part(${NAME} ${A_DEPS})
    return()
  endif()
  list(TRANSFORM A_DEBUG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  foreach(d ${A_DEBUG_SOURCES})
    if(NOT d IN_LIST srcs)
      message(FATAL_ERROR "${NAME}: debug source ${d} is not in the folder")
    endif()
  endforeach()
  list(REMOVE_ITEM srcs ${A_DEBUG_SOURCES})
  set(debug_deps ${A_DEPS})
  foreach(d ${A_DEBUG_DEPS})
    string(REGEX REPLACE "_debug$" "" shipped ${d})
    list(TRANSFORM debug_deps REPLACE "^${shipped}$" ${d})
  endforeach()
  set(shared "")
  if(srcs OR A_SOURCES)
    add_library(${NAME}_shared OBJECT ${srcs} ${A_SOURCES})
    hh_library_part(${NAME}_shared ${A_DEPS})
    set(shared $<TARGET_OBJECTS:${NAME}_shared>)
  endif()
  add_library(${NAME} STATIC ${A_DEBUG_SOURCES} ${shared})
  hh_library_part(${NAME} ${A_DEPS})
  add_library(${NAME}_debug STATIC ${A_DEBUG_SOURCES} ${shared})
  hh_library_part(${NAME}_debug ${debug_deps})
  target_compile_definitions(${NAME}_debug PRIVATE HH_DEBUG_BUILD=1)
endfunction()

function(hh_library_part PART)
  hh_unity(${PART} ${HH_UNITY_LIBRARY_BATCH})
  target_include_directories(${PART} PUBLIC ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
  target_link_libraries(${PART} PUBLIC ${ARGN})
endfunction()

# hh_keep_registration(LIBRARY SYMBOL): every binary that links LIBRARY keeps the object file defining the
# extern "C" SYMBOL (the linker is told it is needed), so the module's type registration in that file is
# never dropped, even from a binary that names none of its types.
function(hh_keep_registration LIBRARY SYMBOL)
  target_link_options(${LIBRARY} INTERFACE "LINKER:--undefined=${SYMBOL}")
endfunction()

# hh_test(NAME [LIBS lib...] [SOURCES extra...] [EXCLUDE file.cpp...] [UNITY_BYTES n]): one GoogleTest binary of
# every .cpp in the calling folder but the excluded ones, registered case by case with CTest; UNITY_BYTES gives
# a binary whose sources read the whole game smaller units than the default budget.
set(HH_TEST_BODY_OPTIONS -g1 -O0)

function(hh_test NAME)
  cmake_parse_arguments(A "" "UNITY_BYTES" "LIBS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(TRANSFORM A_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM srcs ${A_EXCLUDE})
  add_executable(${NAME} ${srcs} ${A_SOURCES})
  if(NOT A_UNITY_BYTES)
    set(A_UNITY_BYTES ${HH_UNITY_TEST_BYTES})
  endif()
  hh_unity(${NAME} ${HH_UNITY_TEST_BATCH} ${A_UNITY_BYTES})
  set_property(TARGET ${NAME} PROPERTY HH_PCH_KIND test)
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
  target_link_libraries(${NAME} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  # Line tables are enough to read a failing test's trace; full debug info made test bodies a quarter slower.
  # The code under test is built by its own libraries at -O2; the test bodies are compiled without optimising,
  # which halves their code generation (the test precompiled header is built the same way).
  target_compile_options(${NAME} PRIVATE ${HH_TEST_BODY_OPTIONS})
  # The build's folders reach the tests at run time (engine/testing/BuildPaths.h), so their units carry no
  # path of this clone and ccache shares them between clones.
  target_link_libraries(${NAME} PRIVATE hh_engine_testing)
  gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "HH_DATA_DIR=${HH_DATA_DIR}")
endfunction()

# hh_bench(NAME [LIBS lib...]): a Google Benchmark binary; built by CI, not run.
function(hh_bench NAME)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${NAME} ${srcs} ${A_SOURCES})
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
  target_link_libraries(${NAME} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# The standard, JSON and (for tests) GoogleTest headers are parsed once per build folder instead of in every
# unit: two shared precompiled headers, reused by every C++ target (hh_apply_pch, at the end of the top list).
# g++ only; HH_PCH=OFF shows a file that leans on them without its own includes.
option(HH_PCH "Precompile the common standard and third-party headers" ON)

function(hh_pch_targets)
  if(NOT HH_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(dir ${CMAKE_SOURCE_DIR}/cmake/pch)
  # ccache preprocesses with the header's marker in place of its text. g++ 12 forgets that locations read
  # from a precompiled header are in system headers, so its known false alarms about copies inside
  # std::string and the containers come back; HH_PCH=OFF builds keep these checks.
  add_compile_options(-fpch-preprocess -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                      -Wno-free-nonheap-object)
  add_library(hh_pch STATIC ${dir}/Empty.cpp)
  target_precompile_headers(hh_pch PRIVATE ${dir}/Common.h)
  target_link_libraries(hh_pch PRIVATE nlohmann_json::nlohmann_json glm::glm)
  add_library(hh_pch_test STATIC ${dir}/Empty.cpp)
  target_precompile_headers(hh_pch_test PRIVATE ${dir}/Test.h)
  target_compile_options(hh_pch_test PRIVATE ${HH_TEST_BODY_OPTIONS})
  # GoogleTest's own definitions come with it; the test binaries' path definitions touch none of these headers.
  target_link_libraries(hh_pch_test PRIVATE nlohmann_json::nlohmann_json glm::glm GTest::gtest)
endfunction()

function(hh_apply_pch DIR)
  if(NOT TARGET hh_pch)
    return()
  endif()
  get_property(targets DIRECTORY ${DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(t MATCHES "^hh_pch" OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(kind ${t} HH_PCH_KIND)
    if(kind STREQUAL "test")
      target_precompile_headers(${t} REUSE_FROM hh_pch_test)
    else()
      target_precompile_headers(${t} REUSE_FROM hh_pch)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${DIR} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    hh_apply_pch(${d})
  endforeach()
endfunction()
