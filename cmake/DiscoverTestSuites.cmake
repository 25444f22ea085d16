# Run after a test program is built (cmake -P): writes CTEST_FILE with the
# CTest tests of TEST_EXECUTABLE, each running one or more cases of a suite
# in one process. TIMES is a CTest cost file of a tree that ran the same cases
# one by one: the cases of a suite, in order, share a process while their
# times there add up to at most BUDGET seconds, so that many short cases pay
# for one process start while long ones still run side by side. A case with
# no time, and each case that LONG or ALONE names (gtest filters, either may
# be empty), runs alone; LONG cases get five minutes. A case alone is marked
# skipped when it says so; a process of several is not, so that one skipped
# case cannot hide another's failure. Disabled cases get no test.
#   -D TEST_EXECUTABLE=... -D WORKING_DIRECTORY=... -D LABEL=... -D LONG=...
#   -D ALONE=... -D TIMES=... -D BUDGET=... -D CTEST_FILE=...
# The project's policies, so that a quoted word is never taken for a
# variable's name.
cmake_minimum_required(VERSION 3.25)

# The names of the cases `filter` selects, as Suite.Case, disabled ones left
# out.
function(list_cases filter out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
      ${TEST_EXECUTABLE} --gtest_list_tests "--gtest_filter=${filter}"
    WORKING_DIRECTORY ${WORKING_DIRECTORY}
    TIMEOUT 60
    RESULT_VARIABLE status
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} did not list its tests (${status}):\n${listing}${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(cases "")
  set(suite "")
  foreach(line IN LISTS lines)
    # A parameter's value follows the name after "  # ".
    string(REGEX REPLACE " +#.*" "" line "${line}")
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  (.+)$" AND suite)
      set(case "${suite}.${CMAKE_MATCH_1}")
      if(NOT case MATCHES "(^|\\.|/)DISABLED_")
        list(APPEND cases "${case}")
      endif()
    endif()
  endforeach()
  set(${out} "${cases}" PARENT_SCOPE)
endfunction()

# CMake counts in whole numbers: times are kept in milliseconds.
if(TIMES AND EXISTS "${TIMES}")
  file(STRINGS "${TIMES}" rows)
  foreach(row IN LISTS rows)
    if(row STREQUAL "---")
      break()
    endif()
    # A case that never passed there has no time.
    if(row MATCHES "^([^ ]+) [1-9][0-9]* ([0-9]+)(\\.([0-9]*))?$")
      set(fraction "${CMAKE_MATCH_4}000")
      string(SUBSTRING "${fraction}" 0 3 fraction)
      math(EXPR ms "${CMAKE_MATCH_2} * 1000 + 1${fraction} - 1000")
      set("ms_${CMAKE_MATCH_1}" ${ms})
    endif()
  endforeach()
endif()
math(EXPR budget_ms "${BUDGET} * 1000")

set(script "")
set(properties "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] \
ENVIRONMENT [==[QT_QPA_PLATFORM=offscreen]==] LABELS ${LABEL}")

# One test of the cases in `cases` (a list), named by the first and how many
# follow it, and costing `ms` where known, so that CTest starts the longest
# first.
function(add_process_test cases ms extra)
  list(GET cases 0 name)
  list(LENGTH cases count)
  if(count GREATER 1)
    math(EXPR more "${count} - 1")
    string(APPEND name "+${more}")
  endif()
  list(JOIN cases ":" filter)
  if(count EQUAL 1)
    string(APPEND extra " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  if(NOT ms STREQUAL "")
    math(EXPR seconds "${ms} / 1000")
    math(EXPR fraction "${ms} % 1000 + 1000")
    string(SUBSTRING "${fraction}" 1 3 fraction)
    string(APPEND extra " COST ${seconds}.${fraction}")
  endif()
  string(APPEND script "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] "
    "[==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ${properties}${extra})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

set(apart "")
foreach(kind LONG ALONE)
  if(${kind})
    list_cases("${${kind}}" cases)
    set(extra "")
    if(kind STREQUAL "LONG")
      set(extra " TIMEOUT 300")
    endif()
    foreach(case IN LISTS cases)
      add_process_test("${case}" "${ms_${case}}" "${extra}")
    endforeach()
    list(APPEND apart ${${kind}})
  endif()
endforeach()

set(rest "*")
if(apart)
  list(JOIN apart ":" apart)
  set(rest "-${apart}")
endif()
list_cases("${rest}" cases)
set(group "")
set(group_ms 0)
macro(end_group)
  if(group)
    add_process_test("${group}" "${group_ms}" "")
    set(group "")
  endif()
endmacro()
foreach(case IN LISTS cases)
  string(REGEX REPLACE "\\.[^.]*$" "" suite "${case}")
  set(ms "${ms_${case}}")
  # A case without a time runs alone.
  if(ms STREQUAL "")
    end_group()
    add_process_test("${case}" "" "")
    continue()
  endif()
  math(EXPR total "${group_ms} + ${ms}")
  if(group AND suite STREQUAL group_suite AND total LESS_EQUAL budget_ms)
    list(APPEND group "${case}")
    set(group_ms ${total})
  else()
    end_group()
    set(group "${case}")
    set(group_suite "${suite}")
    set(group_ms ${ms})
  endif()
endforeach()
end_group()
file(WRITE "${CTEST_FILE}" "${script}")
