#!/usr/bin/env bash
# Find all and replace in the real program on a real X server with a window
# manager, as a user meets them: keys typed with xdotool into the pane, the
# notes read back from the saved file with corvanta-cli. Usage:
# run_findall_tests.sh CORVANTA CORVANTA_CLI. Exits 77 (skipped) when Xvfb,
# openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"

# Clicks Yes in a question box of two answers (Yes, No).
answer_yes() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH - 136)) $((HEIGHT - 20)) click 1
}

file=$work/fruit.qvn
# A note of two lines: two hits of "apple", then a long run of a's.
start
main=$(window_named "Kelu - Corvanta / untitled.qvn") || { fail "no untitled window"; finish "Find all"; }
xdotool windowactivate --sync "$main"
xdotool type --delay 10 "apple pie and apple juice"
xdotool key Return
xdotool type --delay 2 "$(printf 'a%.0s' $(seq 300))!"
xdotool key ctrl+shift+s
if window_named "Save as" >/dev/null; then
    xdotool type --delay 10 "$file"
    xdotool key Return
    sleep 1
fi
stop
[ "$("$cli" text "$file" 1 2>/dev/null | head -1)" = "apple pie and apple juice" ] || fail "the note was not saved"

start "$file"
main=$(window_named "Kelu - Corvanta / fruit.qvn") || { fail "no window on fruit.qvn"; finish "Find all"; }
xdotool windowactivate --sync "$main"

# 1. Ctrl+Shift+F, the text typed into the pane, Enter: the first hit is
#    selected in the note, and what is typed takes its place.
xdotool key ctrl+shift+f
sleep 0.5
xdotool type --delay 20 "apple"
sleep 1
xdotool key Return
sleep 0.5
xdotool type --delay 20 "pear"
xdotool key ctrl+s
sleep 1
text=$("$cli" text "$file" 1 | head -1)
[ "$text" = "pear pie and apple juice" ] && pass "Enter in the pane selects the first hit in the note" \
    || fail "after Enter and typing the note holds '$text'"

# 2. Replace all asks first, changes the note, is saved; Undo replace all
#    brings the note back as it was.
"$cli" resave "$file" "$work/before.qvn"
xdotool key ctrl+shift+f
xdotool type --delay 20 "apple"
sleep 1
xdotool key alt+w
xdotool type --delay 20 "plum"
xdotool key alt+l
if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
    answer_yes "$dialog"
    sleep 1
    xdotool windowactivate --sync "$main" key ctrl+s
    sleep 1
    text=$("$cli" text "$file" 1 | head -1)
    [ "$text" = "pear pie and plum juice" ] && pass "Replace all replaces every hit, saved" \
        || fail "after Replace all the note holds '$text'"
    xdotool key alt+e a
    sleep 0.5
    xdotool key ctrl+s
    sleep 1
    "$cli" resave "$file" "$work/after.qvn"
    if [ "$("$cli" text "$work/after.qvn" 1)" = "$("$cli" text "$work/before.qvn" 1)" ] &&
        [ "$("$cli" tree "$work/after.qvn")" = "$("$cli" tree "$work/before.qvn")" ]; then
        pass "Undo replace all brings the note back"
    else
        fail "after Undo replace all: $("$cli" text "$work/after.qvn" 1 | head -1)"
    fi
else
    fail "Replace all asked nothing"
fi

# 3. A pattern that backtracks without end leaves the window answering:
#    the next key opens its dialog at once.
xdotool key ctrl+shift+f alt+x ctrl+shift+f
xdotool type --delay 20 '(a+)+$'
sleep 0.2
started=$(date +%s%N)
xdotool key ctrl+shift+s
if dialog=$(window_named "Save as"); then
    took=$((($(date +%s%N) - started) / 1000000))
    [ "$took" -lt 3000 ] && pass "the window answers while a runaway pattern is searched (${took} ms)" \
        || fail "the window took ${took} ms to answer"
    xdotool windowactivate --sync "$dialog" key Escape
else
    fail "the window did not answer while a runaway pattern was searched"
fi
still_running || fail "the program ended"

finish "Find all"
