# A later start opens the offline earnings pop-up; close-popups closes it through the pop-up queue and counts it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/close.txt "frames 30\nclose-popups\nframes 10\n")
file(WRITE ${WORK}/first.txt "tutorial complete-all\nframes 300\n")
execute_process(COMMAND ${HEARTHOLD} --fast --script ${WORK}/first.txt --data-dir ${WORK}/player INPUT_FILE /dev/null
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run exited with ${rc}")
endif()
execute_process(COMMAND ${HEARTHOLD} --fast --clock-offset 3600 --data-dir ${WORK}/player --script ${WORK}/close.txt
                        --print-ui
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "close-popups: 1 closed" OR out MATCHES "open pages: [^\n]*OfflineEarningsPage")
  message(FATAL_ERROR "close-popups did not close the offline earnings pop-up (exit ${rc}):\n${out}\n${err}")
endif()
