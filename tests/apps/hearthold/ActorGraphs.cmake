# The graph lines in a run of the executable: a tenant put under its schedule at 08:xx runs the daily graph
# and walks off from its spawn (the first slot is the first level's secretary; the manager's graph is the other
# one loaded); bad lines are refused with the reason.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/graphs.txt "tutorial complete-all\nframes 30\nactor spawn 1 RepairmanAiSpawnPoint\nactor schedule 0\nwait 30\nprint-ui\n")
execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player --script ${WORK}/graphs.txt
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}:\n${out}\n${err}")
endif()
if(NOT out MATCHES "actor schedule 0: ok" OR NOT out MATCHES "graphs: 2 loaded"
   OR NOT out MATCHES "schedule 1: block 07:00, 1 actors" OR NOT out MATCHES "sim: level 101 Running 08:")
  message(FATAL_ERROR "the schedule lines did not answer as expected:\n${out}")
endif()
# The street's passers take slots too: the tenant's handle is read from the spawn's answer.
string(REGEX MATCH "actor spawn 1: \\(([0-9]+), ([0-9]+)\\)" handle "${out}")
set(slot "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
if(NOT handle OR NOT out MATCHES "actor \\(${slot}, ${version}\\) at \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\) [^\n]* of Graphs/Ai/graph_TenantDaily")
  message(FATAL_ERROR "the tenant runs no node of the daily graph:\n${out}")
endif()
# Over 3 m from its spawn at (-8, -1): compare the printed hundredths.
string(REPLACE "." "" x100 "${CMAKE_MATCH_1}")
string(REPLACE "." "" z100 "${CMAKE_MATCH_3}")
math(EXPR ex "${x100} + 800")
math(EXPR ez "${z100} + 100")
math(EXPR d2 "${ex} * ${ex} + ${ez} * ${ez}")
if(d2 LESS 90000)
  message(FATAL_ERROR "the tenant stayed within 3 m of its spawn:\n${out}")
endif()
file(WRITE ${WORK}/bad.txt "tutorial complete-all\nframes 5\nactor schedule 0\nactor spawn 1 1,0,1\nactor graph 0 Graphs/Ai/nothing\nactor schedule 0\nactor schedule 0\n")
execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player-bad --script ${WORK}/bad.txt
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT out MATCHES "refused \\(the script has no spawn 0\\)" OR NOT out MATCHES "refused \\(no graph at Graphs/Ai/nothing\\)"
   OR NOT out MATCHES "actor schedule 0: ok" OR NOT out MATCHES "refused \\(spawn 0 is under a schedule already\\)")
  message(FATAL_ERROR "bad graph lines were not refused:\n${out}\n${err}")
endif()
