#!/usr/bin/env bash
# The front-application helper takes seconds (a cold start on a Mac can).
# A click while a tick waits for it is held back until it has answered,
# then handled: the folder dialog never opens inside the tick. A message
# closed while a tick waits inside it is followed by a double-click that
# runs its script once the tick is done, not one that is dropped. And while
# the user's script runs and writes, a tick that waits for its slow helper
# inside the script's wait leaves the program near idle; the script's end
# is still seen once the tick is done.
. "$(dirname -- "$0")/lib.sh" "$@"

folder=$E2E_TMP/Scripts
mkdir -p -- "$folder" && : >"$folder/batch.jsx" && : >"$folder/moved.jsx"
e2e_standin_running yes
e2e_write_prefs 30 60 150 200 "$folder"
e2e_program_copy
state=$QUILLMERE_STANDIN_DIR
e2e_replace_script 172 'echo start >>"$QUILLMERE_STANDIN_DIR/script.log"
i=0
while [ $i -lt 12 ]; do echo "line $i"; i=$((i + 1)); sleep 0.5; done
echo end >>"$QUILLMERE_STANDIN_DIR/script.log"'
e2e_set_front Illustrator
e2e_start
e2e_measure_rows
rm -- "$folder/moved.jsx"  # row 1: its double-click brings a message

# cpu_share SECONDS: the program's own processor time over SECONDS, as a
# per mille of one core.
cpu_share() {
    local before after
    before=$(awk '{ print $14 + $15 }' "/proc/$QM_PID/stat")
    sleep "$1"
    after=$(awk '{ print $14 + $15 }' "/proc/$QM_PID/stat")
    echo $(((after - before) * 1000 * 1000 / $(getconf CLK_TCK) / ($1 * 1000)))
}
idle=$(cpu_share 3)

# A tick's helper that takes SECONDS, noting its start and end.
slow_front() {
    e2e_replace_script 169 "echo s >>\"\$QUILLMERE_STANDIN_DIR/ticks\"; sleep $1
echo e >>\"\$QUILLMERE_STANDIN_DIR/ticks\"; cat \"\$QUILLMERE_STANDIN_DIR/front\""
}
tick_waits() { [ "$(tail -n 1 "$state/ticks" 2>/dev/null)" = s ]; }
# tick_ended_after LINES: whether a tick ended after the first LINES lines.
tick_ended_after() { tail -n +$(($1 + 1)) "$state/ticks" | grep -qx e; }

# 1. A click on the folder button 0.3 s into a 2 s tick.
slow_front 2
: >"$state/ticks"
e2e_poll 5 tick_waits || e2e_fail "the slow helper did not start"
waiting=$(wc -l <"$state/ticks")
sleep 0.3
e2e_click 75 187
e2e_other_window 10
tick_ended_after "$waiting" ||
    e2e_fail "the folder dialog opened while the tick still waited for its helper"
E2E_KEY_WINDOW=$OTHER_WIN e2e_key Escape
e2e_poll 5 e2e_no_other_window || e2e_fail "the dialog did not go away"
# The window is away while the dialog is open, and back once its click is
# done, which is after any tick that came inside the dialog.
e2e_poll 8 e2e_is_shown || e2e_fail "the window did not come back after the dialog"

# 2. From here on ticks take 3 s. The message for the moved script is
# closed 0.3 s into a tick that waits inside it; a double-click on the
# script follows at once.
slow_front 3
e2e_double_click_row 1
e2e_other_window 10
: >"$state/ticks"
e2e_poll 5 tick_waits || e2e_fail "no tick came while the message was shown"
sleep 0.3
E2E_KEY_WINDOW=$OTHER_WIN e2e_key Return
e2e_poll 5 e2e_no_other_window || e2e_fail "the message did not go away"
e2e_double_click_row 0

# 3. That runs a 6 s script that writes twice a second.
e2e_poll 8 grep -q start "$state/script.log" 2>/dev/null ||
    e2e_fail "the double-click after the message was dropped: the script did not start"
e2e_poll 5 tick_waits || e2e_fail "no tick came while the script ran"
busy=$(cpu_share 3)
e2e_log "processor share: $busy per mille of a core while a tick waits inside the script, $idle when idle"
[ "$busy" -lt 100 ] || e2e_fail "the program took $busy per mille of a core while both waited"
e2e_poll 10 grep -q end "$state/script.log" || e2e_fail "the script did not reach its end"
# Once the tick is done the script's wait is over: a double-click runs it again.
e2e_poll 5 sh -c '[ "$(tail -n 1 "$0")" = e ]' "$state/ticks" || e2e_fail "the slow tick did not end"
e2e_double_click_row 0
e2e_poll 8 sh -c '[ "$(grep -c start "$0")" -eq 2 ]' "$state/script.log" ||
    e2e_fail "the script's end was not seen: a second double-click did not run it"
e2e_close_request
e2e_expect_clean_exit 10
echo "PASS $E2E_NAME"
