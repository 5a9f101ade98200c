# gRPC's own libraries link in from their archives where Debian ships them position-independent:
# inside the application library their references are resolved at link time, so the loader
# looks up no symbol of theirs at start (the application library keeps them to itself with
# --exclude-libs). protobuf's, re2's and part of abseil's archives are not position-independent
# (local-exec thread-locals), so those stay shared.
set(_kelvara_grpc_archives gRPC::grpc++=grpc++ gRPC::grpc=grpc gRPC::gpr=gpr gRPC::upb=upb
  gRPC::address_sorting=address_sorting c-ares::cares=cares)
foreach(_pair IN LISTS _kelvara_grpc_archives)
  string(REPLACE "=" ";" _pair "${_pair}")
  list(GET _pair 0 _target)
  list(GET _pair 1 _name)
  find_library(KELVARA_ARCHIVE_${_name} NAMES lib${_name}.a)
  if(NOT TARGET ${_target} OR NOT KELVARA_ARCHIVE_${_name})
    message(STATUS "${_target} stays shared: no archive lib${_name}.a")
    continue()
  endif()
  set_target_properties(${_target} PROPERTIES
    IMPORTED_LOCATION "${KELVARA_ARCHIVE_${_name}}"
    IMPORTED_LOCATION_NONE "${KELVARA_ARCHIVE_${_name}}"
    IMPORTED_SONAME ""
    IMPORTED_SONAME_NONE "")
endforeach()
