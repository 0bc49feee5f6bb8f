# A top-bar resource bar's add button opens its quick-purchase page; the back key closes it again and the UI
# is back on the main page.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run name text)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${HEARTHOLD} --fast --frames 1200 --data-dir ${WORK}/player --script ${WORK}/${name}.txt
                          --print-ui
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(open "tutorial complete-all\nclose-popups\nframes 60\ntap addBtn\nframes 30\n")
if(NOT out MATCHES "open pages: [^\n]*(QuickCashPage|QuickDiamondPage|QuickTenantExpNewPage)")
  message(FATAL_ERROR "no quick-purchase page open after tapping addBtn:\n${out}")
endif()
run(close "tutorial complete-all\nclose-popups\nframes 60\ntap addBtn\nframes 30\nkey escape\nframes 30\n")
if(out MATCHES "open pages: [^\n]*Quick" OR NOT out MATCHES "ui state: UI_MainPage")
  message(FATAL_ERROR "the back key did not close the quick-purchase page:\n${out}")
endif()
