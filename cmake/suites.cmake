# Run after a test program is linked: lists its tests and writes one CTest
# test a suite, "<program>.<suite>", for ctest to include. A process costs
# about a second to start under the sanitizers, more than most tests.
#   cmake -D PROG=... -D NAME=... -D OUT=... -D WORKDIR=... -P suites.cmake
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

set(script "")
foreach(suite IN LISTS suites)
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
file(WRITE "${OUT}" "${script}")
