# Checks that includes point down the layers: fails, naming each one, when a file of src/ includes a
# header of a layer above its own, or when a file outside src/store/text includes the text library's
# private block scan.
#   cmake -DROOT=<folder holding src/> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

# From the lowest layer up; a folder not named here belongs to the nearest named folder above it.
set(layers store/text store/file store/profile store progress import ui/handlers ui ui/windows app)
# Folders that belong to another layer than their parent's: what the handlers show through, and the
# texts the handlers' library makes.
set(ui/ports_layer ui/handlers)
set(ui/texts_layer ui/handlers)
set(private_header store/text/block_scan.h)

# Sets `out` to the rank of the layer `path` (relative to src/) belongs to, or -1.
function(layer_rank path out)
  set(rank -1)
  set(best "")
  string(LENGTH "${best}" best_length)
  foreach(folder ${layers} ui/ports ui/texts)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} start)
    if(start STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  if(best)
    if(DEFINED ${best}_layer)
      set(best ${${best}_layer})
    endif()
    list(FIND layers ${best} rank)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The header names of the quoted includes of a file.
function(quoted_includes file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    list(APPEND headers ${header})
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

set(problems "")

file(GLOB_RECURSE sources RELATIVE ${ROOT}/src ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
foreach(source IN LISTS sources)
  layer_rank(${source} source_rank)
  quoted_includes(${ROOT}/src/${source} headers)
  foreach(header IN LISTS headers)
    layer_rank(${header} header_rank)
    if(header_rank GREATER source_rank)
      list(GET layers ${source_rank} source_layer)
      list(GET layers ${header_rank} header_layer)
      list(APPEND problems "src/${source} includes ${header}, a layer above its own (${source_layer} < ${header_layer})")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE everything RELATIVE ${ROOT}
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
# The examples this check is tested with break the rules on purpose.
list(FILTER everything EXCLUDE REGEX "^tests/layers/")
list(FILTER everything EXCLUDE REGEX "^src/store/text/")
foreach(file IN LISTS everything)
  quoted_includes(${ROOT}/${file} headers)
  if(private_header IN_LIST headers)
    list(APPEND problems "${file} includes ${private_header}, which only src/store/text may include")
  endif()
endforeach()

if(problems)
  foreach(problem IN LISTS problems)
    message(NOTICE "${problem}")
  endforeach()
  list(LENGTH problems count)
  message(FATAL_ERROR "${count} includes against the layers (docs/architecture.md)")
endif()
list(LENGTH sources checked)
message(STATUS "The includes of ${checked} files of src/ point down the layers")
