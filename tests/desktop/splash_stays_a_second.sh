#!/usr/bin/env bash
# The splash screen is on screen for more than a second under a real window
# manager: from the moment its window is mapped to the moment it goes.
# Usage: splash_stays_a_second.sh PATH_TO_CORVANTA
set -uo pipefail
corvanta="$1"
source "$(dirname "$0")/session.sh"

# Every window mapped or unmapped at the top level, stamped as it happens.
mkfifo "$work/xev"
stdbuf -oL xev -root -event substructure >"$work/xev" 2>/dev/null &
started+=($!)
while IFS= read -r line; do
    printf '%s %s\n' "$EPOCHREALTIME" "$line"
done <"$work/xev" >"$work/events" &
started+=($!)
sleep 0.3

start_program "$corvanta"
wait_for_window 'Corvanta /' >/dev/null || fail "the main window did not appear"
sleep 0.3

# The first window mapped is the splash (in its window manager frame); its
# time on screen runs until that same window is unmapped or destroyed.
shown_ms="$(awk '
    / (MapNotify|UnmapNotify|DestroyNotify) event/ { kind = $2; time = $1; next }
    kind != "" && match($0, /, window 0x[0-9a-f]+/) {
        window = substr($0, RSTART + 9, RLENGTH - 9)
        if (kind == "MapNotify" && splash == "") { splash = window; mapped = time }
        else if (kind != "MapNotify" && window == splash && gone == "") { gone = time }
        kind = ""
    }
    END { if (splash != "" && gone != "") printf "%d\n", (gone - mapped) * 1000 }
' "$work/events")"
[ -n "$shown_ms" ] || { cat "$work/events"; fail "no splash window was seen coming and going"; }
echo "splash on screen for $shown_ms ms"
[ "$shown_ms" -gt 1000 ] || fail "the splash was on screen for only $shown_ms ms"
echo "PASS"
