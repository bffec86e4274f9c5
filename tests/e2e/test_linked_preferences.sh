#!/usr/bin/env bash
# A fennic.pref linked in from a dotfiles folder is read and saved through
# the link, which stays a link; one linked to a note leaves the note whole,
# attributes and all, says why on standard error and still ends with 0.
. "$(dirname -- "$0")/lib.sh" "$@"

folder=$E2E_TMP/Scripts
mkdir -p -- "$folder" "$HOME/dotfiles" && : >"$folder/a.jsx"
e2e_standin_running yes
linked() { [ -L "$E2E_PREFS" ] && [ "$(readlink -- "$E2E_PREFS")" = "$1" ]; }
moved_to() { e2e_geometry && [ "$WIN_X" -eq "$1" ] && [ "$WIN_Y" -eq "$2" ]; }

dotfile=$HOME/dotfiles/fennic.pref
printf '%s\n' 40 80 150 200 "$folder" >"$dotfile"
ln -s -- ../home/dotfiles/fennic.pref "$E2E_PREFS"
e2e_start
e2e_geometry
[ "$WIN_X" -eq 40 ] && [ $((WIN_Y + BAR)) -eq 80 ] || e2e_fail "not read through the link: at $WIN_X,$((WIN_Y + BAR))"
xdotool windowmove "$QM_WIN" 210 160
e2e_poll 5 moved_to 210 160 || e2e_fail "the window did not move"
sleep 0.3  # for the program to hear of it
e2e_close_request
e2e_expect_clean_exit
linked ../home/dotfiles/fennic.pref || e2e_fail "the link did not stay: $(ls -l -- "$E2E_PREFS")"
[ "$(cat -- "$dotfile")" = "$(printf '210\n%s\n150\n200\n%s' $((160 + BAR)) "$folder")" ] ||
    e2e_fail "not saved through the link: $(tr '\n' '|' <"$dotfile")"
[ "$(e2e_told)" -eq 0 ] || e2e_fail "standard error told of a save that worked"

note=$HOME/notes.txt
printf '%s\n' 'My shopping list' milk eggs >"$note"
cp -p -- "$note" "$E2E_TMP/note.copy"
attributes() { stat -c "%i %a %Y" -- "$note" && { getfattr -d -m - -- "$note" 2>/dev/null || true; }; }
before=$(attributes)
# Linked while the program runs: a note read at the start would leave no
# folder known, and the message that says so would wait for an answer.
e2e_start
ln -sfn -- "$note" "$E2E_PREFS"
e2e_close_request
e2e_expect_clean_exit
cmp -s -- "$E2E_TMP/note.copy" "$note" || e2e_fail "the note changed: $(tr '\n' '|' <"$note")"
[ "$(attributes)" = "$before" ] || e2e_fail "the note's attributes changed: $(attributes)"
linked "$note" || e2e_fail "the link to the note did not stay"
e2e_expect_told_once \
    "quillmere: could not write $E2E_PREFS: it links to a file that holds no preferences, which is left as it is"
echo "PASS $E2E_NAME"
