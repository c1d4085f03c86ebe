#!/usr/bin/env bash
# Under a real window manager the program's question is a dialog window that
# belongs to the main window: it cannot be maximised, and minimising it (which
# openbox offers for every dialog, and which takes the main window along)
# never leaves the program hidden while the question waits.
# Usage: question_is_a_dialog.sh PATH_TO_CORVANTA
set -uo pipefail
corvanta="$1"
source "$(dirname "$0")/session.sh"

window_state() {
    xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'
}

start_program "$corvanta" nosplash
main="$(wait_for_window 'Corvanta / untitled')" || fail "the main window did not appear"
xdotool windowactivate --sync "$main" 2>/dev/null || true
sleep 0.3
# A new note page makes the document modified; closing the window then asks.
xdotool key --clearmodifiers F10
sleep 0.3
xdotool key --clearmodifiers Escape
sleep 0.2
xdotool key --clearmodifiers alt+F4
question="$(wait_for_window 'Confirmation')" || fail "the save question did not appear"
sleep 0.3

type="$(xprop -id "$question" _NET_WM_WINDOW_TYPE)"
transient="$(xprop -id "$question" WM_TRANSIENT_FOR)"
actions="$(xprop -id "$question" _NET_WM_ALLOWED_ACTIONS)"
printf '%s\n' "$type" "$transient" "$actions"
case "$type" in
    *_NET_WM_WINDOW_TYPE_DIALOG*) ;;
    *) fail "the question is not a dialog window" ;;
esac
case "$transient" in
    *"window id # $(printf '0x%x' "$main")"*) ;;
    *) fail "the question does not belong to the main window ($(printf '0x%x' "$main"))" ;;
esac
case "$actions" in
    *_NET_WM_ACTION_MAXIMIZE*) fail "the window manager offers to maximise the question" ;;
esac

xdotool windowminimize "$question"
sleep 1
echo "after minimising: question $(window_state "$question"), main window $(window_state "$main")"
[ "$(window_state "$question")" = Normal ] || fail "the question stayed minimised"
[ "$(window_state "$main")" = Normal ] || fail "the main window stayed minimised"
echo "PASS"
