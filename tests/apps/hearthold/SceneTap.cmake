# A tap on zone 1001 in the scene opens its operate page with the camera saved and locked; the page's close
# button gives both back.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run name text)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/${name} --script ${WORK}/${name}.txt --print-ui
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(select "tutorial complete-all\nclose-popups\nframes 60\ntap-scene DevZone_1001\nframes 30\n")
if(NOT out MATCHES "tap-scene DevZone_1001: ok"
   OR NOT out MATCHES "sim selection: zone 1001 from UI_MainPage, camera states 1, move locks 1"
   OR NOT out MATCHES "ui state: UI_DevZoneOperatePage")
  message(FATAL_ERROR "the tap on zone 1001 did not select it:\n${out}")
endif()
run(close "tutorial complete-all\nclose-popups\nframes 60\ntap-scene DevZone_1001\nframes 30\ntap BtnClose\nframes 30\n")
if(NOT out MATCHES "sim selection: none" OR NOT out MATCHES "ui state: UI_MainPage")
  message(FATAL_ERROR "closing the operate page did not end the selection:\n${out}")
endif()
