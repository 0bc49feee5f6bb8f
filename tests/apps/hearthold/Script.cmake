# Input scripts against the sample content: the short script runs and prints the UI state from the script
# and again at the end; a bad line is named and the run goes on to a non-zero exit; --frames cuts a long
# script short and says so.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# run(<name> <script text> <extra args> OUT_VAR ERR_VAR RC_VAR)
function(run name text args)
  file(WRITE ${WORK}/${name}.txt "${text}")
  execute_process(COMMAND ${HEARTHOLD} --fast --data-dir ${WORK}/player --script ${WORK}/${name}.txt ${args}
                  INPUT_FILE /dev/null OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
  set(rc "${rc}" PARENT_SCOPE)
endfunction()

function(expect name haystack needle)
  string(FIND "${haystack}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected '${needle}' in:\n${haystack}")
  endif()
endfunction()

# The first run is a new game: it starts past the tutorial. The later runs share its player folder and need nothing.
run(short "tutorial complete-all\nclose-popups\nframes 30\ntap TopInfoPage\nkey escape\nprint-ui\n" "--print-ui")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the short script exited with ${rc}:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "ui state: UI_MainPage[^\n]*\n" states "${out}")
list(LENGTH states n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "the short script printed the UI state ${n} times, not twice:\n${out}")
endif()
expect(short "${out}" "> tap TopInfoPage\n")
expect(short "${out}" "open pages: MainPage AccomplishedToastPage HintToastPage TopInfoPage")
expect(short "${out}" "tutorial complete-all: ok, 18 of 18 completed")
expect(short "${out}" "tutorial: idle, completed 18/18, block pop-ups no, block guides no")

# The tutorial's status line alone; an unknown guide is refused.
run(status "tutorial\ntutorial complete 不存在\n" "")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tutorial status script exited with ${rc}:\n${out}\n${err}")
endif()
expect(status "${out}" "> tutorial\ntutorial: idle, completed 18/18")
expect(status "${out}" "tutorial complete 不存在: refused (unknown guide)")

# Comments, blank lines and a path with blanks are fine; an unknown line and a tap on nothing shown are not.
run(bad "# a comment\n\nframes 5\njump 3\ntap NoSuchObject\ntap UIRoot/Normal Layer/MainPage\nwait 0.5\nprint-ui\n" "")
if(rc EQUAL 0)
  message(FATAL_ERROR "a script with bad lines exited with 0:\n${out}\n${err}")
endif()
expect(bad "${err}" "script line 4 \"jump 3\": unknown command")
expect(bad "${err}" "script line 5 \"tap NoSuchObject\": nothing shown")
expect(bad "${err}" "2 script lines failed")
expect(bad "${out}" "> tap UIRoot/Normal Layer/MainPage\n")
expect(bad "${out}" "game state: SimState") # the run went on to the last line

# Without --frames the run ends after the last line; with it, at the frame count.
run(long "frames 100000\nprint-ui\n" "--frames;200")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a script cut short exited with ${rc}:\n${out}\n${err}")
endif()
expect(long "${out}" "script cut short: the run ended during line 1 \"frames 100000\"")
expect(long "${out}" "hearthold: 200 frames")
run(ends "frames 60\n" "")
string(REGEX MATCH "hearthold: ([0-9]+) frames" line "${out}")
if(NOT rc EQUAL 0 OR CMAKE_MATCH_1 LESS 60 OR CMAKE_MATCH_1 GREATER 1000)
  message(FATAL_ERROR "a script without --frames did not end after its last line (input closed):\n${out}\n${err}")
endif()

# A hint toast shows at once; the next waits while it is up, and a third of the same kind is refused.
run(toast "toast The laundry needs a repair\ntoast Another notice\ntoast A third notice\n" "")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the toast script exited with ${rc}:\n${out}\n${err}")
endif()
expect(toast "${out}" "> toast The laundry needs a repair\nshown\n")
expect(toast "${out}" "> toast Another notice\n1 hint toast(s) waiting\n")
expect(toast "${out}" "> toast A third notice\nrefused (a toast of that kind already waits)\n")

# The top bar's power button on the sample content takes a tap by its bare name.
run(power "frames 60\ntap powerAddBtn\n" "")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the power script exited with ${rc}:\n${out}\n${err}")
endif()
expect(power "${out}" "tap powerAddBtn: ok\n")

# A reward shows on the single-reward page; its button closes it and the UI state is the main page's again.
run(reward "frames 30\nreward Cash 1500\nframes 30\nprint-ui\ntap @BtnClose\nframes 30\n" "--print-ui")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the reward script exited with ${rc}:\n${out}\n${err}")
endif()
expect(reward "${out}" "open pages: MainPage SingleRewardDialogPage")
expect(reward "${out}" "tap @BtnClose: ok\n")
string(REGEX MATCHALL "ui state: [^\n]*\n" states "${out}")
list(GET states -1 last)
expect(reward "${last}" "ui state: UI_MainPage")
