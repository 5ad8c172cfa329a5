# SPDX-License-Identifier: GPL-3.0-or-later
# Builds every logic library's widget probe in one run and passes only when
# each one is refused with the logic libraries' own message.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${PROBES} -- -k 0
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "error: #error \"A logic library must not include a widget header" refusals "${output}")
list(LENGTH refusals refused)
list(LENGTH PROBES probes)
foreach(probe ${PROBES})
  if(NOT output MATCHES "FAILED: [^\n]*/${probe}\\.dir/")
    message(FATAL_ERROR "${probe}: a widget header compiled in a logic library\n${output}")
  endif()
endforeach()
if(refused LESS probes)
  message(FATAL_ERROR "${refused} of ${probes} probes refused for the right reason:\n${output}")
endif()
message(STATUS "${probes} logic libraries refuse widget headers")
