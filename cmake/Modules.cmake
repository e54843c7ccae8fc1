# Each module folder (engine/<name>, game/<name>) holds its sources; a module is one static
# library named after its folder, so one module that does not build leaves the others alone.
#   vx_module(NAME vx_core DIR core DEPS ...)
# EXCLUDE names subfolders that are libraries of their own (engine/sdk/udp).
function(vx_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;SYSTEM_DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/*.cpp")
  foreach(sub ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${M_DIR}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${M_NAME} STATIC ${srcs})
    target_include_directories(${M_NAME} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS} ${M_SYSTEM_DEPS})
    vx_warnings(${M_NAME})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS} ${M_SYSTEM_DEPS})
  endif()
endfunction()

# One GoogleTest program per test folder: vx_test(NAME test_core DEPS vx_core). GPU: it draws
# with the graphics driver (sanitized builds then give it VX_GPU_TEST_ENVIRONMENT).
function(vx_test)
  cmake_parse_arguments(T "GPU" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${T_NAME} ${srcs})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE VX_TEST_ASSET_DIR="${VX_ASSET_DIR}"
    VX_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  vx_warnings(${T_NAME})
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VX_ASSET_DIR=${VX_ASSET_DIR}")
  if(T_GPU AND VX_GPU_TEST_ENVIRONMENT)
    # Read by CTest after the discovered tests (a list cannot pass through their properties).
    set(gpu_env "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_gpu_environment.cmake")
    file(WRITE "${gpu_env}" "if(${T_NAME}_TESTS)\n  set_tests_properties(\${${T_NAME}_TESTS} PROPERTIES ENVIRONMENT\n    \"VX_ASSET_DIR=${VX_ASSET_DIR};${VX_GPU_TEST_ENVIRONMENT}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${gpu_env}")
  endif()
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt.
function(vx_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
