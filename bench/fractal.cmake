# bench_fractal opens the companion library and the kernel at run time from
# its own folder: build them with it. Its reference loop has an AVX2 copy
# and an AVX-512 copy, each in its own file; no product may be fused into a
# sum in any, so that all give the plain loop's pixels.
if(TARGET bench_fractal)
  foreach(lib dorvik6 fractalkernel)
    if(TARGET ${lib})
      add_dependencies(bench_fractal ${lib})
    endif()
  endforeach()
  add_library(bench_fractalref STATIC ${CMAKE_CURRENT_LIST_DIR}/fractalref_avx2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fractalref_avx512.cpp)
  target_include_directories(bench_fractalref PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(bench_fractalref PRIVATE -ffp-contract=off)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fractalref_avx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/fractalref_avx512.cpp PROPERTIES COMPILE_OPTIONS
    -mavx512f)
  target_compile_options(bench_fractal PRIVATE -ffp-contract=off)
  target_link_libraries(bench_fractal PRIVATE bench_fractalref)
endif()
if(TARGET bench_fractloop)
  target_compile_options(bench_fractloop PRIVATE -ffp-contract=off)
endif()
