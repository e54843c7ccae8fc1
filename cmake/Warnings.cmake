# Warnings for our own targets only (third-party headers come in as SYSTEM). The ci preset
# turns them into errors.
option(VX_WERROR "Treat warnings as errors" OFF)
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(VX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
