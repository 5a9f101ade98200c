# cmake -DPROTOC=<protoc> -DTYPE=<message> -DIMPORT_DIR=<dir> -DPROTOS=<files> -DINPUT=<text>
#       -DOUTPUT=<bytes> -P encode_seed.cmake: one text-format message as wire bytes.
get_filename_component(_folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${_folder})
execute_process(
  COMMAND ${PROTOC} --encode=${TYPE} --proto_path=${IMPORT_DIR} ${PROTOS}
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "cannot encode ${INPUT} as ${TYPE}")
endif()
