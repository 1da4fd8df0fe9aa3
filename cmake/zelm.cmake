# zelm_library(NAME [SHARED|STATIC] SOURCES ... DEPS ...)
# A library of the project; its folder's parent is on the include path, so
# headers are included as "runtime/numfile.h", "zelmcurvano/core/state.h".
function(zelm_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "SOURCES;DEPS" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# zelm_test(NAME SOURCES ... DEPS ...)
# A GoogleTest program, registered with CTest test by test. Window tests
# run on the offscreen platform; every test gets its own HOME.
function(zelm_test name)
  if(NOT ZELM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zelm_testmain GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
