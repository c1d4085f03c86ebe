#!/usr/bin/env bash
# A table made in the real program on a real X server, as a user makes one:
# Ctrl+Alt+T, the size typed into the dialog, the cells filled with Tab
# between them (Tab in the last cell adding a row), saved with Save as; the
# saved file read back with corvanta-cli as text and as HTML. Usage:
# run_table_tests.sh CORVANTA CORVANTA_CLI. Exits 77 (skipped) when Xvfb,
# openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2

source "$(dirname "$0")/session.sh"

start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "Shopping"
    xdotool key Return ctrl+alt+t
    if window_named "Insert table" >/dev/null; then
        xdotool key ctrl+a
        xdotool type --delay 20 "2"
        xdotool key Tab ctrl+a
        xdotool type --delay 20 "2"
        xdotool key Return
        sleep 0.5
        for cell in milk 2 tea 1 bread; do
            xdotool type --delay 20 "$cell"
            xdotool key Tab
        done
        xdotool key ctrl+shift+s
        if window_named "Save as" >/dev/null; then
            xdotool type --delay 20 "$work/table.qvn"
            xdotool key Return
            sleep 1
        else
            fail "no Save as dialog"
        fi
    else
        fail "Ctrl+Alt+T showed no Insert table dialog"
    fi
else
    fail "no untitled window"
fi
stop

if [ -f "$work/table.qvn" ]; then
    text=$("$cli" text "$work/table.qvn" 1 2>/dev/null)
    expected=$'Shopping\n\nmilk\t2\ntea\t1\nbread\t'
    [ "$text" = "$expected" ] && pass "the table typed by keys is saved as rows of cells" \
        || fail "the saved note's text is $(printf '%q' "$text")"
    if "$cli" export "$work/table.qvn" 1 html "$work/table.html" >/dev/null 2>&1; then
        rows=$(grep -o '<tr>' "$work/table.html" | wc -l)
        cells=$(grep -o '<td' "$work/table.html" | wc -l)
        [ "$rows" = 3 ] && [ "$cells" = 6 ] && pass "the HTML export holds the table's 3 rows of 2 cells" \
            || fail "the HTML export has $rows rows and $cells cells"
    else
        fail "corvanta-cli did not export the note as HTML"
    fi
else
    fail "Save as did not write table.qvn"
fi

finish table
