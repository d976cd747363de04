# narrex_compile_dictionaries(<target>)
#
# Compiles the lists of dictionaries/ into dist/narrex32.nxd, and gives the target the source file that describes it.
function(narrex_compile_dictionaries target)
  set(folder ${PROJECT_SOURCE_DIR}/tools/dictionary_compiler)
  set(sources ${folder}/catalogue.cpp ${folder}/compiler.cpp ${folder}/layout_source.cpp ${folder}/list_reader.cpp)

  add_library(narrex_dictionary_compiler STATIC EXCLUDE_FROM_ALL ${sources})
  target_include_directories(narrex_dictionary_compiler PUBLIC ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(narrex_dictionary_compiler PUBLIC narrex_data)

  if(CMAKE_CROSSCOMPILING)
    # It has to run here, so this machine's own compiler builds it.
    find_program(NARREX_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    set(compiler ${PROJECT_BINARY_DIR}/compile-dictionaries)
    list(APPEND sources ${folder}/main.cpp ${PROJECT_SOURCE_DIR}/src/data/features.cpp)
    file(GLOB headers ${folder}/*.h ${PROJECT_SOURCE_DIR}/src/data/*.h)
    add_custom_command(
      OUTPUT ${compiler}
      COMMAND ${NARREX_HOST_CXX} -std=c++20 -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR}/tools ${sources}
              -o ${compiler}
      DEPENDS ${sources} ${headers}
      COMMENT "Building the dictionary compiler for this machine"
      VERBATIM)
  else()
    set(compiler compile-dictionaries)
    add_executable(${compiler} ${folder}/main.cpp)
    target_link_libraries(${compiler} PRIVATE narrex_dictionary_compiler)
  endif()

  file(GLOB lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/dictionaries/*.txt)
  set(data_file ${NARREX_DIST}/narrex32.nxd)
  set(layout ${PROJECT_BINARY_DIR}/generated/data_file_layout.cpp)
  add_custom_command(
    OUTPUT ${data_file} ${layout}
    COMMAND ${compiler} ${PROJECT_SOURCE_DIR}/dictionaries ${data_file} ${layout}
    DEPENDS ${compiler} ${lists}
    COMMENT "Compiling the dictionaries"
    VERBATIM)

  # A library of its own, so that no other source file waits for the dictionaries.
  add_library(narrex_data_file_layout STATIC ${layout})
  target_link_libraries(narrex_data_file_layout PRIVATE narrex_data)
  target_link_libraries(${target} INTERFACE narrex_data_file_layout)
endfunction()

# The target narrex_data_files stands for all that the engine reads when it starts. The user dictionaries go as they are.
function(narrex_gather_data_files)
  foreach(name maindict.txt rootdict.txt)
    set(source ${PROJECT_SOURCE_DIR}/dictionaries/${name})
    add_custom_command(
      OUTPUT ${NARREX_DIST}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${NARREX_DIST}/${name}
      DEPENDS ${source}
      VERBATIM)
    list(APPEND copies ${NARREX_DIST}/${name})
  endforeach()
  add_custom_target(narrex_data_files ALL DEPENDS ${copies})
  add_dependencies(narrex_data_files narrex_data_file_layout)
endfunction()
