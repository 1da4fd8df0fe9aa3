# bench_fractal opens the companion library and the kernel at run time from
# its own folder: build them with it. Its reference loop has an AVX2 copy in
# its own file; no product may be fused into a sum in either, so that both
# give the plain loop's pixels.
if(TARGET bench_fractal)
  foreach(lib dorvik6 fractalkernel)
    if(TARGET ${lib})
      add_dependencies(bench_fractal ${lib})
    endif()
  endforeach()
  add_library(bench_fractalref STATIC ${CMAKE_CURRENT_LIST_DIR}/fractalref_avx2.cpp)
  target_include_directories(bench_fractalref PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(bench_fractalref PRIVATE -mavx2 -ffp-contract=off)
  target_compile_options(bench_fractal PRIVATE -ffp-contract=off)
  target_link_libraries(bench_fractal PRIVATE bench_fractalref)
endif()
if(TARGET bench_fractloop)
  target_compile_options(bench_fractloop PRIVATE -ffp-contract=off)
endif()
