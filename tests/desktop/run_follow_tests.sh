#!/usr/bin/env bash
# The open notes file changed by a second running program while the window
# shows it: with nothing unsaved the window reloads it in place, and with
# unsaved edits it merges the two; what each typed ends up in the file.
# Usage: run_follow_tests.sh CORVANTA CORVANTA_CLI
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2

source "$(dirname "$0")/session.sh"

file=$work/shared.qvn
caption="Kelu - Corvanta / shared.qvn"


# The second program: started on the file, its window told from the first
# one's, then what it is given typed into it and saved.
second=""
on_cleanup '[ -n "$second" ] && kill "$second" 2>/dev/null'
second_types() {
    local first=$1 id
    shift
    # A session of its own, as another login's: in this one the running
    # program would bring its own window on the file to the front instead.
    mkdir -p -m 700 "$work/second-runtime"
    XDG_RUNTIME_DIR=$work/second-runtime "$corvanta" "$file" nosplash >"$work/second.log" 2>&1 &
    second=$!
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^Kelu - Corvanta / shared\.qvn\$" 2>/dev/null | grep -v "^$first\$" | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { fail "the second program showed no window"; return 1; }
    xdotool windowactivate --sync "$id"
    sleep 0.5
    "$@"
    xdotool key ctrl+s
    sleep 1
    kill "$second" 2>/dev/null
    wait "$second" 2>/dev/null
    second=""
}

# A starter file, made by the program: Notebook 1 holding Note 1, "first idea".
start
main=$(window_named "Kelu - Corvanta / untitled.qvn") || { fail "no untitled window"; finish follow; }
xdotool windowactivate --sync "$main"
xdotool type --delay 20 "first idea"
xdotool key ctrl+shift+s
window_named "Save as" >/dev/null || fail "no Save as dialog"
xdotool type --delay 20 "$file"
xdotool key Return
sleep 1
stop

# 1. Nothing unsaved: the second program's edit is reloaded in place, and
#    what is typed next goes into the reloaded note.
start "$file"
main=$(window_named "$caption") || { fail "no window on shared.qvn"; finish follow; }
type_second_note() { xdotool key ctrl+End; xdotool type --delay 20 " and a second"; }
second_types "$main" type_second_note
xdotool windowactivate --sync "$main"
sleep 1
xdotool key ctrl+End
xdotool type --delay 20 " and a third"
xdotool key ctrl+s
sleep 1
text=$(all_text "$file")
[ "$text" = "first idea and a second and a third" ] && pass "reloaded in place: both programs' words, in order" \
    || fail "after the reload the note is $(printf '%q' "$text")"

# 2. Unsaved edits here while the second program adds a note page: merged,
#    both kept once this window saves.
xdotool type --delay 20 " and more"
add_note_page() { xdotool key F10; sleep 0.3; xdotool type --delay 20 "From elsewhere"; xdotool key Return; }
second_types "$main" add_note_page
xdotool windowactivate --sync "$main"
sleep 1
xdotool key ctrl+s
sleep 1
names=$("$cli" tree "$file" 2>/dev/null | cut -f5 | tr '\n' '|')
text=$(all_text "$file" | tr '\n' '|')
case "$names" in *"From elsewhere"*) pass "merged: the note page added elsewhere is kept" ;;
    *) fail "merged: the tree is $names" ;; esac
case "$text" in *"first idea and a second and a third and more"*) pass "merged: the unsaved words are kept" ;;
    *) fail "merged: the text is $text" ;; esac
stop

finish follow
