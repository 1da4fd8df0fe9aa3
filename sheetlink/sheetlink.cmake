# The spreadsheet side of the link: the server, its launchers in the share
# folder, and the tests that talk to a real Calc through it (one server for
# the whole test program, started and stopped by CTest fixtures).
set(sheetlink_src ${PROJECT_SOURCE_DIR}/sheetlink)
file(MAKE_DIRECTORY ${ZELM_SHARE_OUT}/sheetlink)
configure_file(${sheetlink_src}/sheetlink.py ${ZELM_SHARE_OUT}/sheetlink/sheetlink.py COPYONLY)
foreach(word soffice excel 123w)
  file(WRITE ${ZELM_SHARE_OUT}/sheetlink/${word}
    "#!/bin/sh\nexec /usr/bin/python3 \"$(dirname \"$0\")/sheetlink.py\" --service ${word} \"$@\"\n")
  file(CHMOD ${ZELM_SHARE_OUT}/sheetlink/${word} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()

if(NOT ZELM_TESTS)
  return()
endif()
set(sheetlink_run ${CMAKE_BINARY_DIR}/sheetlink-run)
add_executable(zelm_sheetlink_test ${sheetlink_src}/sheetlink_check.cpp)
target_link_libraries(zelm_sheetlink_test PRIVATE zelm_testsupport zelm_testmain GTest::gtest)
target_compile_definitions(zelm_sheetlink_test PRIVATE ZELM_SHEETLINK_RUN="${sheetlink_run}")
add_test(NAME sheetlink.start COMMAND ${sheetlink_src}/fixture.sh start ${sheetlink_run})
add_test(NAME sheetlink.stop COMMAND ${sheetlink_src}/fixture.sh stop ${sheetlink_run})
add_test(NAME sheetlink.link COMMAND zelm_sheetlink_test)
set_tests_properties(sheetlink.start PROPERTIES FIXTURES_SETUP sheetlink TIMEOUT 360)
set_tests_properties(sheetlink.stop PROPERTIES FIXTURES_CLEANUP sheetlink TIMEOUT 60)
set_tests_properties(sheetlink.link PROPERTIES FIXTURES_REQUIRED sheetlink TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELM_DDE_DIR=${sheetlink_run}/dde")
# The import of a spreadsheet's data area through the same server.
add_test(NAME sheetlink.import COMMAND zelm_extdata_test --gtest_filter=WholeImport.Spreadsheet*)
set_tests_properties(sheetlink.import PROPERTIES FIXTURES_REQUIRED sheetlink TIMEOUT 300
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZELM_DDE_DIR=${sheetlink_run}/dde;ZELM_SHEETLINK_BOOKS=${sheetlink_run}/books")
