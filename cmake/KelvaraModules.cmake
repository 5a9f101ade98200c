# Drops from the list every file under one of the given sub-folders (relative to the caller).
function(kelvara_exclude_folders out_var)
  set(_kept ${${out_var}})
  foreach(_folder IN LISTS ARGN)
    list(FILTER _kept EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${_folder}/")
  endforeach()
  set(${out_var} ${_kept} PARENT_SCOPE)
endfunction()

# kelvara_add_module(<target> DIR <folder under app/> [SHARED] [PUBLIC <targets>...]
#                    [PRIVATE <targets>...] [EXCLUDE <folders>...])
# A static library of every .cpp under the folder (SHARED: a shared one). PUBLIC: what its
# headers need, passed on to its users; PRIVATE: what only its sources need, so a user that
# includes those headers itself fails to build. A folder without sources yet gives an interface
# library, so later modules can be filled in without touching the build. EXCLUDE leaves out
# sub-folders that form modules of their own.
function(kelvara_add_module target)
  cmake_parse_arguments(ARG "SHARED" "DIR" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.qrc)
  kelvara_exclude_folders(_sources ${ARG_EXCLUDE})
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    if(ARG_SHARED)
      # Shared with a module loaded at run time: its classes exist once in the process.
      add_library(${target} SHARED ${_sources})
      set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default
        VISIBILITY_INLINES_HIDDEN OFF LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
    else()
      add_library(${target} STATIC ${_sources})
    endif()
    target_include_directories(${target} PUBLIC ${KELVARA_APP_ROOT} ${CMAKE_CURRENT_BINARY_DIR})
    target_link_libraries(${target} PUBLIC kelvara_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${KELVARA_APP_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_PUBLIC} ${ARG_PRIVATE})
  endif()
endfunction()

# kelvara_add_test(<target> DIR <folders under tests/...> [DEPS <targets>...] [EXCLUDE <folders>...])
# One GoogleTest program per folder (or per group of folders that share fixtures), run by ctest under the offscreen platform. LOCK names a
# resource its tests must not share with each other (timing-sensitive media runs, or the
# one keychain entry of the composed application); SERIAL runs each of them alone.
# FULL_STACKS: under the sanitizers, leaks keep their whole stack (KelvaraOptions.cmake).
function(kelvara_add_test target)
  cmake_parse_arguments(ARG "SERIAL;FULL_STACKS" "LOCK" "DIR;DEPS;EXCLUDE" ${ARGN})
  set(_sources)
  foreach(_dir IN LISTS ARG_DIR)
    file(GLOB_RECURSE _dir_sources CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${_dir}/*.h)
    list(APPEND _sources ${_dir_sources})
  endforeach()
  kelvara_exclude_folders(_sources ${ARG_EXCLUDE})
  if(NOT _sources)
    return()
  endif()
  add_executable(${target} ${_sources})
  target_link_libraries(${target} PRIVATE kelvara_test_support ${ARG_DEPS})
  set(_lock)
  if(ARG_LOCK)
    set(_lock RESOURCE_LOCK ${ARG_LOCK})
  endif()
  if(ARG_SERIAL)
    list(APPEND _lock RUN_SERIAL TRUE)
  endif()
  # Cases are named by their index: printed parameters hold addresses that change per run.
  gtest_discover_tests(${target}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ${_lock})
  # gtest_discover_tests hands each item of a list on as a property of its own, so the
  # environment is set by a script that ctest runs after the discovery.
  set(_environment QT_QPA_PLATFORM=offscreen KELVARA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output
    ${KELVARA_SANITIZER_ENVIRONMENT})
  if(ARG_FULL_STACKS)
    list(APPEND _environment ${KELVARA_FULL_STACKS_ENVIRONMENT})
  endif()
  set(_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${_script} "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} "
    "PROPERTIES ENVIRONMENT [==[${_environment}]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_script})
endfunction()

# kelvara_write_link_graph(<file> <targets>...)
# Each target's direct links in the form `cmake --graphviz` writes, rewritten at every configure
# so the layering test compares the links of this build with its table.
function(kelvara_write_link_graph file)
  set(_text "digraph \"links\" {\n")
  foreach(_target IN LISTS ARGN)
    get_target_property(_type ${_target} TYPE)
    if(_type STREQUAL "UTILITY")
      continue()
    elseif(_type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links ${_target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(_links ${_target} LINK_LIBRARIES)
    endif()
    if(NOT _links)
      continue()
    endif()
    foreach(_link IN LISTS _links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _link "${_link}")
      string(APPEND _text "    \"${_target}\" -> \"${_link}\" // ${_target} -> ${_link}\n")
    endforeach()
  endforeach()
  string(APPEND _text "}\n")
  file(CONFIGURE OUTPUT ${file} CONTENT "${_text}" @ONLY)
endfunction()
