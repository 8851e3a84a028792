# A preferences file full of garbage: the game sets it aside, starts fresh and still reaches the intro.
file(MAKE_DIRECTORY ${DATA})
string(REPEAT "not a database " 400 garbage)
file(WRITE ${DATA}/preferences.db "${garbage}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                        ${APP} --headless --frames 600 --data-dir ${DATA}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit ${result}: ${output} ${errors}")
endif()
if(NOT output MATCHES "scene loaded: IntroScene")
  message(FATAL_ERROR "did not reach the intro: ${output}")
endif()
file(GLOB kept ${DATA}/preferences.db.damaged-*)
if(NOT kept)
  message(FATAL_ERROR "the damaged file was not kept aside: ${errors}")
endif()
