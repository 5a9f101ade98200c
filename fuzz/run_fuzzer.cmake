# cmake -DFUZZER=<program> -DSEEDS=<folder> [-DWRITTEN_SEEDS=<folder>] -DWORK=<folder>
#       -DSECONDS=<n> -P run_fuzzer.cmake
# SEEDS holds the committed inputs (found faults among them), WRITTEN_SEEDS those the build
# writes from text; either may be missing.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
foreach(_folder IN ITEMS ${SEEDS} ${WRITTEN_SEEDS})
  file(GLOB _seeds ${_folder}/*)
  if(_seeds)
    file(COPY ${_seeds} DESTINATION ${WORK}/corpus)
  endif()
endforeach()
# The runtime does not find a symbolizer on its own, and a finding without symbols names no line.
find_program(_symbolizer NAMES llvm-symbolizer-16 llvm-symbolizer)
if(_symbolizer)
  set(ENV{ASAN_SYMBOLIZER_PATH} ${_symbolizer})
else()
  message(WARNING "no llvm-symbolizer: a finding's stack will name no functions (run tools/setup)")
endif()
# Each input gets 10 s: a slow one is a finding too.
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=65536
          -print_final_stats=1 -artifact_prefix=${WORK}/artifacts/ ${WORK}/corpus
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a failing input (see ${WORK}/artifacts)")
endif()
