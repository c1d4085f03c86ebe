#!/usr/bin/env bash
# Spelling as you type in the real window: a screenshot of the X server (xwd)
# shows red pixels of the wavy marks under misspelt words typed into a note,
# none under the same count of right words, and the saved note holds only
# the typed text. Usage: run_spelling_tests.sh CORVANTA CORVANTA_CLI. Exits 77
# (skipped) when Xvfb, openbox, xdotool, xwd or python3 is missing, or when
# there is no English dictionary.
set -uo pipefail
corvanta=$1
cli=$2
needs="xwd python3"
[ -f /usr/share/hunspell/en_US.dic ] || { echo "SKIP: no en_US dictionary (hunspell-en-us)"; exit 77; }

source "$(dirname "$0")/session.sh"
export LANG=en_US.UTF-8 LANGUAGE= LC_ALL=

# How many pixels of the window $1 are clearly red (the marks are red lines,
# smoothed into the white page).
red_pixels() { count_pixels "$1" "r > 180 and g < 140 and b < 140 and r - g > 80"; }

start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    sleep 0.5
    blank=$(red_pixels "$main") # the toolbar's pictures have red in them
    xdotool type --delay 20 "the house is right "
    sleep 1
    right=$(red_pixels "$main")
    xdotool key Return
    xdotool type --delay 20 "the hous is speling rong "
    sleep 1
    wrong=$(red_pixels "$main")
    if [ "${right:-999}" -lt $((${blank:-0} + 5)) ] && [ "${wrong:-0}" -gt $((${right:-0} + 50)) ]; then
        pass "misspelt words are underlined in red ($wrong red pixels, $right with right words, $blank before)"
    else
        fail "red pixels: ${blank:-none} before typing, ${right:-none} with right words, ${wrong:-none} with misspelt ones"
    fi
    check_saved_note "$work/spelling.qvn" $'the house is right \nthe hous is speling rong ' \
        "the saved note is the typed text alone"
else
    fail "no untitled window"
fi
stop

finish spelling
