# The help texts of the help viewer, one rich-text file per language, copied
# into the build's share folder where the installed program looks for them.
set(dorvik6_help_texts
  ${CMAKE_CURRENT_LIST_DIR}/Zelm-cva.rtf
  ${CMAKE_CURRENT_LIST_DIR}/Zelm-cvf.rtf)
set(dorvik6_help_out)
foreach(f ${dorvik6_help_texts})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${ZELM_SHARE_OUT}/help/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZELM_SHARE_OUT}/help
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${ZELM_SHARE_OUT}/help/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND dorvik6_help_out ${ZELM_SHARE_OUT}/help/${name})
endforeach()
add_custom_target(dorvik6_help ALL DEPENDS ${dorvik6_help_out})
add_dependencies(dorvik6 dorvik6_help)
if(TARGET dorvik6_test)
  add_dependencies(dorvik6_test dorvik6_help)
endif()
