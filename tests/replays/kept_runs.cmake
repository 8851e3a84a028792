# A level's best run as the game keeps it: --verify proves what it did, refuses it once its input,
# its time or its build is edited, and a launch of the game sets an edited one aside and trusts a
# genuine one it did not write itself.
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{ALSOFT_DRIVERS} null)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${APP} --headless --level 0 --data-dir ${WORK}/played --replay ${REPLAY}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
set(kept ${WORK}/played/best_runs/level0.replay)
if(NOT result EQUAL 0 OR NOT EXISTS ${kept})
  message(FATAL_ERROR "the finished run was not kept (exit ${result}): ${errors}")
endif()
file(READ ${kept} text)

# verify(<name> <file> <exit> <line>): --verify ends with <exit> and prints a line matching <line>.
function(verify name run wanted line)
  execute_process(COMMAND ${APP} --verify ${run} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL ${wanted} OR NOT output MATCHES "${line}")
    message(FATAL_ERROR "${name}: exit ${result}, wanted ${wanted} and '${line}':\n${output}${errors}")
  endif()
endfunction()

verify("the kept run" ${kept} 0 "\nverified: level 0 finished in [0-9.]+ s \\([0-9]+ frames\\) with 3 cookies\n")

# tamper(<name> <from> <to>): the kept run with the first <from> changed to <to>, as <name>.replay.
function(tamper name from to)
  string(FIND "${text}" "${from}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name}: the kept run holds no '${from}'")
  endif()
  string(LENGTH "${from}" length)
  string(SUBSTRING "${text}" 0 ${at} head)
  math(EXPR rest "${at} + ${length}")
  string(SUBSTRING "${text}" ${rest} -1 tail)
  file(WRITE ${WORK}/${name}.replay "${head}${to}${tail}")
endfunction()

# One input frame's gas becomes the brake: a long stretch the rover drove is driven no more.
tamper(input "{\"keys\":[47]}" "{\"keys\":[46]}")
verify("a changed input frame" ${WORK}/input.replay 3 "refused: its input does not reproduce its checksums \\(second [0-9]+ differs\\)")
string(REGEX MATCH "\"steps\":[0-9]+" steps "${text}")
tamper(time "${steps}" "\"steps\":2000")
verify("an edited time" ${WORK}/time.replay 3 "refused: it claims 33.33 s \\(2000 frames\\), but it plays to [0-9.]+ s")
string(REGEX MATCH "\"physics\":\"[^\"]*\"" physics "${text}")
tamper(build "${physics}" "\"physics\":\"box2d 9.9.9, another compiler\"")
verify("another build" ${WORK}/build.replay 3 "refused: recorded by another build of the physics \\(box2d 9.9.9, another compiler\\)")
tamper(broken "\"frames\":" "\"frames\":]")
verify("a file that is no longer JSON" ${WORK}/broken.replay 3 "refused: .*broken.replay")

# launch(<folder>): the game in a window (real time, so that its checks can finish) for two seconds.
function(launch folder)
  execute_process(COMMAND ${APP} --frames 120 --data-dir ${folder} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  set(launched "${output}${errors}" PARENT_SCOPE)
endfunction()

# The edited time, where the kept run was: the launch plays it, refuses it and sets it aside.
file(MAKE_DIRECTORY ${WORK}/edited/best_runs ${WORK}/copied/best_runs)
file(COPY ${WORK}/played/preferences.db DESTINATION ${WORK}/edited)
file(COPY_FILE ${WORK}/time.replay ${WORK}/edited/best_runs/level0.replay)
launch(${WORK}/edited)
file(GLOB aside ${WORK}/edited/best_runs/level0.replay.refused-*)
if(EXISTS ${WORK}/edited/best_runs/level0.replay OR NOT aside OR NOT launched MATCHES "best run: .* is refused \\(it claims 33.33 s")
  message(FATAL_ERROR "the edited run was not set aside:\n${launched}")
endif()

# The genuine run in a folder that never saw it: played, verified and trusted.
file(COPY_FILE ${kept} ${WORK}/copied/best_runs/level0.replay)
launch(${WORK}/copied)
if(NOT EXISTS ${WORK}/copied/best_runs/level0.replay OR NOT launched MATCHES "best run of level 0 verified")
  message(FATAL_ERROR "the genuine run was not trusted:\n${launched}")
endif()
