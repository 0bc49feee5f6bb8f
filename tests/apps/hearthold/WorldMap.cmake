# The world map by taps: open it, free 102's area, buy the level and enter it behind the clouds, then go back
# to 101 the same way; the save keeps both levels.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/map.txt "tutorial complete-all\nframes 30\nclose-popups\ntap MapEntry\nwait 3\nprint-ui\ntap unlockButton_102\nwait 2\n"
           "tap _unlockButton_102\nwait 1\ntap buyBtn\nwait 1\nprint-ui\nwait 5\nprint-ui\n"
           "tap MapEntry\nwait 3\ntap _enterButton_101\nwait 1\ntap enterBtn\nwait 6\n")
execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player --script ${WORK}/map.txt --print-ui
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "open pages: [^\n]*" pages "${out}")
list(GET pages 0 opened)
if(NOT opened MATCHES "LevelSystemPage" OR NOT out MATCHES "ui state: UI_LevelSystem"
   OR NOT out MATCHES "world map: open, focus 101, drag on")
  message(FATAL_ERROR "the map did not open:\n${out}")
endif()
if(NOT out MATCHES "level entry: 102 clouds in")
  message(FATAL_ERROR "no cloud cover during the entry:\n${out}")
endif()
list(GET pages 2 entered)
if(NOT out MATCHES "sim: level 102 Running" OR entered MATCHES "LevelSystemPage|CloudLoadPage"
   OR NOT entered MATCHES "MainPage")
  message(FATAL_ERROR "102 was not entered onto the main page:\n${out}")
endif()
# The run's own report at the end: 101 again, the map closed.
string(REGEX MATCHALL "sim: level [0-9]+ [A-Za-z]+" sims "${out}")
list(GET sims -1 lastSim)
string(REGEX MATCHALL "world map: [^\n]*" maps "${out}")
list(GET maps -1 lastMap)
if(NOT lastSim STREQUAL "sim: level 101 Running" OR NOT lastMap STREQUAL "world map: closed")
  message(FATAL_ERROR "101 was not played again (${lastSim}, ${lastMap}):\n${out}")
endif()
execute_process(COMMAND ${SAVETOOL} dump ${WORK}/player/Save/SaveData.sav OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT dump MATCHES "\"UnlockedLevelIds\": \\[[ \n]*101,[ \n]*102[ \n]*\\]"
   OR NOT dump MATCHES "\"CurrentSimLevelId\": 101")
  message(FATAL_ERROR "the save does not keep both levels:\n${dump}")
endif()
