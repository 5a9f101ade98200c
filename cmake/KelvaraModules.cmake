# kelvara_add_module(<target> DIR <folder under app/> [DEPS <targets>...])
# A static library of every .cpp under the folder. A folder without sources yet
# gives an interface library, so later modules can be filled in without touching
# the build.
function(kelvara_add_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.qrc)
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${target} STATIC ${_sources})
    target_include_directories(${target} PUBLIC ${KELVARA_APP_ROOT} ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${target} PUBLIC kelvara_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${KELVARA_APP_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# kelvara_add_test(<target> DIR <folder under tests/> [DEPS <targets>...])
# One GoogleTest program per folder, run by ctest under the offscreen platform.
function(kelvara_add_test target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h)
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE kelvara_test_support ${ARG_DEPS})
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KELVARA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
               TIMEOUT 300)
endfunction()
