# Compile options shared by every Kelvara target (not by generated protobuf code).
add_library(kelvara_options INTERFACE)
target_compile_options(kelvara_options INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wcast-qual -Wformat=2)
target_compile_definitions(kelvara_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_USE_QSTRINGBUILDER QT_NO_KEYWORDS
  QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
# Relative relocations packed (DT_RELR, glibc 2.36) and a tighter dynamic symbol hash: the
# loader has less to read and write before the first frame. The sanitizer runtime keeps defaults.
if(NOT KELVARA_SANITIZE)
  target_link_options(kelvara_options INTERFACE LINKER:-z,pack-relative-relocs LINKER:-O1)
endif()
if(KELVARA_WERROR)
  target_compile_options(kelvara_options INTERFACE -Werror)
endif()
if(KELVARA_SANITIZE)
  set(_kelvara_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_compile_options(kelvara_options INTERFACE ${_kelvara_san})
  target_link_options(kelvara_options INTERFACE ${_kelvara_san})
  # Generated protobuf code and every program must agree on the sanitizer runtime.
  add_compile_options(${_kelvara_san})
  add_link_options(${_kelvara_san})
endif()
# What every test program of a sanitizer build is run with: LeakSanitizer's list of the
# libraries' allocations that are not ours, and UBSan's reports with their stacks.
# KELVARA_FULL_STACKS_ENVIRONMENT: allocations keep their whole stack, through libraries without
# frame pointers too, so that a leak inside GStreamer, GLib or libpulse shows who made it (the
# suppressions name those functions). Costs a third more time in the media tests, and many
# times more in tests that allocate a lot.
set(KELVARA_SANITIZER_ENVIRONMENT)
set(KELVARA_FULL_STACKS_ENVIRONMENT)
if(KELVARA_SANITIZE)
  set(KELVARA_SANITIZER_ENVIRONMENT
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1)
  # Reports name functions and lines only through a symbolizer the runtime is pointed at.
  find_program(KELVARA_SYMBOLIZER NAMES llvm-symbolizer-16 llvm-symbolizer)
  if(KELVARA_SYMBOLIZER)
    list(APPEND KELVARA_SANITIZER_ENVIRONMENT ASAN_SYMBOLIZER_PATH=${KELVARA_SYMBOLIZER})
  endif()
  set(KELVARA_FULL_STACKS_ENVIRONMENT ASAN_OPTIONS=fast_unwind_on_malloc=0)
endif()
