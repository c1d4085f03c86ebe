#!/usr/bin/env bash
# Under a real window manager the program's question is a dialog that
# belongs to the main window: the window manager offers neither minimise nor
# maximise, so the program cannot be hidden while the question waits.
# Usage: question_is_a_dialog.sh PATH_TO_CORVANTA
set -uo pipefail
corvanta="$1"
source "$(dirname "$0")/session.sh"

# A notes file cut short inside its first entry: opening it asks whether to
# open the part that could be read.
damaged="$work/damaged.qvn"
{ printf 'Kelu - Corvanta v1.0 - \377\377\377\377'; head -c 60 /dev/zero; } >"$damaged"

start_program "$corvanta" nosplash "$damaged"
question="$(wait_for_window 'Confirmation')" || fail "the question did not appear"
sleep 0.3 # let openbox settle its allowed actions

actions="$(xprop -id "$question" _NET_WM_ALLOWED_ACTIONS)"
echo "$actions"
case "$actions" in
    *_NET_WM_ACTION_CLOSE*) ;;
    *) fail "the question cannot be closed: $actions" ;;
esac
for action in _NET_WM_ACTION_MINIMIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    case "$actions" in
        *"$action"*) fail "the window manager offers $action on the question" ;;
    esac
done

type="$(xprop -id "$question" _NET_WM_WINDOW_TYPE)"
echo "$type"
case "$type" in
    *_NET_WM_WINDOW_TYPE_DIALOG*) ;;
    *) fail "the question is not a dialog window: $type" ;;
esac

transient="$(xprop -id "$question" WM_TRANSIENT_FOR)"
echo "$transient"
case "$transient" in
    *"window id"*) ;;
    *) fail "the question belongs to no window: $transient" ;;
esac

# Asking to minimise it anyway leaves it on screen.
xdotool windowminimize "$question" 2>/dev/null || true
sleep 0.3
state="$(xprop -id "$question" WM_STATE)"
echo "$state"
case "$state" in
    *Iconic*) fail "the question was minimised" ;;
esac
echo "PASS"
