# A new game without the tutorial line plays "初次进入游戏": a few seconds in, the guide runs behind its input
# blocker and the secretary talks; tapped through (her lines, then the settings button under the finger) it ends
# and the save holds it completed (and "建造房间" may follow, the player having the cash). `tutorial
# complete-all` on a new game ends the tutorial at once and opens no tutorial page; a later run on the same data
# keeps the completed set.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${HEARTHOLD} --fast --frames 600 --print-ui --dump-ui --data-dir ${WORK}/running
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "tutorial: running 初次进入游戏 at DialogNode, completed 0/18, block pop-ups yes, block guides yes"
   OR NOT out MATCHES "open pages: [^\n]*Tutorial_DisableUIInput Tutorial_Dialog" OR NOT out MATCHES "DialogueText")
  message(FATAL_ERROR "a new game did not run its first guide behind the blocker (exit ${rc}):\n${out}\n${err}")
endif()

file(WRITE ${WORK}/taps.txt "frames 480\ntap NextButton\nframes 60\ntap NextButton\nframes 60\ntap NextButton\nframes 60\ntap NextButton\nframes 60\ntap TutorialClickArea\nframes 300\n")
execute_process(COMMAND ${HEARTHOLD} --fast --script ${WORK}/taps.txt --print-ui --data-dir ${WORK}/ended
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR out MATCHES "tutorial: running 初次进入游戏" OR NOT out MATCHES "tutorial: [^\n]*completed [1-9][0-9]?/18")
  message(FATAL_ERROR "the first guide did not end (exit ${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${SAVETOOL} dump ${WORK}/ended/Save/SaveData.sav OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
string(JSON version ERROR_VARIABLE bad GET "${dump}" TutorialRecord TutorialRecordVersion)
string(JSON ids ERROR_VARIABLE bad2 GET "${dump}" TutorialRecord CompletedGuideIds)
# The dump writes the id as it is or with \u escapes.
string(FIND "${ids}" "初次进入游戏" plain)
string(FIND "${ids}" "\\u521d\\u6b21\\u8fdb\\u5165\\u6e38\\u620f" escaped)
if(NOT rc EQUAL 0 OR bad OR bad2 OR NOT version MATCHES "NewGuideId|^2$" OR (plain EQUAL -1 AND escaped EQUAL -1))
  message(FATAL_ERROR "the save does not hold the first guide completed (${version}, ${ids}):\n${dump}")
endif()

file(WRITE ${WORK}/past.txt "tutorial complete-all\nframes 30\n")
foreach(run 1 2)
  execute_process(COMMAND ${HEARTHOLD} --fast --script ${WORK}/past.txt --print-ui --data-dir ${WORK}/past
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "tutorial complete-all: ok, 18 of 18 completed"
     OR NOT out MATCHES "tutorial: idle, completed 18/18, block pop-ups no, block guides no"
     OR out MATCHES "open pages: [^\n]*Tutorial_")
    message(FATAL_ERROR "run ${run} did not start past the tutorial (exit ${rc}):\n${out}\n${err}")
  endif()
endforeach()
