# The same replay twice ends in the same state; a replay whose input was changed is stopped at the
# first second that differs.
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ALSOFT_DRIVERS} null)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

foreach(run 1 2)
  execute_process(COMMAND ${APP} --headless --replay ${REPLAY} --data-dir ${WORK}/data${run}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output${run} ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run} exit ${result}: ${errors}")
  endif()
  string(REGEX MATCH "final state [0-9a-f]+" final${run} "${output${run}}")
endforeach()
if(NOT final1 OR NOT final1 STREQUAL final2)
  message(FATAL_ERROR "runs differ: '${final1}' vs '${final2}'")
endif()

file(READ ${REPLAY} text)
string(FIND "${text}" "\"keys\":[47]" first)
if(first LESS 0)
  message(FATAL_ERROR "the replay holds no gas key to change")
endif()
string(SUBSTRING "${text}" 0 ${first} head)
math(EXPR rest "${first} + 11")
string(SUBSTRING "${text}" ${rest} -1 tail)
file(WRITE ${WORK}/changed.replay "${head}\"keys\":[46]${tail}")
execute_process(COMMAND ${APP} --headless --replay ${WORK}/changed.replay --data-dir ${WORK}/data3
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 3 OR NOT errors MATCHES "replay diverged in second 1 ")
  message(FATAL_ERROR "a changed replay was not caught (exit ${result}): ${errors}")
endif()
