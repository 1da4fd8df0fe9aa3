# What `cmake --install` puts where, and the Debian package of the same files
# (`cpack -G DEB` in the build folder):
#   bin/                      the five programs
#   lib/zelmcurvano/          the libraries, the run-time module and the
#                             component's registration program, found through
#                             the programs' run path: nothing lands on the
#                             system's library path
#   share/zelmcurvano/        the build's share folder as it stands
#   share/applications, share/mime/packages, share/icons/hicolor
#                             the desktop entry, the type of .xy files, the icon
#   /etc/xdg (prefix /usr), else <prefix>/etc/xdg
#                             the component registered for every user
include(GNUInstallDirs)

set(ZELM_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/zelmcurvano)
file(RELATIVE_PATH zelm_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/zelmcurvano)
# The programs look for their share folder at ../share/zelmcurvano, as in the
# build folder.
file(RELATIVE_PATH zelm_bin_to_data ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
if(NOT zelm_bin_to_data STREQUAL "../share")
  message(FATAL_ERROR "CMAKE_INSTALL_DATADIR must be the folder share beside CMAKE_INSTALL_BINDIR")
endif()

set(zelm_programs zelmcurvano quentab pelvorn marbet dralbo)
set(zelm_libraries runtime draw forms zelm zelm_ondemand dorvik6 pivrelaa fractalkernel)
# The acquisition wizard runs the registration program when the component
# cannot be made; the program that writes the demonstration files is a build
# tool and stays out.
set(zelm_helpers pivrelaa-register)
install(TARGETS ${zelm_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${zelm_libraries} LIBRARY DESTINATION ${ZELM_INSTALL_LIBDIR})
install(TARGETS ${zelm_helpers} RUNTIME DESTINATION ${ZELM_INSTALL_LIBDIR})
set_target_properties(${zelm_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/${zelm_bin_to_lib}")
set_target_properties(${zelm_libraries} ${zelm_helpers} PROPERTIES INSTALL_RPATH "$ORIGIN")

# The share folder the build made, with the spreadsheet side's launchers
# runnable by every user (they start the script through python3 itself).
install(DIRECTORY ${ZELM_SHARE_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zelmcurvano
  REGEX "/sheetlink/[^/.]+$"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The desktop entry has the name the association writes in the user's folder,
# so that the user's hides it as one entry. The package names no default
# handler of .xy files: the association makes the program the user's.
set(zelm_packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${zelm_packaging}/zelm-curvano.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zelm_packaging}/zelm-curvano-graphic.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${zelm_packaging}/zelmcurvano.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The component registered for every user: the class, and the library by its
# name alone, which the program finds in its own installation's folders. The
# folder follows the prefix given at install time (CPack installs at /usr).
file(STRINGS ${PROJECT_SOURCE_DIR}/pivrelaa/trelvan.h zelm_ids REGEX "(classId|progId) = ")
string(REGEX REPLACE ".*classId = \"([^\"]+)\".*" "\\1" zelm_class_id "${zelm_ids}")
string(REGEX REPLACE ".*progId = \"([^\"]+)\".*" "\\1" zelm_prog_id "${zelm_ids}")
set(zelm_registry ${CMAKE_BINARY_DIR}/packaging/zelmcurvano-components.ini)
configure_file(${zelm_packaging}/zelmcurvano-components.ini.in ${zelm_registry} @ONLY)
install(CODE "
  get_filename_component(zelm_prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  get_filename_component(zelm_prefix_name \"\${zelm_prefix}\" NAME)
  if(zelm_prefix_name STREQUAL \"usr\")
    get_filename_component(zelm_xdg \"\${zelm_prefix}/../etc/xdg\" ABSOLUTE)
  else()
    set(zelm_xdg \"\${zelm_prefix}/etc/xdg\")
  endif()
  file(INSTALL \"${zelm_registry}\" DESTINATION \"\${zelm_xdg}\")
")

# The copyright and the changelog every package carries; the changelog's
# version is the project's.
file(STRINGS ${zelm_packaging}/changelog zelm_changelog_top LIMIT_COUNT 1)
if(NOT zelm_changelog_top MATCHES "^zelmcurvano \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog does not begin with version ${PROJECT_VERSION}")
endif()
set(zelm_changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
execute_process(COMMAND gzip -9n -c ${zelm_packaging}/changelog OUTPUT_FILE ${zelm_changelog_gz}
  COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zelm_packaging}/changelog)
install(FILES ${zelm_packaging}/copyright ${zelm_changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelmcurvano)

# The Debian package. Its dependencies are those the programs link, found by
# dpkg-shlibdeps, and the Qt plugins they load (the SQLite and ODBC drivers,
# the latter over unixODBC, and the X11 platform, which Qt only recommends);
# the spreadsheet link needs Calc and its Python bridge, the Paradox import
# pxlib, both opened only when used. Nothing installed needs ISA-L: only the
# benchmark's picture writer links it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmcurvano)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelm-Curvano maintainers <maintainers@zelmcurvano.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plotting and analysis of numeric series")
set(CPACK_PACKAGE_DESCRIPTION "A desktop system for plotting and analysing numeric series: data sets, graphs
on screen and printer, statistics, series and fractal generators, bellows
patterns and CAD scripts, database import, spreadsheet links, web services and
PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-odbc, libodbc2, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-calc, python3-uno, pxlib1")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-postgresql, odbc-mdbtools, libsqliteodbc")
set(CPACK_STRIP_FILES ON)
# The registry is the administrator's to change, and goes with a purge.
file(WRITE ${CMAKE_BINARY_DIR}/packaging/conffiles "/etc/xdg/zelmcurvano-components.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/conffiles)
set(CPACK_POST_BUILD_SCRIPTS ${zelm_packaging}/noldconfig.cmake)
include(CPack)
