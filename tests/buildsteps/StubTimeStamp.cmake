# A library folder without sources gets a stub source file at configure time. Configuring
# again must leave that file alone: a new time stamp rebuilds the library and relinks every
# program on it, so each second build after a configure did work for nothing.
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch> -DGENERATOR=<generator> -DCXX=<compiler> -P StubTimeStamp.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/source/empty)
file(WRITE ${WORK_DIR}/source/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(stubcheck LANGUAGES CXX)\n"
  "include(${SOURCE_DIR}/cmake/Targets.cmake)\n"
  "tunevale_library(empty empty)\n")

function(configure)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK_DIR}/source -B ${WORK_DIR}/build -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the scratch project failed:\n${output}")
  endif()
endfunction()

set(stub ${WORK_DIR}/build/stubs/empty_empty.cpp)
configure()
if(NOT EXISTS ${stub})
  message(FATAL_ERROR "no stub was written for the empty library: ${stub}")
endif()
file(READ ${stub} first)
# Back-date the stub, so that a rewrite within the same second still shows.
execute_process(COMMAND touch -d @1000000000 ${stub} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not back-date ${stub}")
endif()
configure()
file(TIMESTAMP ${stub} stamp "%s" UTC)
file(READ ${stub} second)
if(NOT stamp STREQUAL "1000000000")
  message(FATAL_ERROR "the second configure rewrote the unchanged stub ${stub} (time stamp ${stamp})")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the stub's text changed between configures:\n${first}\n${second}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
