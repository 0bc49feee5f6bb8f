# The power-cut guide by script lines: past the first guides and their pop-ups, the first tenant signs for room
# 1001 and comes by car; the guide cuts that room's power and the secretary says so; tapped through (her line, then the room under
# the finger) it waits for the repair (at most a minute) and grants its 500 cash, 10 diamonds and tenant 5,
# the currencies reported as the tutorial's grant; the save holds the guide completed and the tenant given.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/run.txt "tutorial complete 初次进入游戏\ntutorial complete 建造房间\ntutorial complete 新关卡解锁提示\nclose-popups\n"
     "tenant-post\nwait 4\nlease sign 1001\nwait 40\ntutorial\ntap NextButton\nframes 120\ntutorial\n"
     "tap TutorialClickArea\nwait 70\ntutorial\n")
execute_process(COMMAND ${HEARTHOLD} --fast --script ${WORK}/run.txt --print-ui --data-dir ${WORK}/player
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "> tutorial\ntutorial: running 电力故障 at DialogNode"
   OR NOT out MATCHES "> tutorial\ntutorial: running 电力故障 at WaitClickNode"
   OR NOT out MATCHES "wait 70\n> tutorial\ntutorial: idle")
  message(FATAL_ERROR "the power-cut guide did not play through (exit ${rc}):\n${out}\n${err}")
endif()
execute_process(COMMAND ${SAVETOOL} dump ${WORK}/player/Save/SaveData.sav OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
string(JSON ids ERROR_VARIABLE bad GET "${dump}" TutorialRecord CompletedGuideIds)
string(FIND "${ids}" "电力故障" plain)
string(FIND "${ids}" "\\u7535\\u529b\\u6545\\u969c" escaped)
if(NOT rc EQUAL 0 OR bad OR (plain EQUAL -1 AND escaped EQUAL -1))
  message(FATAL_ERROR "the save does not hold the power-cut guide completed (${ids}):\n${dump}")
endif()
string(JSON gifted ERROR_VARIABLE bad GET "${dump}" tenantSystemRecord GiftUnlockTenantList)
if(bad OR NOT gifted MATCHES "^\\[ *5 *\\]$")
  message(FATAL_ERROR "the save does not hold the guide's gifted tenant 5 (${gifted}):\n${dump}")
endif()
file(READ ${WORK}/player/analytics/product_analytics.jsonl events)
if(NOT events MATCHES "\"event\":\"cashget\"[^\n]*\"res_source\":\"新手引导发放\",\"obtained_amount\":500"
   OR NOT events MATCHES "\"event\":\"diamondget\"[^\n]*\"res_source\":\"新手引导发放\",\"obtained_amount\":10,\"last_diamond\":50,\"new_diamond\":60")
  message(FATAL_ERROR "the guide's reward was not granted and reported once each:\n${events}")
endif()
