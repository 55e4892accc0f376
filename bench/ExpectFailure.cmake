# Runs PROGRAM with ARGUMENTS (a list) and passes when it exits with status 1 and its output
# holds EXPECTED: a benchmark that must refuse to report figures it did not measure.
#   cmake -DPROGRAM=... -DARGUMENTS=... -DEXPECTED=... -P ExpectFailure.cmake
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}, not 1")
endif()
string(FIND "${out}${err}" "${EXPECTED}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} did not say \"${EXPECTED}\"")
endif()
