# The signalling messages, generated at build time from the pinned npm package in
# third_party/livekit-protocol (installed by tools/setup), the version the test media server
# speaks too, so client and server share one set of field numbers and nothing of it is committed.
find_program(KELVARA_NODE node REQUIRED)
set(_schema ${CMAKE_SOURCE_DIR}/third_party/livekit-protocol)
if(NOT EXISTS ${_schema}/node_modules/@livekit/protocol/package.json)
  message(FATAL_ERROR "third_party/livekit-protocol/node_modules is missing or incomplete: "
                      "run tools/setup, which installs its pinned npm packages")
endif()
set(_out ${CMAKE_CURRENT_BINARY_DIR}/livekit_gen)
set(_proto ${_out}/livekit/livekit_signal.proto)
file(MAKE_DIRECTORY ${_out}/livekit)
add_custom_command(OUTPUT ${_proto}
  COMMAND ${KELVARA_NODE} ${_schema}/emit_proto.mjs ${_proto}
  WORKING_DIRECTORY ${_schema}
  DEPENDS ${_schema}/emit_proto.mjs ${_schema}/package-lock.json
  COMMENT "Generating the signalling schema from @livekit/protocol")
add_custom_command(OUTPUT ${_out}/livekit/livekit_signal.pb.cc ${_out}/livekit/livekit_signal.pb.h
  COMMAND protobuf::protoc --proto_path=${_out} --cpp_out=${_out} ${_proto}
  DEPENDS ${_proto} protobuf::protoc)
add_library(kelvara_livekit_proto STATIC ${_out}/livekit/livekit_signal.pb.cc)
set_target_properties(kelvara_livekit_proto PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(kelvara_livekit_proto SYSTEM PUBLIC ${_out})
target_link_libraries(kelvara_livekit_proto PUBLIC protobuf::libprotobuf)
# The peer connections: GStreamer's webrtcbin with libnice, through their C API.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KELVARA_GST REQUIRED IMPORTED_TARGET
  gstreamer-1.0 gstreamer-sdp-1.0 gstreamer-webrtc-1.0 nice)
target_link_libraries(kelvara_media_engine PRIVATE kelvara_livekit_proto Qt6::WebSockets
  PkgConfig::KELVARA_GST)
# Window listing for screen sharing on X11.
if(NOT WIN32)
  pkg_check_modules(KELVARA_XCB REQUIRED IMPORTED_TARGET xcb)
  target_link_libraries(kelvara_media_engine PRIVATE PkgConfig::KELVARA_XCB)
endif()
