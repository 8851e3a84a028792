# Command lines the game cannot run as asked: each exits 2 with its reason on stderr.
function(check what result errors pattern)
  if(NOT result EQUAL 2 OR NOT errors MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: exit ${result}, stderr '${errors}'")
  endif()
endfunction()
set(run ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ${APP} --headless --frames 1
        --data-dir ${DATA})
# Written out: an empty argument does not survive a CMake list.
execute_process(COMMAND ${run} --scene "" RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
check("--scene \"\"" "${result}" "${errors}" "--scene: expected a scene name")
foreach(line "--scene ../StartScene|--scene: expected a scene name" "--frames -1|--frames" "--level 12|--level"
             "--no-such-option|--no-such-option")
  string(REPLACE "|" ";" parts "${line}")
  list(GET parts 0 shown)
  list(GET parts 1 pattern)
  separate_arguments(args UNIX_COMMAND "${shown}")
  execute_process(COMMAND ${run} ${args} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
  check("${shown}" "${result}" "${errors}" "${pattern}")
endforeach()
