# narrex_layer(<name> [USES <layer>...] [SOURCES <file>...])
#
# Makes src/<name> the static library narrex_<name>, from SOURCES or else from every source file below it.
# A layer sees its own headers and those of the layers it uses, and no others: its include path is a directory that
# holds nothing but a link to its folder, so an include that points upward does not compile.
function(narrex_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "USES;SOURCES")
  set(folder ${PROJECT_SOURCE_DIR}/src/${name})
  if(NOT layer_SOURCES)
    file(GLOB_RECURSE layer_SOURCES CONFIGURE_DEPENDS ${folder}/*.cpp)
  endif()

  set(include_root ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${folder} ${include_root}/${name} SYMBOLIC)

  add_library(narrex_${name} STATIC ${layer_SOURCES})
  target_include_directories(narrex_${name} PUBLIC ${include_root})
  list(TRANSFORM layer_USES PREPEND narrex_)
  target_link_libraries(narrex_${name} PUBLIC ${layer_USES})
endfunction()
