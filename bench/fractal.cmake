# bench_fractal opens the companion library and the kernel at run time from
# its own folder: build them with it.
if(TARGET bench_fractal)
  foreach(lib dorvik6 fractalkernel)
    if(TARGET ${lib})
      add_dependencies(bench_fractal ${lib})
    endif()
  endforeach()
endif()
