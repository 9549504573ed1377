# Script mode: turns a table of UTF-8 texts into a header of their code-page 936 bytes.
#   cmake -DTABLE=<table> -DHEADER=<header> -DNAMESPACE=<ns> -DLIST=<array> -DICONV=<iconv> -P gbk_table.cmake
#
# A table line is a constant's name and its text between double quotes, which keep spaces at either end
# visible; \r and \n in the text stand for CR and LF. Lines starting with # and empty lines are comments.

# Semicolons and brackets would cut or join CMake list items: they travel as control characters.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)
string(ASCII 13 cr)
set(lf "\n")

file(READ ${TABLE} table)
string(REPLACE ";" "${semicolon}" table "${table}")
string(REPLACE "[" "${open}" table "${table}")
string(REPLACE "]" "${close}" table "${table}")
string(REPLACE "\n" ";" lines "${table}")

get_filename_component(table_name ${TABLE} NAME)
set(work ${HEADER}.work)
set(constants "")
set(entries "")
set(number 0)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([A-Za-z][A-Za-z0-9_]*)[ \t]+\"(.*)\"[ \t]*$")
    message(FATAL_ERROR "${TABLE}:${number}: expected a name and a text in double quotes")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(written "${CMAKE_MATCH_2}")
  string(REPLACE "${semicolon}" ";" written "${written}")
  string(REPLACE "${open}" "[" written "${written}")
  string(REPLACE "${close}" "]" written "${written}")
  string(REPLACE "\\r" "${cr}" text "${written}")
  string(REPLACE "\\n" "${lf}" text "${text}")
  if(text MATCHES "\\\\")
    message(FATAL_ERROR "${TABLE}:${number}: only \\r and \\n may follow a backslash")
  endif()

  file(WRITE ${work}.utf8 "${text}")
  execute_process(COMMAND ${ICONV} -f UTF-8 -t GBK ${work}.utf8
                  OUTPUT_FILE ${work}.gbk RESULT_VARIABLE failed ERROR_VARIABLE error)
  if(failed)
    message(FATAL_ERROR "${TABLE}:${number}: ${name} has a character GBK lacks: ${error}")
  endif()
  file(READ ${work}.utf8 utf8_hex HEX)
  file(READ ${work}.gbk gbk_hex HEX)
  string(REGEX REPLACE "(..)" "\\\\x\\1" utf8_bytes "${utf8_hex}")
  string(REGEX REPLACE "(..)" "\\\\x\\1" gbk_bytes "${gbk_hex}")

  string(APPEND constants "// \"${written}\"\ninline constexpr std::string_view ${name} = \"${gbk_bytes}\";\n")
  string(APPEND entries "    {\"${name}\", ${name}, \"${utf8_bytes}\"},\n")
endforeach()
file(REMOVE ${work}.utf8 ${work}.gbk)

set(content "// Made from ${table_name} at build time: edit the table, not this file.
#pragma once

#include <string_view>

#include \"store/text/text_table_entry.h\"

namespace ${NAMESPACE} {

${constants}
// Every text above with its UTF-8 form, for the test that reads the bytes back.
inline constexpr TextTableEntry ${LIST}[] = {
${entries}};

}  // namespace ${NAMESPACE}
")
# An unchanged header keeps its time, so that nothing including it is rebuilt.
file(WRITE ${work} "${content}")
file(COPY_FILE ${work} ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${work})
