# FIFOs where the game keeps its files: it starts, plays and ends without opening them (opening a
# FIFO waits for a writer for ever), and says which ones it left alone.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND mkfifo ${DATA}/settings.ini ${DATA}/analytics.jsonl ${DATA}/preferences.db
                        ${DATA}/run.replay)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                        ${APP} --headless --frames 60 --data-dir ${DATA}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit ${result}: ${errors}")
endif()
foreach(name settings.ini analytics.jsonl preferences.db)
  if(NOT errors MATCHES "${name}[^\n]*not a regular file")
    message(FATAL_ERROR "no word of the FIFO at ${name}: ${errors}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                        ${APP} --headless --data-dir ${DATA} --replay ${DATA}/run.replay
                RESULT_VARIABLE result ERROR_VARIABLE errors TIMEOUT 60)
if(NOT result EQUAL 2 OR NOT errors MATCHES "run.replay: cannot be read \\(not a regular file\\)")
  message(FATAL_ERROR "a FIFO replay: exit ${result}: ${errors}")
endif()
