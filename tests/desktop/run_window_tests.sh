#!/usr/bin/env bash
# The window's way back from the notification area and its place between
# runs, on a real X server with a window manager and a notification area
# (trayer), as a user meets them: minimised, maximised and closed by the
# window manager (wmctrl, xdotool), clicks on the tray icon, and the state
# read back from the X server (xprop, xwininfo). Usage:
# run_window_tests.sh CORVANTA. Exits 77 (skipped) when a tool is missing.
set -uo pipefail
corvanta=$1
needs="trayer wmctrl xprop xwininfo"

source "$(dirname "$0")/session.sh"
mkdir -p "$XDG_CONFIG_HOME/Corvanta"
# No web browser or mail program is tried for an address: the opener fails
# as it does on a desktop with no mail program set up.
export BROWSER=false
tray=""
on_cleanup '[ -n "$tray" ] && kill "$tray" 2>/dev/null'

settings() { printf '[Main]\nAssocQvn=0\n%s\n' "$1" >"$XDG_CONFIG_HOME/Corvanta/Corvanta.conf"; }

start_tray() {
    trayer --edge bottom --align right --widthtype pixel --width 100 --heighttype pixel --height 24 \
        >/dev/null 2>&1 &
    tray=$!
    sleep 1
}
stop_tray() { [ -n "$tray" ] && kill "$tray" 2>/dev/null; wait "$tray" 2>/dev/null; tray=""; }

main_window() { window_named "Kelu - Corvanta / untitled.qvn"; }

window_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
maximised() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ; }
# The client area on the screen: "X Y WIDTH HEIGHT".
placement() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                             /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
wait_for_state() {
    for _ in $(seq 150); do [ "$(window_state "$1")" = "$2" ] && return 0; sleep 0.1; done
    return 1
}

# The program's icon docked in the notification area: "X Y" of its middle.
tray_icon() {
    xwininfo -root -tree | awk '/"Corvanta": \("corvanta" "Corvanta"\)/ {
        split($(NF - 1), size, /[x+]/); split($NF, at, /\+/)
        if (size[1] <= 32 && size[2] <= 32 && !found) { print at[2] + int(size[1] / 2), at[3] + int(size[2] / 2); found = 1 }
    }'
}
# Clicks the icon with mouse button $1 (default 1, the left one).
click_tray() {
    local at
    # A slow build (the sanitizers) docks its icon a while after the window shows.
    for _ in $(seq 100); do
        at=$(tray_icon) || return 1
        [ -n "$at" ] && break
        sleep 0.1
    done
    [ -n "$at" ] || return 1
    # shellcheck disable=SC2086
    xdotool mousemove $at
    sleep 0.3
    xdotool click "${1:-1}"
    sleep 1
}

# 1. With a dialog open, minimising takes the dialog down with the window
#    and a click on the tray icon brings both back, the dialog in front.
start_tray
settings "MinimiseToTray=1"
start
if main=$(main_window); then
    xdotool windowactivate --sync "$main"
    xdotool key alt+h Up Return  # Help > About Corvanta
    if about=$(window_named "Corvanta - About"); then
        xdotool windowminimize "$main"
        sleep 1
        if click_tray && wait_for_state "$main" Normal && wait_for_state "$about" Normal; then
            active=$(xdotool getactivewindow 2>/dev/null)
            [ "$active" = "$about" ] && pass "the tray icon brings back the window and its open dialog" \
                || fail "the dialog came back but is not in front"
        else
            fail "after a click on the tray icon: window $(window_state "$main"), dialog $(window_state "$about")"
        fi
        xdotool windowactivate --sync "$about" key Escape
        sleep 0.5
    else
        fail "Help > About Corvanta showed no about box"
    fi
else
    fail "no main window"
fi

# 2. Un-maximised after a restore from the tray, the window comes back from
#    the next minimise as it was, not maximised again.
if [ -n "${main:-}" ]; then
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    sleep 1
    xdotool windowminimize "$main"
    sleep 1
    click_tray
    maximised "$main" && pass "a maximised window comes back from the tray maximised" \
        || fail "a maximised window came back from the tray not maximised"
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    sleep 1
    xdotool windowminimize "$main"
    sleep 1
    click_tray
    if [ "$(window_state "$main")" = Normal ] && ! maximised "$main"; then
        pass "un-maximised, the window comes back from the tray as it was"
    else
        fail "un-maximised, the window came back $(window_state "$main") $(xprop -id "$main" _NET_WM_STATE)"
    fi
fi

# 3. The address of a mail link is shown when the desktop has no program
#    for it: Help > Customer Support.
if [ -n "${main:-}" ]; then
    xdotool windowactivate --sync "$main"
    xdotool key alt+h Down Down Return
    if window_named "Kelu - Corvanta" >/dev/null; then
        pass "a mail address no program took is shown"
    else
        fail "Customer Support showed nothing although no mail program could take the address"
    fi
fi
stop
stop_tray

# 4. A notification area that starts after the program still gets its icon.
settings "MinimiseToTray=1"
start
main_window >/dev/null || fail "no main window"
start_tray
for _ in $(seq 60); do [ -n "$(tray_icon)" ] && break; sleep 0.1; done
[ -n "$(tray_icon)" ] && pass "a notification area started later gets the icon" \
    || fail "the notification area started after the program has no icon"
stop
stop_tray

# 5. Started maximised with nothing else stored, un-maximising gives the
#    designed client size, in the place a normal start has.
settings ""
start
designed=""
if main=$(main_window); then
    sleep 0.5
    designed=$(placement "$main")
fi
stop
settings "Maximized=1"
start
if main=$(main_window); then
    sleep 0.5
    maximised "$main" || fail "the window did not start maximised"
    wmctrl -i -r "$main" -b remove,maximized_vert,maximized_horz
    sleep 1
    for _ in $(seq 20); do [ "$(placement "$main")" = "$designed" ] && break; sleep 0.1; done
    read -r left top width height <<<"$(placement "$main")"
    [ "${width}x$height" = 632x414 ] && pass "un-maximised after a maximised start: 632x414" \
        || fail "un-maximised after a maximised start: ${width}x$height, not 632x414"
    [ "$left $top $width $height" = "$designed" ] && pass "un-maximised after a maximised start: where a normal start is" \
        || fail "un-maximised after a maximised start at $left $top, a normal start at ${designed% * *}"
else
    fail "no main window"
fi
stop

# 6. Closed while minimised, the window comes back where it was, not lower.
settings "MinimiseToTray=0"
start
if main=$(main_window); then
    xdotool windowmove --sync "$main" 180 140
    sleep 0.5
    before=$(placement "$main")
    xdotool windowminimize "$main"
    wait_for_state "$main" Iconic || fail "the window did not minimise"
    wmctrl -i -c "$main"
    for _ in $(seq 50); do still_running || break; sleep 0.1; done
    still_running && fail "the minimised window did not close" && stop
    app=""
    start
    if main=$(main_window); then
        sleep 0.5
        after=$(placement "$main")
        [ "$after" = "$before" ] && pass "closed while minimised, the window comes back in its place" \
            || fail "closed while minimised at $before, the window came back at $after"
    else
        fail "no main window after the restart"
    fi
else
    fail "no main window"
fi
stop

# 7. The tray icon's menu offers what would change something: Restore for a
#    window behind the icon, and Exit Corvanta, which closes the program.
start_tray
settings "MinimiseToTray=1"
start
if main=$(main_window); then
    xdotool windowminimize "$main"
    sleep 1
    click_tray 3
    xdotool key Down Return  # the first item offered
    wait_for_state "$main" Normal && pass "the tray menu's first offer for a hidden window restores it" \
        || fail "the tray menu did not restore the hidden window: $(window_state "$main")"
    click_tray 3
    xdotool key Up Return  # the last item: Exit Corvanta
    for _ in $(seq 100); do still_running || break; sleep 0.1; done
    if still_running; then
        fail "Exit Corvanta in the tray menu left the program running"
    else
        pass "Exit Corvanta in the tray menu closes the program"
        app=""
    fi
else
    fail "no main window"
fi
stop
stop_tray

finish window
