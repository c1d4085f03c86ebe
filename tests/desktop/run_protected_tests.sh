#!/usr/bin/env bash
# A notes file behind a password in the real program on a real X server:
# the password typed into the prompt (a wrong one asks again), the caption
# saying the file is protected, Lock and unlock with Ctrl+L, and a save that
# stays protected. Usage: run_protected_tests.sh CORVANTA CORVANTA_CLI
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"
# The smallest key cost: the real one is measured by the core tests.
export CORVANTA_TEST_KEY_COST=cheap
password="open sesame"
# The main window on the protected file (modified or not), waited for up to
# 10 s: window_named leaves round brackets unescaped, and its pattern would
# read them as a group.
protected_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name '^Kelu - Corvanta / locked\.qvn [(]protected[)][*]?$' 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Clicks Yes in the question box (measured from its right edge, as in
# run_desktop_tests.sh).
answer_yes() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH - 224)) $((HEIGHT - 20)) click 1
}

# A plain file made by the program, then protected on the command line.
start
main=$(window_named "Kelu - Corvanta / untitled.qvn") || fail "no untitled window"
xdotool windowactivate --sync "$main"
xdotool type --delay 20 "first idea"
xdotool key ctrl+shift+s
window_named "Save as" >/dev/null || fail "no Save as dialog"
xdotool type --delay 20 "$work/plain.qvn"
xdotool key Return
sleep 1
stop
printf '%s\n' "$password" | "$cli" protect "$work/plain.qvn" "$work/locked.qvn" --password-stdin ||
    fail "corvanta-cli protect failed"

# 1. A wrong password is asked again; the right one opens the file, and the
#    caption says it is protected.
start "$work/locked.qvn"
if prompt=$(window_named "Kelu - Corvanta / Password"); then
    xdotool windowactivate --sync "$prompt"
    xdotool type --delay 20 "not it"
    xdotool key Return
    sleep 1
    if again=$(window_named "Kelu - Corvanta / Password"); then
        pass "a wrong password asks again"
        xdotool windowactivate --sync "$again"
        xdotool type --delay 20 "$password"
        xdotool key Return
    else
        fail "no second prompt after a wrong password"
    fi
else
    fail "no password prompt for a protected file"
fi
if main=$(protected_window); then
    pass "the right password opens the file; the caption says it is protected"
else
    fail "caption: $(xdotool search --onlyvisible --name Corvanta getwindowname %@ 2>/dev/null | tr '\n' '|')"
fi

# 2. Ctrl+L locks; the password shows the notes again.
xdotool windowactivate --sync "$main"
xdotool key ctrl+l
if prompt=$(window_named "Kelu - Corvanta / Password"); then
    pass "Ctrl+L asks for the password"
    xdotool windowactivate --sync "$prompt"
    xdotool type --delay 20 "$password"
    xdotool key Return
    sleep 0.5
    xdotool search --onlyvisible --name "^Kelu - Corvanta / Password\$" >/dev/null 2>&1 &&
        fail "the prompt stayed after the right password" || pass "the right password unlocks"
else
    fail "Ctrl+L showed no password prompt"
fi

# 3. Typed and saved: the file stays protected and holds none of the text.
main=$(protected_window) && xdotool windowactivate --sync "$main"
xdotool key ctrl+End
xdotool type --delay 20 " zebracrossing"
xdotool key ctrl+s
sleep 1
stop
if grep -q zebracrossing "$work/locked.qvn"; then
    fail "the typed text is in the protected file's bytes"
elif printf '%s\n' "$password" | "$cli" text "$work/locked.qvn" 1 --password-stdin | grep -q "zebracrossing"; then
    pass "the save stays protected and holds the typed text"
else
    fail "the typed text did not reach the protected file"
fi

# 4. Killed while typing: the recovery copy is protected (none of the typed
#    text is in its bytes) and brings the text back after the password.
#    Copies are kept every 2 seconds here so the test need not wait a minute.
mkdir -p "$XDG_CONFIG_HOME/Corvanta"
printf '[Main]\nRecoveryIntervalSeconds=2\n' >"$XDG_CONFIG_HOME/Corvanta/Corvanta.conf"
start "$work/locked.qvn"
prompt=$(window_named "Kelu - Corvanta / Password") && xdotool windowactivate --sync "$prompt"
xdotool type --delay 20 "$password"
xdotool key Return
main=$(protected_window) && xdotool windowactivate --sync "$main"
touch "$work/typed"
xdotool key ctrl+End
xdotool type --delay 20 " survived the kill"
copy=""
for _ in $(seq 300); do
    copy=$(find "$XDG_DATA_HOME" -name '*.qvn' -path '*recovery*' -newer "$work/typed" 2>/dev/null | head -1)
    [ -n "$copy" ] && break
    sleep 0.1
done
sleep 0.5
if [ -z "$copy" ]; then
    fail "no recovery copy was written within 30 s"
elif grep -q "survived" "$copy"; then
    fail "the recovery copy holds the typed text unprotected"
else
    pass "the recovery copy holds none of the typed text"
fi
kill -9 "$app"; wait "$app" 2>/dev/null; app=""
start "$work/locked.qvn"
prompt=$(window_named "Kelu - Corvanta / Password") && xdotool windowactivate --sync "$prompt"
xdotool type --delay 20 "$password"
xdotool key Return
if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
    answer_yes "$dialog"
    sleep 1
    main=$(protected_window) && xdotool windowactivate --sync "$main"
    xdotool key ctrl+s
    sleep 1
    if printf '%s\n' "$password" | "$cli" text "$work/locked.qvn" 1 --password-stdin | grep -q "survived the kill"; then
        pass "the text typed before the kill came back from the protected recovery copy"
    else
        fail "the saved note lacks the text typed before the kill"
    fi
else
    fail "no recovery question after the kill"
fi
stop

finish protected-file
