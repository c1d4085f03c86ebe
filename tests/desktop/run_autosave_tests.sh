#!/usr/bin/env bash
# Saving automatically in the real program: with it on, a kill -9 loses at
# most the interval. What was typed more than the interval before the kill
# is in the file, the file is whole, and the caption said it was saved.
# Usage: run_autosave_tests.sh CORVANTA CORVANTA_CLI
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2

source "$(dirname "$0")/session.sh"

file=$work/auto.qvn
# Saved every minute; no recovery copies, so that only the automatic save
# can have kept the words.
mkdir -p "$XDG_CONFIG_HOME/Corvanta"
printf '[Main]\nAutoSave=1\nAutoSaveMinutes=1\nKeepRecoveryCopy=0\n' >"$XDG_CONFIG_HOME/Corvanta/Corvanta.conf"

start
main=$(window_named "Kelu - Corvanta / untitled.qvn") || { fail "no untitled window"; finish autosave; }
xdotool windowactivate --sync "$main"
xdotool type --delay 20 "first idea"
save_as "$file" || fail "no Save as dialog"
stop

start "$file"
main=$(window_named "Kelu - Corvanta / auto.qvn") || { fail "no window on auto.qvn"; finish autosave; }
xdotool windowactivate --sync "$main"
xdotool key ctrl+End
xdotool type --delay 20 " kept by itself"
typed=$(date +%s)
saved=""
for _ in $(seq 80); do
    all_text "$file" | grep -q "first idea kept by itself" && { saved=$(date +%s); break; }
    sleep 1
done
if [ -n "$saved" ] && [ $((saved - typed)) -le 65 ]; then
    pass "saved by itself $((saved - typed)) s after the typing, within the minute"
else
    fail "the typed words were not saved automatically within 65 s"
fi
xdotool search --onlyvisible --name "^Kelu - Corvanta / auto\.qvn \(saved automatically at [0-9:APM ]*\)\$" >/dev/null 2>&1 \
    && pass "the caption says the file was saved automatically" \
    || fail "the caption is $(xdotool getwindowname "$main")"
# Typed last, then killed at once: only these words may be lost.
xdotool type --delay 20 " typed last"
kill -9 "$app"; wait "$app" 2>/dev/null; app=""
"$cli" check "$file" >/dev/null 2>&1 && pass "the file is whole after the kill" || fail "the file is damaged after the kill"
text=$(all_text "$file")
case "$text" in "first idea kept by itself"*) pass "the words typed before the interval survived the kill" ;;
    *) fail "after the kill the note is $(printf '%q' "$text")" ;; esac

finish autosave
