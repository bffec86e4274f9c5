#!/usr/bin/env bash
# A script handed to Illustrator leaves a job behind that writes to the
# script's output after the script has ended. The job writes and ends
# unharmed, and what read that output for it leaves no zombie behind in the
# program. A Ctrl+C to the terminal's foreground job (the program's process
# group) ends the program, not what reads for the job.
. "$(dirname -- "$0")/lib.sh" "$@"

folder=$E2E_TMP/Scripts
mkdir -p -- "$folder" && : >"$folder/a.jsx"
e2e_standin_running yes
e2e_set_front Illustrator
e2e_program_copy
log=$QUILLMERE_STANDIN_DIR/late.log
e2e_replace_script 172 '(sleep 1.5; echo late; echo wrote >>"$QUILLMERE_STANDIN_DIR/late.log") &
echo early'
wrote() { [ "$(grep -c wrote "$log" 2>/dev/null)" -ge "$1" ]; }
zombies() { ps -o stat= --ppid "$QM_PID" | grep -c '^Z' || true; }
no_zombie() { [ "$(zombies)" -eq 0 ]; }

# 1. Three scripts, each leaving its late writer.
e2e_write_prefs 30 60 150 200 "$folder"
e2e_start
e2e_measure_rows
for _ in 1 2 3; do e2e_double_click_row 0; done
e2e_poll 5 wrote 3 || e2e_fail "a late writer was killed when it wrote"
e2e_poll 1.5 no_zombie || e2e_fail "$(zombies) ended children of the program were not reaped"
e2e_close_request
e2e_expect_clean_exit

# 2. Started as a terminal's foreground job: a process group of its own.
E2E_LAUNCH=(setsid)
e2e_start
[ "$(ps -o pgid= -p "$QM_PID" | tr -d ' ')" = "$QM_PID" ] || e2e_fail "the program has no process group of its own"
e2e_measure_rows
e2e_double_click_row 0
kill -INT -- "-$QM_PID"
e2e_expect_clean_exit
e2e_poll 5 wrote 4 || e2e_fail "the Ctrl+C ended what read for the late writer, which was then killed when it wrote"
echo "PASS $E2E_NAME"
