#!/usr/bin/env bash
# Several windows and a second start of the program on one notes file: File >
# New window opens a window of its own; opening there the file the first
# window has open brings the first to the front; a second program started on
# that file hands it to the running one, whose window comes to the front,
# and ends; Exit in one window closes that window alone.
# Usage: run_instance_tests.sh CORVANTA
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -uo pipefail
corvanta=$1

source "$(dirname "$0")/session.sh"

file=$work/shared.qvn
caption="Kelu - Corvanta / shared.qvn"
untitled="Kelu - Corvanta / untitled.qvn"

# How many visible windows are named exactly $1.
windows_named() {
    xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\.*^$/]/\\&/g')\$" 2>/dev/null | wc -l
}

# Waits up to 5 s for the window $1 to be the active one.
becomes_active() {
    for _ in $(seq 50); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# A file made by the program, shown in its first window.
start
main=$(window_named "$untitled") || { fail "no untitled window"; finish instance; }
xdotool windowactivate --sync "$main"
save_as "$file" || fail "no Save as dialog"
main=$(window_named "$caption") || { fail "the window does not show shared.qvn"; finish instance; }

# 1. New window by its keys: a second window of the same program, untitled.
xdotool key ctrl+shift+n
second=$(window_named "$untitled") && pass "New window shows a new untitled document" ||
    fail "New window showed no untitled window"
[ -n "$second" ] && [ "$second" != "$main" ] || { fail "no second window"; finish instance; }
still_running || fail "the program ended"

# 2. Open in the second window the file the first has open: the first comes
#    to the front, the second keeps its own document.
xdotool windowactivate --sync "$second"
becomes_active "$second" || fail "the second window could not be activated"
xdotool key ctrl+o
if window_named "Open a Corvanta file" >/dev/null; then
    xdotool type --delay 20 "$file"
    xdotool key Return
    becomes_active "$main" && pass "the window that has the file came to the front" ||
        fail "the first window did not come to the front"
    [ "$(windows_named "$caption")" -eq 1 ] && pass "the file is open in one window only" ||
        fail "the file is open in $(windows_named "$caption") windows"
    [ "$(windows_named "$untitled")" -eq 1 ] || fail "the second window lost its own document"
else
    fail "no Open dialog"
fi

# 3. A second program started on the same file sends it to the first, whose
#    window comes to the front, and ends.
xdotool windowactivate --sync "$second"
becomes_active "$second" || fail "the second window could not be activated again"
"$corvanta" "$file" nosplash >"$work/other.log" 2>&1 &
other=$!
on_cleanup 'kill "$other" 2>/dev/null'
for _ in $(seq 100); do kill -0 "$other" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$other" 2>/dev/null; then
    fail "the second program kept running"
else
    wait "$other"
    status=$?
    [ "$status" -eq 0 ] && pass "the second program ended at once" || fail "the second program ended with $status"
fi
becomes_active "$main" && pass "the running program's window on the file came to the front" ||
    fail "the running program's window did not come to the front"
[ "$(windows_named "$caption")" -eq 1 ] && pass "still one window on the file" ||
    fail "$(windows_named "$caption") windows on the file"

# 4. A second program on another file opens a window of its own.
cp "$file" "$work/other.qvn"
"$corvanta" "$work/other.qvn" nosplash >"$work/third.log" 2>&1 &
third=$!
on_cleanup 'kill "$third" 2>/dev/null'
window_named "Kelu - Corvanta / other.qvn" >/dev/null && pass "another file opens in a program of its own" ||
    fail "the second program on another file showed no window"
kill "$third" 2>/dev/null
wait "$third" 2>/dev/null

# 5. Exit in the second window closes that window alone.
xdotool windowactivate --sync "$second"
becomes_active "$second" || fail "the second window could not be activated for Exit"
xdotool key ctrl+q
for _ in $(seq 50); do [ "$(windows_named "$untitled")" -eq 0 ] && break; sleep 0.1; done
[ "$(windows_named "$untitled")" -eq 0 ] && pass "Exit closed the second window" || fail "the second window stayed"
still_running && [ "$(windows_named "$caption")" -eq 1 ] && pass "the first window stays open" ||
    fail "Exit in the second window ended the program"

finish instance
