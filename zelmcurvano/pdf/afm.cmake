# Font metrics of the fourteen standard PDF faces for the PDF writer. Debian's
# fonts-urw-base35 ships metric-compatible AFM files under other names; they
# are copied beside the binaries as share/zelmcurvano/afm/<face>.afm, where
# the writer looks by default, and installed to the same place.
set(ZELM_URW_DIR /usr/share/fonts/type1/urw-base35 CACHE PATH "Folder of the URW base 35 AFM files")
set(zelm_afm_dir ${CMAKE_BINARY_DIR}/share/zelmcurvano/afm)
set(zelm_afm_faces
  Helvetica:NimbusSans-Regular
  Helvetica-Bold:NimbusSans-Bold
  Helvetica-Oblique:NimbusSans-Italic
  Helvetica-BoldOblique:NimbusSans-BoldItalic
  Times-Roman:NimbusRoman-Regular
  Times-Bold:NimbusRoman-Bold
  Times-Italic:NimbusRoman-Italic
  Times-BoldItalic:NimbusRoman-BoldItalic
  Courier:NimbusMonoPS-Regular
  Courier-Bold:NimbusMonoPS-Bold
  Courier-Oblique:NimbusMonoPS-Italic
  Courier-BoldOblique:NimbusMonoPS-BoldItalic
  Symbol:StandardSymbolsPS
  ZapfDingbats:D050000L)
file(MAKE_DIRECTORY ${zelm_afm_dir})
foreach(pair ${zelm_afm_faces})
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 face)
  list(GET parts 1 urw)
  set(src ${ZELM_URW_DIR}/${urw}.afm)
  if(EXISTS ${src})
    configure_file(${src} ${zelm_afm_dir}/${face}.afm COPYONLY)
  else()
    message(WARNING "Font metrics ${src} not found (package fonts-urw-base35): the PDF writer lacks ${face}")
  endif()
endforeach()
