# Fixed texts are written once, readable, in UTF-8 tables; their code-page 936 bytes are made at build
# time into a header of constants. The conversion runs on the build machine (iconv through CMake's script
# mode), so a cross build for Windows makes the same header.
find_program(QUORLIN_ICONV iconv REQUIRED)
set(QUORLIN_GBK_TABLE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gbk_table.cmake)

# quorlin_gbk_texts(<target> TABLE <file> HEADER <include path> NAMESPACE <ns> LIST <array name>)
# Generates <build>/generated/<include path> from the table and makes it part of <target>, whose users
# include it as "<include path>".
function(quorlin_gbk_texts target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TABLE;HEADER;NAMESPACE;LIST" "")
  get_filename_component(table ${arg_TABLE} ABSOLUTE)
  get_filename_component(table_name ${table} NAME)
  set(root ${CMAKE_BINARY_DIR}/generated)
  set(header ${root}/${arg_HEADER})
  add_custom_command(
    OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${table} -DHEADER=${header} -DNAMESPACE=${arg_NAMESPACE}
            -DLIST=${arg_LIST} -DICONV=${QUORLIN_ICONV} -P ${QUORLIN_GBK_TABLE_SCRIPT}
    DEPENDS ${table} ${QUORLIN_GBK_TABLE_SCRIPT}
    COMMENT "Making the code-page 936 texts of ${table_name}"
    VERBATIM)
  # The rule belongs to a target of this folder; the library may be defined in another.
  get_filename_component(stem ${arg_HEADER} NAME_WE)
  add_custom_target(${target}_${stem} DEPENDS ${header})
  add_dependencies(${target} ${target}_${stem})
  target_include_directories(${target} PUBLIC ${root})
endfunction()
