# The actor lines in a run of the executable: a repairman spawned at his point on the pavement walks to the
# lobby and ends there idle, with his shadow counted in the frame's quads. The first level's secretary strolls
# there already, in the first slot.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/walk.txt "tutorial complete-all\nframes 30\nactor spawn 3 RepairmanAiSpawnPoint\nactor move 0 10,0,2\nwait 25\n")
execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player --script ${WORK}/walk.txt --print-ui
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}:\n${out}\n${err}")
endif()
# The street's passers take slots too: the repairman's handle is read from the answer.
if(NOT out MATCHES "actor spawn 3: \\(([0-9]+), ([0-9]+)\\) at \\(-8\\.00, 0\\.00, -1\\.00\\)"
   OR NOT out MATCHES "actor move 0: ok to \\(10\\.00, 0\\.00, 2\\.00\\)")
  message(FATAL_ERROR "the actor lines did not answer as expected:\n${out}")
endif()
string(REGEX MATCH "actor spawn 3: \\(([0-9]+), ([0-9]+)\\)" handle "${out}")
set(slot "${CMAKE_MATCH_1}")
set(version "${CMAKE_MATCH_2}")
if(NOT out MATCHES "actors: ([2-9]|[1-9][0-9]+) live, capacity 1000, shadows ([2-9]|[1-9][0-9]+)")
  message(FATAL_ERROR "no actor or no shadow in the report:\n${out}")
endif()
if(NOT out MATCHES "actor \\(${slot}, ${version}\\) at \\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\) None Idle")
  message(FATAL_ERROR "the repairman is not standing idle:\n${out}")
endif()
set(dx "${CMAKE_MATCH_1}")
set(dz "${CMAKE_MATCH_3}")
# Within 0.5 m of (10, 0, 2): compare the printed hundredths.
string(REPLACE "." "" x100 "${dx}")
string(REPLACE "." "" z100 "${dz}")
math(EXPR ex "${x100} - 1000")
math(EXPR ez "${z100} - 200")
math(EXPR d2 "${ex} * ${ex} + ${ez} * ${ez}")
if(d2 GREATER 2500)
  message(FATAL_ERROR "the repairman stopped at (${dx}, ${dz}), more than 0.5 m from (10, 2):\n${out}")
endif()
# Lines naming no spawn, no row or no place are refused with the reason and spawn no actor (the street's
# passers come and go on their own).
file(WRITE ${WORK}/bad.txt "tutorial complete-all\nframes 5\nactor move 0 1,0,1\nactor spawn 3x 1,0,1\nactor spawn 99 1,0,1\nactor spawn 3 Nowhere\n")
execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player-bad --script ${WORK}/bad.txt --print-ui
                INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT out MATCHES "refused \\(the script has no spawn 0\\)" OR NOT out MATCHES "refused \\(no TbAi row 3x\\)"
   OR NOT out MATCHES "refused \\(no TbAi row 99\\)" OR NOT out MATCHES "refused \\(no place Nowhere\\)"
   OR out MATCHES "actor spawn [0-9x]+: \\(")
  message(FATAL_ERROR "bad actor lines were not refused:\n${out}\n${err}")
endif()
