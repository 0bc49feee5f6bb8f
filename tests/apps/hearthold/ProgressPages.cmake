# Cards bought in the shop's exchange are spent on a signed tenant from the experience page: the card help
# shows on the first visit only, and the use button leads to the level-up page.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
function(run name text)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${HEARTHOLD} --fast --frames 2500 --data-dir ${WORK}/player --script ${WORK}/${name}.txt
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} exited with ${rc}:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run(first "tutorial complete-all\nframes 60\ntenant-post\nwait 4\nlease sign 1001\ngoods free-diamonds\ngoods buy 13\nframes 30\ntenantexp 1001\nframes 30\nprint-ui\nwait 3\ntap _btnClose\nframes 30\ntap m_btnUseTenantExpCard\nframes 30\nprint-ui\n")
if(NOT out MATCHES "open pages: [^\n]*TenantExpOperatePage ExpCardHelpPage"
   OR NOT out MATCHES "tap m_btnUseTenantExpCard: ok.*open pages: [^\n]*TenantExpOperatePage TenantLevelUpPage")
  message(FATAL_ERROR "the card road did not run through:\n${out}")
endif()
run(again "tutorial complete-all\nframes 60\ntenantexp 1001\nframes 30\nprint-ui\n")
if(NOT out MATCHES "open pages: [^\n]*TenantExpOperatePage" OR out MATCHES "ExpCardHelpPage")
  message(FATAL_ERROR "the card help showed twice or the page did not open:\n${out}")
endif()
