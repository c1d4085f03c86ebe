#!/usr/bin/env bash
# A file dragged from another program's window onto the note (through the X
# server's drag and drop, as from a file manager) is attached; saved, it is
# in the notes file; opened from the editor's popup, the desktop's opener
# gets a private copy of its bytes. Usage: run_attach_tests.sh CORVANTA
# CORVANTA_CLI DRAG_SOURCE. Exits 77 (skipped) when Xvfb, openbox or xdotool
# is missing.
set -uo pipefail
corvanta=$1
cli=$2
drag_source=$3
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"

# The desktop's opener, as the program finds it on the PATH: it writes down
# what it was given.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

head -c 5000 /dev/urandom >"$work/report.bin"

start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "see "
    xdotool windowmove "$main" 300 100
    "$drag_source" "$work/report.bin" >/dev/null 2>&1 &
    source_app=$!
    on_cleanup "kill $source_app 2>/dev/null"
    if source_window=$(window_named "drag source"); then
        xdotool windowmove --sync "$source_window" 20 600
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$main")"
        # Over the note: right of the tree, below the toolbars.
        target_x=$((X + WIDTH * 3 / 4)) target_y=$((Y + HEIGHT / 2))
        # The drag starts on the press; on a loaded machine it takes a moment,
        # and the note takes the drop only once it has seen the pointer over it.
        xdotool mousemove --window "$source_window" 80 50 mousedown 1
        sleep 0.5
        for step in $(seq 16); do
            xdotool mousemove $((100 + (target_x - 100) * step / 16)) $((650 + (target_y - 650) * step / 16))
            sleep 0.1
        done
        for wiggle in 1 -1 1 -1; do
            xdotool mousemove_relative -- "$wiggle" 0
            sleep 0.2
        done
        xdotool mouseup 1
        sleep 1.5
        kill "$source_app" 2>/dev/null
        xdotool windowactivate --sync "$main"
        # The editor's popup from the keyboard, at the caret after the
        # attachment: its last three items are the attachment's.
        xdotool key Menu
        sleep 0.5
        xdotool key Up Up Up Return
        sleep 1
        opened=$(head -1 "$work/opened" 2>/dev/null)
        copy=${opened#file://}
        if [ -n "$opened" ] && cmp -s "$copy" "$work/report.bin"; then
            pass "the dropped file opens from a copy of its bytes ($copy)"
            [ "$(stat -c %a "$(dirname "$(dirname "$copy")")")" = 700 ] && pass "the copies' folder is private" \
                || fail "the copies' folder has mode $(stat -c %a "$(dirname "$(dirname "$copy")")")"
        else
            fail "the opener got '$opened'"
        fi
        xdotool key ctrl+shift+s
        if window_named "Save as" >/dev/null; then
            xdotool type --delay 20 "$work/dropped.qvn"
            xdotool key Return
            sleep 1
            text=$("$cli" text "$work/dropped.qvn" 1 2>/dev/null)
            [ "$text" = "see [attached: report.bin]" ] && pass "the dragged file is attached and saved" \
                || fail "the saved note is $(printf '%q' "$text")"
        else
            fail "no Save as dialog"
        fi
    else
        fail "the drag source did not show"
    fi
else
    fail "no untitled window"
fi
stop

finish attachment
