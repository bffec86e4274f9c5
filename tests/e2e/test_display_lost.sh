#!/usr/bin/env bash
# The display goes away under the program (the X server ends, or a logout
# ends it first). The program ends at once as a quit would: the bounds the
# window was last moved to and the folder are saved, and its exit status,
# 69, says that the display was lost. So it does with the folder dialog
# open, while a helper runs, and while a script handed to Illustrator runs,
# which goes on to its end, and so does a job it started, both writing to
# their output after the program is gone. A helper that hangs is stopped
# with what it started, also when the display goes before the window was
# first shown.
#
# Each case runs in a process of its own, with a display of its own.
if [ "$#" -eq 1 ]; then
    for case in idle folder_dialog helper hung_helper script before_window; do
        bash "$0" "$1" "$case" || exit 1
    done
    echo "PASS $(basename -- "$0" .sh)"
    exit 0
fi
. "$(dirname -- "$0")/lib.sh" "$@"
case=$2

folder=$E2E_TMP/Scripts
mkdir -p -- "$folder" && : >"$folder/a.jsx"
e2e_standin_running yes
e2e_write_prefs 30 60 150 200 "$folder"
e2e_program_copy
# A helper that hangs, with what it started, noting their pids.
pids=$QUILLMERE_STANDIN_DIR/hung.pids
hang='echo $$ >>"$QUILLMERE_STANDIN_DIR/hung.pids"
sleep 300 &
echo $! >>"$QUILLMERE_STANDIN_DIR/hung.pids"
wait'
hanging() { [ -s "$pids" ] && ! e2e_none_running "$pids"; }

if [ "$case" = before_window ]; then
    e2e_replace_script 168 "$hang"
    env --default-signal=INT "$QUILLMERE" >"$E2E_TMP/quillmere.log" 2>&1 </dev/null &
    QM_PID=$!
    e2e_poll 10 hanging || e2e_fail "$case: the version helper did not start"
    kill "$XVFB_PID"
    e2e_wait_exit 10
    # As Qt ends it, with the preferences as they were.
    [ "$QM_STATUS" -eq 1 ] || e2e_fail "$case: exit status $QM_STATUS, expected 1"
    e2e_poll 2 e2e_none_running "$pids" || e2e_fail "$case: the helper or what it started still runs"
    exit 0
fi
e2e_start

moved_to() { e2e_geometry && [ "$WIN_X" -eq "$1" ] && [ "$WIN_Y" -eq "$2" ]; }
xdotool windowmove "$QM_WIN" 500 400
e2e_poll 5 moved_to 500 400 || e2e_fail "$case: the window did not move"
saved=$(printf '500\n%s\n150\n200\n%s' $((400 + BAR)) "$folder")
sleep 0.2  # for the program to hear of it

case $case in
folder_dialog)
    e2e_click 75 187
    e2e_other_window
    ;;
helper)
    # The front-application helper, run once a second, takes a while now.
    marks=$QUILLMERE_STANDIN_DIR/helper.started
    e2e_replace_script 169 'echo >>"$QUILLMERE_STANDIN_DIR/helper.started"; sleep 2; echo Quillmere'
    e2e_poll 5 test -s "$marks" || e2e_fail "$case: the slow helper did not start"
    ;;
hung_helper)
    e2e_replace_script 169 "$hang"
    e2e_poll 5 hanging || e2e_fail "$case: the hanging helper did not start"
    ;;
script)
    # Both write to the output that the program read, once it is gone.
    e2e_replace_script 172 'log=$QUILLMERE_STANDIN_DIR/script.log
echo started >>"$log"
(sleep 4; echo late; echo job ended >>"$log") &
sleep 3
echo done
echo ended >>"$log"'
    e2e_measure_rows
    e2e_double_click_row 0
    e2e_poll 5 grep -q started "$QUILLMERE_STANDIN_DIR/script.log" || e2e_fail "$case: the script did not start"
    ;;
esac

kill "$XVFB_PID"
gone=$(e2e_now_ms)
e2e_wait_exit 10
took=$(($(e2e_now_ms) - gone))
e2e_log "$case: ended ${took} ms after the display, with status $QM_STATUS"
[ "$QM_STATUS" -eq 69 ] || e2e_fail "$case: exit status $QM_STATUS, expected 69"
[ "$took" -le 1500 ] || e2e_fail "$case: the program took $took ms to end"
[ "$(sed -n 1,5p -- "$E2E_PREFS")" = "$saved" ] || e2e_fail "$case: saved $(tr '\n' '|' <"$E2E_PREFS")"
case $case in
hung_helper)
    e2e_poll 2 e2e_none_running "$pids" || e2e_fail "$case: the helper or what it started still runs"
    ;;
script)
    e2e_poll 6 grep -q '^ended' "$QUILLMERE_STANDIN_DIR/script.log" || e2e_fail "$case: the script did not reach its end"
    e2e_poll 3 grep -q '^job ended' "$QUILLMERE_STANDIN_DIR/script.log" ||
        e2e_fail "$case: the job that the script started did not reach its end"
    ;;
esac
