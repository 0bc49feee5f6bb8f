# A tenant signed into a room in one run is still the room's tenant in the next, where the renew page, its
# confirmation and the unsign page open for it; renewing by ad leaves the UI on the main page, and after a paid
# release the room is empty.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run name text)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${HEARTHOLD} --fast --frames 1500 --data-dir ${WORK}/player --script ${WORK}/${name}.txt
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(sign "tutorial complete-all\nframes 60\ntenant-post\nwait 4\nlease sign 1001\n")
if(NOT out MATCHES "lease sign 1001: tenant [0-9]+")
  message(FATAL_ERROR "no tenant signed into room 1001:\n${out}")
endif()
run(renew "tutorial complete-all\nframes 60\nlease renew 1001\nframes 30\nprint-ui\ntap btnExtend\nframes 30\nprint-ui\ntap _btnAd\nwait 4\nprint-ui\n")
if(NOT out MATCHES "open pages: [^\n]*TenantRenewContractPage[^\n]*\nui state: UI_TenantRenewContractPage"
   OR NOT out MATCHES "open pages: [^\n]*TenantRenewContractConfirmPage"
   OR NOT out MATCHES "tap _btnAd: ok.*open pages: MainPage [^\n]*\nui state: UI_MainPage")
  message(FATAL_ERROR "the renew road did not run through:\n${out}")
endif()
run(release "tutorial complete-all\nframes 60\nlease unsign 1001\nframes 30\nprint-ui\ntap btnCurrencyPurchase\nframes 30\nlease unsign 1001\n")
if(NOT out MATCHES "open pages: [^\n]*TenantUnSignPage" OR NOT out MATCHES "refused \\(no tenant in room 1001\\)")
  message(FATAL_ERROR "the paid release did not empty the room:\n${out}")
endif()
