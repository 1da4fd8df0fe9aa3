# zelm_include_dir(VAR NAME PATH...)
# A folder of the build tree that holds only the given paths of the source
# tree (folders or files, as links, under their own names), so that a target
# given it as its include path reaches those and nothing else of the
# repository. VAR receives the folder.
function(zelm_include_dir var name)
  set(dir ${CMAKE_BINARY_DIR}/include/${name})
  # A link an earlier configure made for a path no longer given goes, so that
  # a folder that stops needing another stops seeing it. Links are removed,
  # never followed.
  file(GLOB_RECURSE old LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  foreach(path ${old})
    if(IS_SYMLINK ${dir}/${path} AND NOT path IN_LIST ARGN)
      file(REMOVE ${dir}/${path})
    endif()
  endforeach()
  foreach(path ${ARGN})
    get_filename_component(parent ${dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${dir}/${path})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${dir}/${path} SYMBOLIC)
    endif()
  endforeach()
  set(${var} ${dir} PARENT_SCOPE)
endfunction()

# zelm_library(NAME [SHARED|STATIC] [OWN_FOLDER] SOURCES ... DEPS ...)
# A library of the project; its folder's parent is on the include path, so
# headers are included as "runtime/numfile.h", "zelmcurvano/core/state.h".
# With OWN_FOLDER only its own folder is, and those of the libraries it links:
# the layers beneath the main program include nothing above them.
function(zelm_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;OWN_FOLDER" "" "SOURCES;DEPS" ${ARGN})
  set(kind STATIC)
  if(ARG_SHARED)
    set(kind SHARED)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  if(ARG_OWN_FOLDER)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    zelm_include_dir(inc ${name} ${folder})
    target_include_directories(${name} PUBLIC ${inc})
  else()
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# zelm_pch(TARGET)
# Precompiles the headers that most files of a test program read (Qt Core,
# the standard library and the test library). The libraries go without, so
# that a build folder without tests finds their objects in the compiler cache.
# Every test program reuses one precompiled header: each one weighs about
# 160 MB, and a copy per program filled small build disks.
function(zelm_pch target)
  if(ZELM_NO_PCH)
    return()
  endif()
  if(NOT TARGET zelm_pch_host)
    add_library(zelm_pch_host OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_host.cpp)
    # Only what every test program defines: a macro defined here and not
    # in a program would make the compiler set the header aside.
    target_link_libraries(zelm_pch_host PRIVATE Qt6::Core GTest::gtest)
    target_include_directories(zelm_pch_host PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(zelm_pch_host PRIVATE -O1 ${ZELM_TEST_NO_SANITIZE})
    set_target_properties(zelm_pch_host PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_precompile_headers(zelm_pch_host PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_test.h)
  endif()
  target_precompile_headers(${target} REUSE_FROM zelm_pch_host)
endfunction()

# zelm_testprogram(NAME)
# What every test program shares: the precompiled headers, and -O1, which
# halves the compile time of test code and leaves the code under test as it is.
#
# Under the sanitizers only the code under test is instrumented: the test
# code itself compiles three times faster without, and the program's
# libraries, where the faults are looked for, keep every check. The test
# programs still link the sanitizers' run time.
# Test files that give their own helpers names another file of the same
# program also uses: they compile alone, not in a batch.
set(ZELM_TESTS_ALONE
  dorvik6/criteria_test.cpp dorvik6/devices_test.cpp dorvik6/fractal_set_test.cpp
  dorvik6/helpviewer_test.cpp runtime/numfile_test.cpp runtime/vbstr_test.cpp
  zelmcurvano/bellows/cadscript_test.cpp zelmcurvano/bellows/compact_test.cpp
  zelmcurvano/bellows/drawing_test.cpp zelmcurvano/bellows/geometry_test.cpp
  zelmcurvano/bellows/linkparse_test.cpp zelmcurvano/bellows/linkpoints_test.cpp
  zelmcurvano/extdata/readers_test.cpp zelmcurvano/extdata/recordset_test.cpp
  zelmcurvano/extdata/search_test.cpp zelmcurvano/extdata/sqlsource_test.cpp
  zelmcurvano/graphwin/print_test.cpp zelmcurvano/grid/editing_test.cpp
  zelmcurvano/grid/entry_test.cpp zelmcurvano/linrel/command_test.cpp
  dorvik6/filteroptions_test.cpp zelmcurvano/bellows/linesfile_test.cpp
  zelmcurvano/graphwin/firstplot_test.cpp zelmcurvano/curves/onecurve_test.cpp
  zelmcurvano/curves/printpass_test.cpp zelmcurvano/acquisition/wizard_test.cpp
  zelmcurvano/core/MESSAGIZ_test.cpp zelmcurvano/core/errtexts_test.cpp
  zelmcurvano/output/lengths_test.cpp zelmcurvano/output/wrappers_test.cpp
  zelmcurvano/mainwin/PRINCIPZ_test.cpp zelmcurvano/services/printfin_test.cpp
  zelmcurvano/mainwin/resolution_test.cpp zelmcurvano/services/viewer_test.cpp
  zelmcurvano/acquisition/datecalc_test.cpp zelmcurvano/maintenance/deletion_test.cpp
  zelmcurvano/acquisition/filters_test.cpp zelmcurvano/grid/reopen_test.cpp
  zelmcurvano/messages/commondlg_test.cpp
  zelmcurvano/mainwin/graphservices_test.cpp zelmcurvano/output/preview_test.cpp
  zelmcurvano/output/printsel_test.cpp zelmcurvano/output/background_test.cpp
  zelmcurvano/output/imageelem_test.cpp zelmcurvano/messages/leftovers_test.cpp
  zelmcurvano/core/showmsg_test.cpp zelmcurvano/curves/regression_test.cpp)

function(zelm_testprogram name)
  zelm_pch(${name})
  target_compile_options(${name} PRIVATE -O1 ${ZELM_TEST_NO_SANITIZE})
  # Test files compile in batches: most of their cost is the headers and
  # templates they share, paid once a batch instead of once a file.
  if(ZELM_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # In a batch each file counts as a header of the batch's file, and GCC
    # then warns of every fixture kept in an anonymous namespace.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
    get_target_property(sources ${name} SOURCES)
    foreach(source ${sources})
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${path})
      if(path IN_LIST ZELM_TESTS_ALONE)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
endfunction()

# zelm_test(NAME SOURCES ... DEPS ...)
# A GoogleTest program, registered with CTest suite by suite (one process
# runs a suite's tests in turn). Window tests run on the offscreen platform;
# every test program gets its own HOME.
# The seed of the shuffled whole run of each test program (1..99999).
set(ZELM_SHUFFLE_SEED 1 CACHE STRING "Seed of the tests' shuffled run")

function(zelm_test name)
  if(NOT ZELM_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zelm_testmain GTest::gtest)
  zelm_testprogram(${name})
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROG=$<TARGET_FILE:${name}> -D NAME=${name} -D OUT=${suites}
      -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D SEED=${ZELM_SHUFFLE_SEED}
      -P ${PROJECT_SOURCE_DIR}/cmake/suites.cmake
    BYPRODUCTS ${suites}
    VERBATIM)
  set(include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${include}
    "if(EXISTS [==[${suites}]==])\n  include([==[${suites}]==])\nelse()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include})
endfunction()

# zelm_fuzzers([LAYERED] DIRS dir... [SOURCES extra...] DEPS lib...)
# Every <dir>/<name>_fuzz.cpp is a fuzz harness. With ZELM_FUZZ (Clang) it
# becomes the libFuzzer program fuzz_<folder>_<name>; in the ordinary build
# with tests it becomes the CTest test fuzz.<folder>.<name>, which feeds the
# harness every file of <dir>/testdata/fuzz/<name>/seeds and regress.
function(zelm_fuzzers)
  cmake_parse_arguments(ARG "LAYERED" "" "DIRS;SOURCES;DEPS" ${ARGN})
  if(NOT ZELM_FUZZ AND NOT ZELM_TESTS)
    return()
  endif()
  foreach(dir ${ARG_DIRS})
    file(GLOB harnesses CONFIGURE_DEPENDS ${dir}/*_fuzz.cpp)
    get_filename_component(folder ${dir} NAME)
    foreach(harness ${harnesses})
      get_filename_component(stem ${harness} NAME_WE)
      string(REGEX REPLACE "_fuzz$" "" name ${stem})
      set(target fuzz_${folder}_${name})
      if(ZELM_FUZZ)
        add_executable(${target} ${harness} ${ARG_SOURCES})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      else()
        add_executable(${target} ${harness} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay.cpp ${ARG_SOURCES})
        add_test(NAME fuzz.${folder}.${name} COMMAND ${target} ${dir}/testdata/fuzz/${name})
        set_tests_properties(fuzz.${folder}.${name} PROPERTIES
          ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
      endif()
      target_link_libraries(${target} PRIVATE ${ARG_DEPS})
      # A harness of the main program's folders sees the tests' view of the
      # tree, as the folder's tests do.
      if(ARG_LAYERED)
        zelm_layered_test(${target} zelm_${folder})
      else()
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
      endif()
    endforeach()
  endforeach()
endfunction()
