# cmake -DINPUT=emoji-test.txt -DOUTPUT=file.cpp -P generate_emoji_table.cmake
# Writes the fully-qualified emoji sequences up to Emoji 13.1 and the components, as code
# points each ended by 0, for the emoji-only test's matcher.
file(STRINGS "${INPUT}" _lines ENCODING UTF-8 REGEX "; (fully-qualified|component) +#")
set(_table "")
set(_count 0)
foreach(_line IN LISTS _lines)
  if(NOT _line MATCHES "^([0-9A-F][0-9A-F ]*[0-9A-F]) +; [a-z-]+ +# [^ ]+ E([0-9]+)\\.([0-9]+) ")
    message(FATAL_ERROR "emoji table: unreadable line: ${_line}")
  endif()
  set(_points "${CMAKE_MATCH_1}")
  set(_major "${CMAKE_MATCH_2}")
  set(_minor "${CMAKE_MATCH_3}")
  if(_major GREATER 13 OR (_major EQUAL 13 AND _minor GREATER 1))
    continue()
  endif()
  string(REPLACE " " ", 0x" _points "${_points}")
  string(APPEND _table "    0x${_points}, 0,\n")
  math(EXPR _count "${_count} + 1")
endforeach()
if(_count LESS 3000)
  message(FATAL_ERROR "emoji table: only ${_count} sequences read from ${INPUT}")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT}; do not edit.
#include <cstddef>

namespace kelvara::models {
extern const char32_t kEmojiSequenceTable[];
extern const std::size_t kEmojiSequenceTableSize;
const char32_t kEmojiSequenceTable[] = {
${_table}};
const std::size_t kEmojiSequenceTableSize = sizeof(kEmojiSequenceTable) / sizeof(char32_t);
} // namespace kelvara::models
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
