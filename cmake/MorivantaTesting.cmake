# morivanta_add_tests(<name> [THREADED] [WEB] SOURCES <files...> LIBS <targets...>
#                     [LONG <gtest filter>] [ALONE <gtest filter>])
# One GoogleTest executable per library; every test runs under Qt's offscreen
# platform through the shared test main, from a scratch current folder.
# The tests that LONG names (fresh processes one after another, or a lesson
# read aloud whole, run after run) are given five minutes instead of the
# run's time-out.
# Each test case is a process of its own. A tree configured with
# MORIVANTA_TEST_TIMES_FROM, the folder of a tree that ran the cases so
# (CI's sanitizer trees, where a process's start, the web engine's libraries
# and the checker's memory, costs several times more than most cases), runs
# the short cases of a suite together in processes of at most fifteen seconds
# of that tree's time (cmake/DiscoverTestSuites.cmake); the cases that LONG or
# ALONE names (such as one that ends the program's parts) run alone there too.
# THREADED suites exercise threads of their own and also run under
# ThreadSanitizer (the target threaded_tests builds them all). WEB suites
# show web pages: their main prepares the web engine before Qt starts.
# Tests carry line tables only (-g1), enough for a failure's stack, and are
# not optimised (-O0): their own code runs once and does little, the code
# they test is optimised in its libraries, and even light optimisation (-O1)
# took a fifth more of their compile time, half under the sanitizers.
# They share one precompiled header of the test frameworks and Qt with the
# test main.
# With the standard library's headers precompiled, GCC 12 inlines std::string
# further and reports copies out of bounds that are not (fixed in GCC 13).
set(MORIVANTA_TEST_TIMES_FROM "" CACHE PATH
  "A build folder whose test times group the short test cases of a suite into one process")
add_custom_target(threaded_tests)
# Tests that start the project's Python scripts run Debian's interpreter where
# it is there: a version manager's shim ahead of it on the PATH costs seconds
# a start on a loaded machine, past the tests' bounds for a service to start.
find_program(MORIVANTA_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(MORIVANTA_PYTHON3 python3)
set(MORIVANTA_TEST_COMPILE_OPTIONS -g1 -O0 ${MORIVANTA_EXIT_DESTRUCTORS_ALLOWED})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND MORIVANTA_TEST_COMPILE_OPTIONS
    -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
endif()

# The precompiled header of the test frameworks and Qt, for a target. Loading
# it takes seconds, so the file of moc code that each target gets, empty where
# its sources include their own, does without it.
function(morivanta_use_test_header target)
  target_precompile_headers(${target} REUSE_FROM morivanta_test_header)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A program of the tests that runs the web engine takes what AddressSanitizer
# must let pass there, in the executable itself: the sanitizer asks for these
# without making the linker take them from a library.
function(morivanta_web_engine_sanitizer_options target)
  if(MORIVANTA_SANITIZE MATCHES "address")
    target_sources(${target} PRIVATE
      ${PROJECT_SOURCE_DIR}/platform/testing/web_engine_sanitizer_options.cpp)
  endif()
endfunction()

function(morivanta_add_tests name)
  cmake_parse_arguments(ARG "THREADED;WEB" "LONG;ALONE" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(test_main morivanta_test_main)
  if(ARG_WEB)
    set(test_main morivanta_test_main_web)
    # The web views load it from the application folder.
    add_dependencies(${name} morivanta_platform_web_engine)
    morivanta_web_engine_sanitizer_options(${name})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${test_main})
  target_compile_options(${name} PRIVATE ${MORIVANTA_TEST_COMPILE_OPTIONS})
  morivanta_use_test_header(${name})
  # A suite whose own macros void the header compiles without it.
  set_target_properties(${name} PROPERTIES PCH_WARN_INVALID OFF)
  set(label plain)
  if(ARG_THREADED)
    set(label threaded)
    add_dependencies(threaded_tests ${name})
  endif()
  if(MORIVANTA_TEST_TIMES_FROM)
    morivanta_add_grouped_tests(${name} ${label} "${ARG_LONG}" "${ARG_ALONE}")
    return()
  endif()
  set(filter "")
  if(ARG_LONG)
    set(filter TEST_FILTER "-${ARG_LONG}")
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests TEST_FILTER "${ARG_LONG}"
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${label} TIMEOUT 300
      DISCOVERY_TIMEOUT 60)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests ${filter}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# The CTest tests of <name>, grouped once it is built by the times of
# MORIVANTA_TEST_TIMES_FROM.
function(morivanta_add_grouped_tests name label long alone)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_grouped.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${name}>
      -D WORKING_DIRECTORY=${CMAKE_BINARY_DIR}/tests -D LABEL=${label}
      -D LONG=${long} -D ALONE=${alone} -D CTEST_FILE=${ctest_file}
      -D TIMES=${MORIVANTA_TEST_TIMES_FROM}/Testing/Temporary/CTestCostData.txt -D BUDGET=15
      -P ${PROJECT_SOURCE_DIR}/cmake/DiscoverTestSuites.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_grouped_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${ctest_file}]==])\n"
    "  include([==[${ctest_file}]==])\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The client loads the speech library from its own folder, so a suite whose
# code reads aloud runs from tests/<folder>/ beside a copy of it, or of the
# stand-in named by LIBRARY; a benchmark from benchmarks/<folder>/ with IN
# benchmarks.
function(morivanta_tests_beside_speech_library target folder)
  cmake_parse_arguments(ARG "" "LIBRARY;IN" "" ${ARGN})
  if(NOT ARG_LIBRARY)
    set(ARG_LIBRARY Vocalith)
  endif()
  if(NOT ARG_IN)
    set(ARG_IN tests)
  endif()
  set(dir ${CMAKE_BINARY_DIR}/${ARG_IN}/${folder})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  add_custom_command(
    OUTPUT ${dir}/libVocalith.so
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${ARG_LIBRARY}> ${dir}/libVocalith.so
    DEPENDS ${ARG_LIBRARY})
  add_custom_target(${target}_speech_library DEPENDS ${dir}/libVocalith.so)
  add_dependencies(${target} ${target}_speech_library)
endfunction()

# morivanta_add_benchmark(<name> <sources...> LIBS <targets...>)
# A Google Benchmark program in benchmarks/, run by hand. The sanitizer
# trees build it only when asked: there it would time the checkers.
find_package(benchmark REQUIRED)
function(morivanta_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  target_compile_options(${name} PRIVATE ${MORIVANTA_EXIT_DESTRUCTORS_ALLOWED})
  if(MORIVANTA_SANITIZE)
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endfunction()
