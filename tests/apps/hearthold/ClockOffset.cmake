# A second run with --clock-offset 3600 on the same player folder comes back an hour later: the save's
# stamp on the game clock moves by the hour (plus the few seconds the first run took), and the hour away
# shows the offline earnings page.
file(REMOVE_RECURSE ${PLAYER})
function(stamp out)
  execute_process(COMMAND ${SAVETOOL} dump ${PLAYER}/Save/SaveData.sav OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT dump MATCHES "\"dateTime\": \"([0-9]+-[0-9]+-[0-9]+)-([0-9]+)-([0-9]+)-([0-9]+)\"")
    message(FATAL_ERROR "no stamp in the save:\n${dump}")
  endif()
  execute_process(COMMAND date -u -d "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}:${CMAKE_MATCH_3}:${CMAKE_MATCH_4}" +%s
                  OUTPUT_VARIABLE seconds OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} ${seconds} PARENT_SCOPE)
endfunction()
# The first run starts past the tutorial; the later start on the same data needs nothing, so the line answers at once.
file(WRITE ${PLAYER}-script.txt "tutorial complete-all\nframes 600\n")
foreach(offset 0 3600)
  execute_process(COMMAND ${HEARTHOLD} --fast --script ${PLAYER}-script.txt --clock-offset ${offset} --data-dir ${PLAYER} --print-ui
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the run with --clock-offset ${offset} exited with ${rc}:\n${out}\n${err}")
  endif()
  stamp(at${offset})
  if(offset EQUAL 3600 AND NOT out MATCHES "open pages:[^\n]* OfflineEarningsPage")
    message(FATAL_ERROR "an hour away opened no offline earnings page:\n${out}")
  endif()
endforeach()
math(EXPR away "${at3600} - ${at0}")
# The first run holds on the few seconds the tutorial takes to let go after its guide; the second needs none.
if(away LESS 3590 OR away GREATER 3660)
  message(FATAL_ERROR "the second run came back ${away} s after the first, not an hour")
endif()
