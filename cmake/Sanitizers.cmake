# Sanitized builds: AddressSanitizer with its leak check at exit, and UndefinedBehaviorSanitizer.
option(VX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(NOT VX_SANITIZE)
  return()
endif()
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

# The graphics driver and its GL libraries unload before the leak check, and what they kept is
# then reported from code nobody can name. Tests that draw with the GPU (vx_test(... GPU)) keep
# them loaded to the end by preloading them, so what they hold stays reachable; the little that
# is still theirs is listed in tools/lsan-gpu-drivers.supp. (Preloading puts them ahead of the
# sanitizer runtime, whose start-up check of that order is turned off for these tests.)
set(gl_dir "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}")
set(preload "")
foreach(lib dri/swrast_dri.so libGL.so.1 libGLX_mesa.so.0 libEGL.so.1 libEGL_mesa.so.0 libdbus-1.so.3)
  if(EXISTS "${gl_dir}/${lib}")
    list(APPEND preload "${gl_dir}/${lib}")
  endif()
endforeach()
list(JOIN preload ":" preload)
set(VX_GPU_TEST_ENVIRONMENT
  "ASAN_OPTIONS=verify_asan_link_order=0"
  "LD_PRELOAD=${preload}"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan-gpu-drivers.supp")
# The same for programs started by scripts (scripts/window-soak.sh): one VAR=value a line.
list(JOIN VX_GPU_TEST_ENVIRONMENT "\n" gpu_env_lines)
file(WRITE "${CMAKE_BINARY_DIR}/gpu-sanitizer.env" "${gpu_env_lines}\n")
