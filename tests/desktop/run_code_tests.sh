#!/usr/bin/env bash
# Code typed into the real window is coloured on screen: a screenshot of the
# X server (xwd) shows pixels of the keyword colour where keywords were typed
# in a code block, which the same words in a paragraph before did not have. Usage: run_code_tests.sh CORVANTA
# CORVANTA_CLI. Exits 77 (skipped) when Xvfb, openbox, xdotool, xwd or
# python3 is missing.
set -uo pipefail
corvanta=$1
cli=$2
needs="xwd python3"

source "$(dirname "$0")/session.sh"

# How many pixels of the window $1 are the colour $2 (rrggbb) or near it
# (text is smoothed into its background).
pixels_of_colour() {
    count_pixels "$1" "(r - 0x${2:0:2}) ** 2 + (g - 0x${2:2:2}) ** 2 + (b - 0x${2:4:2}) ** 2 <= 40 ** 2"
}

keyword=0033b3 # the colour of a keyword in code (CodeHighlighter::colourOf)

start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "return while"
    sleep 0.5
    before=$(pixels_of_colour "$main" "$keyword")
    xdotool key Return
    xdotool type --delay 20 '```cpp'
    xdotool key Return
    xdotool type --delay 20 "return while;"
    xdotool key Return
    xdotool key Tab
    xdotool type --delay 20 "int x = 1; // for"
    sleep 0.5
    after=$(pixels_of_colour "$main" "$keyword")
    if [ "${after:-0}" -gt $((${before:-0} + 40)) ]; then
        pass "keywords typed in code are drawn in the keyword colour ($after pixels, $before before)"
    else
        fail "keyword-coloured pixels: $before before the code, ${after:-none} after"
    fi
    check_saved_note "$work/code.qvn" $'return while\nreturn while;\n\tint x = 1; // for' "the saved code is the typed text"
else
    fail "no untitled window"
fi
stop

finish code
