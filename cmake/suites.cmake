# Run after a test program is linked: lists its tests and writes one CTest
# test a suite, "<program>.<suite>", for ctest to include. A process costs
# about a second to start under the sanitizers, more than most tests.
# One more test, "<program>.shuffled", runs the whole program in one process
# in an order shuffled by a fixed seed (SEED, printed by the run): a test
# that needs another to run before it, or that leaves something behind for
# the next, fails there.
#   cmake -D PROG=... -D NAME=... -D OUT=... -D WORKDIR=... [-D SEED=...] -P suites.cmake
execute_process(COMMAND "${PROG}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE rc
  TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROG} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    # A suite kept off, or a test kept off, is not run: it only counts
    # the tests that are.
    if(NOT suite MATCHES "(^|/)DISABLED_" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      if(NOT DEFINED count_${suite})
        list(APPEND suites "${suite}")
        set(count_${suite} 0)
      endif()
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endif()
endforeach()

if(NOT DEFINED SEED OR SEED STREQUAL "")
  set(SEED 1)
endif()
set(script "")
set(total 0)
set(names "")
foreach(suite IN LISTS suites)
  math(EXPR total "${total} + ${count_${suite}}")
  list(APPEND names "${NAME}.${suite}")
  math(EXPR timeout "${count_${suite}} * 60")
  if(timeout LESS 300)
    set(timeout 300)
  elseif(timeout GREATER 1800)
    set(timeout 1800)
  endif()
  string(APPEND script
    "add_test([=[${NAME}.${suite}]=] [==[${PROG}]==] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${NAME}.${suite}]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout})\n")
endforeach()
if(total GREATER 0)
  math(EXPR timeout "${total} * 20")
  if(timeout LESS 600)
    set(timeout 600)
  elseif(timeout GREATER 3600)
    set(timeout 3600)
  endif()
  string(APPEND script
    "add_test([=[${NAME}.shuffled]=] [==[${PROG}]==] --gtest_shuffle --gtest_random_seed=${SEED})\n"
    "set_tests_properties([=[${NAME}.shuffled]=] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]"
    " ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT ${timeout} COST ${total})\n")
  # The shuffled run writes the same files as the suites' own runs (their
  # outputs, their registrations): it starts once those have ended.
  list(JOIN names ";" depends)
  string(APPEND script
    "set_tests_properties([=[${NAME}.shuffled]=] PROPERTIES DEPENDS [=[${depends}]=])\n")
endif()
file(WRITE "${OUT}" "${script}")
