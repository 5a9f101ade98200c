# The engine's implementation as a static library (tests link it directly) and as the module
# the application loads at its first use (libkelvara_media.so beside the platform library).
file(GLOB_RECURSE _engine_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/media/livekit/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/media/livekit/*.h
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/media/system/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/media/system/*.h)
add_library(kelvara_media_engine STATIC ${_engine_sources})
target_include_directories(kelvara_media_engine PUBLIC ${KELVARA_APP_ROOT} ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(kelvara_media_engine PUBLIC kelvara_options kelvara_platform Qt6::Multimedia)
include(${CMAKE_CURRENT_SOURCE_DIR}/platform/media/livekit/livekit_signal.cmake)

add_library(kelvara_media MODULE ${CMAKE_CURRENT_SOURCE_DIR}/platform/media/engine_module/media_engine_module.cpp)
target_link_libraries(kelvara_media PRIVATE kelvara_media_engine)
set_target_properties(kelvara_media PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
