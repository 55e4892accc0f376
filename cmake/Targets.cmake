# One shared library per top-level folder, from every .cpp below it. Shared, so that each layer
# is compiled and linked once: the test and fuzz programs, the game and the benchmarks all load
# the same libraries instead of each carrying a copy of every layer.
function(tunevale_library name folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()
  if(NOT sources)
    # Written only when its text changes: a new time stamp on every configure would rebuild
    # the library and relink every program on it.
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp)
    file(CONFIGURE OUTPUT ${stub} CONTENT "// ${name} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${name} SHARED ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  # Calls inside a layer stay direct and can be inlined as in a program; inline functions and
  # variables of the headers are still one copy across all layers.
  target_compile_options(${name} PRIVATE -fno-semantic-interposition)
  if(TUNEVALE_LIBFUZZER)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Classes register themselves by name from static objects in their own files: a shared library
# brings all of its objects, so loading it registers every class, but only if the program keeps
# the library though it calls nothing in it directly (--no-as-needed).
function(tunevale_link_layers target)
  target_link_options(${target} PRIVATE LINKER:--no-as-needed)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
