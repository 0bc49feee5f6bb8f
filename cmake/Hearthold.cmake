# Helpers shared by every folder's CMakeLists.txt.

# Adds every direct sub-folder of DIR (and, for game/, nested ones) that has its own CMakeLists.txt.
function(hh_add_subdirectories DIR)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${DIR}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# hh_library(NAME [DEPS lib...] [SOURCES extra...]): a static library of every .cpp in the calling folder
# (not its sub-folders that have their own CMakeLists.txt), includes by path from the repository root.
function(hh_library NAME)
  cmake_parse_arguments(A "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs AND NOT A_SOURCES)
    # Header-only (or not yet written) modules still give their users include paths and dependencies.
    add_library(${NAME} INTERFACE)
    target_include_directories(${NAME} INTERFACE ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
    target_link_libraries(${NAME} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${NAME} STATIC ${srcs} ${A_SOURCES})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
  target_link_libraries(${NAME} PUBLIC ${A_DEPS})
endfunction()

# hh_keep_registration(LIBRARY SYMBOL): every binary that links LIBRARY keeps the object file defining the
# extern "C" SYMBOL (the linker is told it is needed), so the module's type registration in that file is
# never dropped, even from a binary that names none of its types.
function(hh_keep_registration LIBRARY SYMBOL)
  target_link_options(${LIBRARY} INTERFACE "LINKER:--undefined=${SYMBOL}")
endfunction()

# hh_test(NAME [LIBS lib...] [SOURCES extra...]): one GoogleTest binary of every .cpp in the calling folder,
# registered case by case with CTest.
function(hh_test NAME)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${NAME} ${srcs} ${A_SOURCES})
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR} ${HH_GENERATED_DIR})
  target_link_libraries(${NAME} PRIVATE ${A_LIBS} GTest::gmock GTest::gtest_main)
  # Line tables are enough to read a failing test's trace; full debug info made test bodies a quarter slower.
  target_compile_options(${NAME} PRIVATE -g1)
  target_compile_definitions(${NAME} PRIVATE HH_DATA_DIR="${HH_DATA_DIR}" HH_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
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
