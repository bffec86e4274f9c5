#!/usr/bin/env bash
# A close whose save cannot be written says so on standard error, once, with
# the reason, ends with status 0 and leaves what was in the file's place; so
# does one that finds no preferences folder.
# (A folder there fails for root too, where a read-only folder would not.)
. "$(dirname -- "$0")/lib.sh" "$@"

folder=$E2E_TMP/Scripts
mkdir -p -- "$folder" && : >"$folder/a.jsx"
e2e_write_prefs 30 60 150 200 "$folder"
e2e_standin_running yes
e2e_start

rm -f -- "$E2E_PREFS"
mkdir -p -- "$E2E_PREFS/kept"
e2e_close_request
e2e_expect_clean_exit
e2e_expect_told_once "quillmere: could not write $E2E_PREFS: Is a directory"
[ -d "$E2E_PREFS/kept" ] || e2e_fail "the folder in the file's place was touched"

# No preferences folder to be had: one beneath a file. No scripts folder is
# known then, and a message that says so comes before the window.
: >"$E2E_TMP/file"
XDG_CONFIG_HOME=$E2E_TMP/file/config e2e_start
message=$QM_WIN
e2e_key Return
window_after_message() { e2e_find_main_window && [ "$QM_WIN" != "$message" ]; }
e2e_poll 10 window_after_message || e2e_fail "no window after the message"
e2e_close_request
e2e_expect_clean_exit
e2e_expect_told_once "quillmere: could not write $E2E_TMP/file/config/fennic.pref: Not a directory"
echo "PASS $E2E_NAME"
