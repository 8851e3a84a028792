# A portrait picture through --window-size: the screenshot is 720 wide and 1280 high.
set(shot ${DATA}/portrait.png)
execute_process(COMMAND ${APP} --headless --level 0 --frames 2 --window-size 720x1280 --data-dir ${DATA}
                        --screenshot ${shot}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed: ${result}")
endif()
# A PNG's IHDR holds the width and height as big-endian 32-bit numbers at bytes 16 and 20.
file(READ ${shot} header LIMIT 8 OFFSET 16 HEX)
if(NOT header STREQUAL "000002d000000500")
  message(FATAL_ERROR "expected 720x1280, the header says ${header}")
endif()
