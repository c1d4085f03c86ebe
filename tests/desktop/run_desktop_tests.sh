#!/usr/bin/env bash
# Drives the real program on a real X server with a window manager, as a user
# would: keys typed with xdotool, the window closed by the window manager, the
# caption read back from the X server, the result read back from the saved
# file with corvanta-cli. Usage: run_desktop_tests.sh CORVANTA CORVANTA_CLI
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
set -uo pipefail
corvanta=$1
cli=$2
for tool in Xvfb openbox xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"

# Clicks a button of the question box: Yes, No or Cancel.
answer() {
    local dialog=$1 button=$2 fromRight
    # Measured from the right edge: a question with a fourth answer is wider,
    # and Yes, No and Cancel keep their places at its right end.
    case $button in Yes) fromRight=224 ;; No) fromRight=136 ;; Cancel) fromRight=48 ;; esac
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    xdotool mousemove --window "$dialog" $((WIDTH - fromRight)) $((HEIGHT - 20)) click 1
}

# Waits up to 30 s for a recovery copy described after the file $1 was
# touched: on a loaded machine the copy can take longer than its interval.
wait_for_recovery_copy() {
    for _ in $(seq 300); do
        find "$XDG_DATA_HOME" -name '*.json' -path '*recovery*' -newer "$1" 2>/dev/null | grep -q . && return 0
        sleep 0.1
    done
    return 1
}


# --- a starter file: Work holds Ideas ----------------------------------------
make_file() {
    # Starts the program on a new document and saves it with Save as.
    start
    local main
    main=$(window_named "Kelu - Corvanta / untitled.qvn") || { fail "no untitled window"; return 1; }
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "first idea"
    xdotool key ctrl+shift+s
    local dialog
    dialog=$(window_named "Save as") || { fail "no Save as dialog"; return 1; }
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 1
    stop
}

# 1. The caption is exactly the designed one, and typing goes into the note at
#    once (the focus starts in the editor).
make_file "$work/a.qvn"
if [ -f "$work/a.qvn" ] && "$cli" tree "$work/a.qvn" >/dev/null; then
    text=$("$cli" text "$work/a.qvn" 1 2>/dev/null)
    [ "$text" = "first idea" ] && pass "typing at start-up reaches the note" || fail "note text is '$text'"
else
    fail "Save as did not write a.qvn"
fi
start "$work/a.qvn"
if main=$(window_named "Kelu - Corvanta / a.qvn"); then
    pass "caption is exactly 'Kelu - Corvanta / a.qvn'"
else
    fail "caption: $(xdotool search --onlyvisible --name Corvanta getwindowname %@ 2>/dev/null | tr '\n' '|')"
fi

# 2. A rename being typed when the window manager closes the window: the
#    question is asked and Yes saves the new name.
xdotool windowactivate --sync "$main"
xdotool key F10         # a new note page, its rename box open
xdotool key ctrl+a
xdotool type --delay 20 "Renamed"
xdotool key alt+F4
if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
    answer "$dialog" Yes
    sleep 1
    if "$cli" tree "$work/a.qvn" | cut -f5 | grep -qx "Renamed"; then
        pass "a rename open at close is asked about and saved"
    else
        fail "the saved tree lacks the new name: $("$cli" tree "$work/a.qvn" | cut -f5 | tr '\n' '|')"
    fi
else
    fail "closing with a rename open asked nothing"
fi
stop

# Rich text that another program offers only as RTF is pasted with its looks.
if command -v xclip >/dev/null; then
    rm -rf "$XDG_CONFIG_HOME/Corvanta"
    start
    if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
        xdotool windowactivate --sync "$main"
        printf '%s' '{\rtf1\ansi{\fonttbl{\f0 Courier New;}}\pard\f0\fs24 pasted {\b bold} from RTF\par}' \
            | xclip -selection clipboard -t text/rtf -i
        xdotool key ctrl+v
        window_named "Kelu - Corvanta / untitled.qvn*" >/dev/null
        xdotool key ctrl+shift+s
        if window_named "Save as" >/dev/null; then
            xdotool type --delay 20 "$work/rtf.qvn"
            xdotool key Return
            sleep 1
        fi
        "$cli" export "$work/rtf.qvn" 1 rtf "$work/rtf.rtf" >/dev/null 2>&1
        text=$("$cli" text "$work/rtf.qvn" 1 2>/dev/null)
        if [ "$text" = "pasted bold from RTF" ] && grep -q 'Courier New' "$work/rtf.rtf" \
            && grep -qF '\b\cf' "$work/rtf.rtf"; then
            pass "an RTF-only clipboard pastes its text and looks"
        else
            fail "after pasting RTF the note holds '$text': $(grep -o '{\\f[^ ]* [a-z ]*' "$work/rtf.rtf" | tr '\n' '|')"
        fi
    else
        fail "no untitled window for the RTF paste"
    fi
    stop
fi

# 3. Yes at the close question of an untitled document, then Escape in Save
#    as: the program keeps running with the typed text. (No settings, so no
#    last file is reopened.)
rm -rf "$XDG_CONFIG_HOME/Corvanta"
start
main=$(window_named "Kelu - Corvanta / untitled.qvn") && xdotool windowactivate --sync "$main"
xdotool type --delay 20 "do not lose me"
window_named "Kelu - Corvanta / untitled.qvn*" >/dev/null # the typing has reached the document
xdotool key alt+F4
if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
    answer "$dialog" Yes
    if window_named "Save as" >/dev/null; then
        xdotool key Escape
        sleep 1
        if still_running && window_named "Kelu - Corvanta / untitled.qvn*" >/dev/null; then
            pass "Save as cancelled after Yes keeps the program and the text"
        else
            fail "the program quit after Save as was cancelled"
        fi
    else
        fail "Yes showed no Save as dialog"
    fi
else
    fail "closing a modified document asked nothing"
fi
stop

# 3b. The keyboard between the tree and the note: Shift+Tab takes it from the
#     note to the tree (the letters then find a node, they are not typed);
#     after New and after Open the next keys are typed into the note shown.
start "$work/a.qvn"
if main=$(window_named "Kelu - Corvanta / a.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool key shift+Tab
    xdotool type --delay 20 "Notebook"
    sleep 0.5
    xdotool key ctrl+n
    if window_named "Kelu - Corvanta / untitled.qvn" >/dev/null; then
        xdotool type --delay 20 "typed after New"
        xdotool key ctrl+s
        window_named "Save as" >/dev/null && xdotool type --delay 20 "$work/new.qvn" && xdotool key Return
        sleep 1
        text=$("$cli" text "$work/new.qvn" 1 2>/dev/null)
        [ "$text" = "typed after New" ] && pass "after Shift+Tab and New the keys reach the new note" \
            || fail "the new note holds '$text'"
        xdotool key shift+Tab ctrl+o
        if window_named "Open a Corvanta file" >/dev/null; then
            xdotool type --delay 20 "$work/a.qvn"
            xdotool key Return
            window_named "Kelu - Corvanta / a.qvn" >/dev/null
            xdotool type --delay 20 "typed after Open"
            xdotool key ctrl+s
            sleep 1
            all_text "$work/a.qvn" | grep -q "typed after Open" && pass "after Open the keys reach the note shown" \
                || fail "the keys typed after Open are not in a.qvn"
        else
            fail "Ctrl+O showed no open dialog"
        fi
    else
        fail "Shift+Tab and letters changed the note: New asked to save it"
    fi
    stop
    # A failure above leaves the recovery copy of a changed document behind;
    # the checks that follow start without one.
    find "$XDG_DATA_HOME" -type d -name recovery -prune -exec rm -rf {} +
else
    fail "a.qvn did not open"
fi

# 4. Killed while typing: the recovery copy brings the text back. Copies are
#    kept every 2 seconds here so the test need not wait a minute.
mkdir -p "$XDG_CONFIG_HOME/Corvanta"
printf '[Main]\nRecoveryIntervalSeconds=2\n' >"$XDG_CONFIG_HOME/Corvanta/Corvanta.conf"
recover_after_kill() {
    local label=$1 file=$2 caption=$3
    if [ -n "$file" ]; then start "$file"; else start; fi
    main=$(window_named "$caption") && xdotool windowactivate --sync "$main"
    touch "$work/typed"
    xdotool type --delay 20 " survived $label"
    window_named "$caption*" >/dev/null
    wait_for_recovery_copy "$work/typed" || fail "$label: no recovery copy was written within 30 s"
    kill -9 "$app"; wait "$app" 2>/dev/null; app=""
    if [ -n "$file" ]; then start "$file"; else start; fi
    if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
        answer "$dialog" Yes
        main=$(window_named "$caption*") || { fail "$label: the recovery copy was not opened"; stop; return; }
        xdotool windowactivate --sync "$main"
        xdotool key ctrl+s
        if [ -z "$file" ]; then
            window_named "Save as" >/dev/null && xdotool type --delay 20 "$work/untitled-saved.qvn" && xdotool key Return
            file=$work/untitled-saved.qvn
        fi
        sleep 1
        if all_text "$file" | grep -q "survived $label"; then
            pass "$label: the text typed before the kill came back"
        else
            fail "$label: the saved note lacks the typed text"
        fi
    else
        fail "$label: no recovery question after the kill"
    fi
    stop
}
recover_after_kill "named" "$work/a.qvn" "Kelu - Corvanta / a.qvn"
recover_after_kill "untitled" "" "Kelu - Corvanta / untitled.qvn"

# 4b. Two instances on one file: while the first runs, the second is not asked
#     about the first one's copy; once the first is killed, its typed text
#     comes back in the next instance.
start "$work/a.qvn"
first=$app
main=$(window_named "Kelu - Corvanta / a.qvn") && xdotool windowactivate --sync "$main"
touch "$work/typed"
xdotool type --delay 20 " typed in the first window"
window_named "Kelu - Corvanta / a.qvn*" >/dev/null
wait_for_recovery_copy "$work/typed" || fail "the first window wrote no recovery copy within 30 s"
start "$work/a.qvn"
sleep 3
if xdotool search --onlyvisible --name "^Kelu - Corvanta / Confirmation\$" >/dev/null 2>&1; then
    fail "the second instance offered the running first instance's recovery copy"
else
    pass "the second instance leaves the running first instance's recovery copy alone"
fi
stop
kill -9 "$first"; wait "$first" 2>/dev/null
start "$work/a.qvn"
if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
    answer "$dialog" Yes
    main=$(window_named "Kelu - Corvanta / a.qvn*") && xdotool windowactivate --sync "$main"
    xdotool key ctrl+s
    sleep 1
    if all_text "$work/a.qvn" | grep -q "typed in the first window"; then
        pass "the killed first instance's text came back"
    else
        fail "the killed first instance's text is lost"
    fi
else
    fail "no recovery question after the first instance was killed"
fi
stop

# 5. The question box is a dialog of the main window: it cannot be
#    maximised, and minimising it (openbox offers that for any dialog and
#    takes the main window along) brings both straight back, so the program
#    is never left hidden while a question waits.
window_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }
if command -v xprop >/dev/null; then
    start
    main=$(window_named "Kelu - Corvanta / untitled.qvn") && xdotool windowactivate --sync "$main"
    xdotool key F10 Escape  # a new note page: the document is modified
    xdotool key alt+F4
    if dialog=$(window_named "Kelu - Corvanta / Confirmation"); then
        type=$(xprop -id "$dialog" _NET_WM_WINDOW_TYPE)
        owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR)
        actions=$(xprop -id "$dialog" _NET_WM_ALLOWED_ACTIONS)
        case $type in *_NET_WM_WINDOW_TYPE_DIALOG*) pass "the question is a dialog window" ;;
            *) fail "the question's window type: $type" ;; esac
        case $owner in *"$(printf '0x%x' "$main")") pass "the question belongs to the main window" ;;
            *) fail "the question's owner: $owner" ;; esac
        case $actions in *MAXIMIZE*) fail "the question can be maximised: $actions" ;;
            *) pass "the question cannot be maximised" ;; esac
        xdotool windowminimize "$dialog"
        sleep 1
        if [ "$(window_state "$dialog")" = Normal ] && [ "$(window_state "$main")" = Normal ]; then
            pass "a minimised question comes back with the main window"
        else
            fail "after minimising: question $(window_state "$dialog"), main window $(window_state "$main")"
        fi
        answer "$dialog" No  # closes without saving, so no recovery copy is left
        sleep 1
    else
        fail "closing a modified document asked nothing"
    fi
    stop
else
    echo "SKIP: xprop is not installed (the question box checks)"
fi

# 6. The splash screen stays on screen for more than a second, counted from
#    when its window is mapped: the first top-level window mapped is the
#    splash (in its openbox frame); it is on screen until that window goes.
if command -v xev >/dev/null && command -v stdbuf >/dev/null; then
    mkfifo "$work/xev"
    stdbuf -oL xev -root -event substructure >"$work/xev" 2>/dev/null &
    xev=$!
    while IFS= read -r line; do printf '%s %s\n' "$EPOCHREALTIME" "$line"; done <"$work/xev" >"$work/events" &
    stamper=$!
    sleep 0.3
    "$corvanta" >"$work/app.log" 2>&1 &
    app=$!
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "Kelu - Corvanta / " >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 0.3
    kill "$xev" 2>/dev/null
    wait "$stamper" 2>/dev/null
    stop
    shown=$(awk '
        / (MapNotify|UnmapNotify|DestroyNotify) event/ { kind = $2; time = $1; next }
        kind != "" && match($0, /, window 0x[0-9a-f]+/) {
            window = substr($0, RSTART + 9, RLENGTH - 9)
            if (kind == "MapNotify" && splash == "") { splash = window; mapped = time }
            else if (kind != "MapNotify" && window == splash && gone == "") gone = time
            kind = ""
        }
        END { if (splash != "" && gone != "") printf "%d\n", (gone - mapped) * 1000 }
    ' "$work/events")
    if [ -z "$shown" ]; then
        fail "no splash window was seen coming and going"
    elif [ "$shown" -gt 1000 ]; then
        pass "the splash was on screen for $shown ms"
    else
        fail "the splash was on screen for only $shown ms"
    fi
else
    echo "SKIP: xev or stdbuf is not installed (the splash check)"
fi

# 7. A restart brings back the last file and the window's place, and the
#    close registered the program for notes files in the user's data folder.
rm -rf "$XDG_CONFIG_HOME/Corvanta"
start "$work/a.qvn"
if main=$(window_named "Kelu - Corvanta / a.qvn"); then
    xdotool windowmove --sync "$main" 180 140
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$main")"
    before="$X,$Y ${WIDTH}x$HEIGHT"
    xdotool windowactivate --sync "$main"
    xdotool key alt+F4
    for _ in $(seq 50); do still_running || break; sleep 0.1; done
    still_running && fail "an unmodified document did not close" && stop
    app=""
    start
    if main=$(window_named "Kelu - Corvanta / a.qvn"); then
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$main")"
        after="$X,$Y ${WIDTH}x$HEIGHT"
        [ "$after" = "$before" ] && pass "a restart reopens the last file in the same place" \
            || fail "the window came back at $after, not $before"
    else
        fail "a restart did not reopen the last file: $(xdotool search --onlyvisible --name Corvanta getwindowname %@ 2>/dev/null | tr '\n' '|')"
    fi
    stop
    if grep -qx "Exec=\"$corvanta\" %f" "$XDG_DATA_HOME/applications/corvanta.desktop" 2>/dev/null; then
        pass "closing registered the program for notes files"
    else
        fail "no desktop entry for the program in $XDG_DATA_HOME/applications"
    fi
else
    fail "a.qvn did not open"
fi

# 8. Typing in a new note: each Enter starts a paragraph, also the first one
#    in an empty note; Escape closes a menu opened with the mouse and the
#    keys go on into the note; Alt with a letter of no menu types nothing.
rm -rf "$XDG_CONFIG_HOME/Corvanta"
start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool key Return Return
    xdotool type --delay 20 "x"
    xdotool mousemove --window "$main" 98 9 click 1 # a menu title (Format)
    sleep 0.5
    xdotool key Escape
    sleep 0.3
    xdotool type --delay 20 "y"
    xdotool key alt+v
    xdotool key ctrl+shift+s
    if window_named "Save as" >/dev/null; then
        xdotool type --delay 20 "$work/typed.qvn"
        xdotool key Return
        sleep 1
        text=$("$cli" text "$work/typed.qvn" 1 2>/dev/null)
        [ "$text" = $'\n\nxy' ] && pass "Enter twice, a menu closed with Escape and Alt+V: two empty paragraphs, then xy" \
            || fail "the typed note is $(printf '%q' "$text"), not two empty paragraphs and xy"
    else
        fail "Ctrl+Shift+S showed no Save as dialog after the menu was closed"
    fi
else
    fail "no untitled window"
fi
stop

finish desktop
