# The Windows host (host_windows/) cross-built when Debian's mingw-w64 is there; its tests run
# the programs under wine.
find_program(KELVARA_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT KELVARA_MINGW_CXX)
  message(STATUS "mingw-w64 not found: the Windows host is not built")
  return()
endif()
include(ExternalProject)
set(KELVARA_WINDOWS_BINARY_DIR ${CMAKE_BINARY_DIR}/host_windows)
set(_windows_launcher)
if(CCACHE_PROGRAM)
  set(_windows_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
endif()
ExternalProject_Add(kelvara_windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/host_windows
  BINARY_DIR ${KELVARA_WINDOWS_BINARY_DIR}
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/toolchains/mingw-w64-x86_64.cmake
    -DCMAKE_BUILD_TYPE=Release -DKELVARA_WERROR=${KELVARA_WERROR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
    -DKELVARA_WINDOWS_TESTS=${KELVARA_BUILD_TESTS} ${_windows_launcher}
  CMAKE_GENERATOR Ninja
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)
