# What the fuzz projects share: C++23 under clang, the application's own sources built beside
# libFuzzer and the address and undefined-behaviour sanitizers, and seeds from protobuf text.
set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
set(_kelvara_fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer)
set(_kelvara_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})

function(kelvara_fuzzer name)
  add_executable(${name} ${ARGN})
  target_include_directories(${name} PRIVATE ${KELVARA_APP_ROOT} ${_kelvara_fuzz_dir})
  target_compile_definitions(${name} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
    QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS)
  # clang 16 has what libstdc++'s std::expected needs but still reports concepts as of 2019.
  target_compile_options(${name} PRIVATE -D__cpp_concepts=202002L -Wno-builtin-macro-redefined
    -Wno-macro-redefined ${_kelvara_fuzz_flags})
  target_link_options(${name} PRIVATE ${_kelvara_fuzz_flags})
  target_link_libraries(${name} PRIVATE Qt6::Core)
endfunction()

# Seeds of `target` from seeds/<target>/<message type>/<name>.txtpb (text format), written as
# wire bytes to <binary dir>/seeds/<target>, so they stay readable and follow the schema.
# `type_prefix` is the package ("livekit."); the protos are read from `import_dir`.
function(kelvara_proto_seeds target type_prefix import_dir)
  set(_out ${CMAKE_BINARY_DIR}/seeds/${target})
  file(GLOB _texts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${target}/*/*.txtpb)
  set(_written)
  foreach(_text IN LISTS _texts)
    get_filename_component(_folder ${_text} DIRECTORY)
    get_filename_component(_type ${_folder} NAME)
    get_filename_component(_name ${_text} NAME_WE)
    set(_seed ${_out}/${_type}_${_name}.bin)
    add_custom_command(OUTPUT ${_seed}
      COMMAND ${CMAKE_COMMAND} -DPROTOC=$<TARGET_FILE:protobuf::protoc>
              -DTYPE=${type_prefix}${_type} -DIMPORT_DIR=${import_dir} "-DPROTOS=${ARGN}"
              -DINPUT=${_text} -DOUTPUT=${_seed} -P ${_kelvara_fuzz_dir}/encode_seed.cmake
      DEPENDS ${_text} ${ARGN} ${_kelvara_fuzz_dir}/encode_seed.cmake
      VERBATIM)
    list(APPEND _written ${_seed})
  endforeach()
  add_custom_target(${target}_seeds ALL DEPENDS ${_written})
endfunction()
