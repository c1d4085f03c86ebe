#!/usr/bin/env bash
# One notes file carried between two folders, standing for two machines, by
# two Syncthing instances that talk over the loopback address only; a
# program on each folder edits it: different notes at once, then the same
# note at once, then one deletes a note the other edits. Once Syncthing has
# settled, each side's words are in the file on both machines, the conflict
# copies Syncthing made were merged and moved to a trash, and no text is lost.
# Usage: run_syncthing_tests.sh CORVANTA CORVANTA_CLI
# Exits 77 (skipped) when Xvfb, openbox, xdotool, syncthing or curl is missing.
set -uo pipefail
corvanta=$1
cli=$2

needs="syncthing curl python3"
source "$(dirname "$0")/session.sh"

base_port=$((20000 + RANDOM % 20000))
declare -A st_pid gui_port listen_port device_id folder_of app_pid window_of
for side in a b; do
    folder_of[$side]=$work/machine-$side
    mkdir -p "${folder_of[$side]}/.stfolder" "$work/st-$side"
done
gui_port[a]=$base_port; gui_port[b]=$((base_port + 1))
listen_port[a]=$((base_port + 2)); listen_port[b]=$((base_port + 3))
api_key=corvanta-test-key

# Each instance's own home and identity, then its configuration: listening
# and its GUI on 127.0.0.1, discovery, relays, NAT traversal, usage and
# crash reports and upgrades off, the other instance known by its id and
# address, and one folder shared with it, watched and scanned often.
for side in a b; do
    syncthing generate --home="$work/st-$side" --no-default-folder --skip-port-probing >/dev/null 2>&1 ||
        { fail "syncthing could not make a configuration"; finish syncthing; }
    device_id[$side]=$(syncthing serve --home="$work/st-$side" --device-id 2>/dev/null)
done
configure() {
    local side=$1 other=$2
    python3 - "$work/st-$side/config.xml" "${device_id[$side]}" "${device_id[$other]}" "${listen_port[$side]}" \
        "${listen_port[$other]}" "${gui_port[$side]}" "${folder_of[$side]}" "$api_key" <<'PY'
import sys, xml.etree.ElementTree as ET
path, me, other, listen, other_listen, gui, folder, key = sys.argv[1:]
tree = ET.parse(path)
root = tree.getroot()
g = root.find("gui")
g.find("address").text = "127.0.0.1:" + gui
(g.find("apikey") if g.find("apikey") is not None else ET.SubElement(g, "apikey")).text = key
o = root.find("options")
def set_option(name, value):
    for e in o.findall(name):
        o.remove(e)
    ET.SubElement(o, name).text = value
set_option("listenAddress", "tcp://127.0.0.1:" + listen)
for name, value in [("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                    ("relaysEnabled", "false"), ("natEnabled", "false"), ("urAccepted", "-1"),
                    ("crashReportingEnabled", "false"), ("autoUpgradeIntervalH", "0"),
                    ("startBrowser", "false"), ("announceLANAddresses", "false")]:
    set_option(name, value)
d = ET.SubElement(root, "device", {"id": other, "name": "other", "compression": "metadata",
                                    "introducer": "false"})
ET.SubElement(d, "address").text = "tcp://127.0.0.1:" + other_listen
f = ET.SubElement(root, "folder", {"id": "notes", "label": "notes", "path": folder, "type": "sendreceive",
                                    "rescanIntervalS": "2", "fsWatcherEnabled": "true", "fsWatcherDelayS": "1"})
# A folder written here gets no defaults: without this Syncthing drops the
# losing side of a conflict instead of keeping it as a conflict copy.
ET.SubElement(f, "maxConflicts").text = "10"
ET.SubElement(f, "device", {"id": me})
ET.SubElement(f, "device", {"id": other})
tree.write(path)
PY
}
configure a b
configure b a
for side in a b; do
    STNOUPGRADE=1 STNORESTART=1 syncthing serve --home="$work/st-$side" --no-browser --no-restart --no-upgrade \
        --logfile="$work/st-$side.log" >/dev/null 2>&1 &
    st_pid[$side]=$!
done
on_cleanup 'kill ${st_pid[a]} ${st_pid[b]} ${app_pid[a]:-} ${app_pid[b]:-} 2>/dev/null; wait ${st_pid[a]} ${st_pid[b]} 2>/dev/null'

rest() { curl -s --max-time 2 -H "X-API-Key: $api_key" "http://127.0.0.1:${gui_port[$1]}/rest/$2" "${@:3}"; }
json() { python3 -c "import json,sys; d=json.load(sys.stdin); print($1)" 2>/dev/null; }

connected=""
for _ in $(seq 60); do
    [ "$(rest a system/connections | json "d['connections']['${device_id[b]}']['connected']")" = True ] &&
        { connected=yes; break; }
    sleep 1
done
[ -n "$connected" ] && pass "the two Syncthing instances found each other on 127.0.0.1" ||
    { fail "the two Syncthing instances never connected"; finish syncthing; }

# Settled: both instances idle with nothing to fetch, the two files alike,
# no conflict copy left; waited for up to $1 s.
settled() {
    local side
    for side in a b; do
        [ "$(rest $side 'db/status?folder=notes' | json "d['state'] + str(d['needTotalItems'])")" = idle0 ] || return 1
        ls "${folder_of[$side]}" | grep -q "sync-conflict" && return 1
    done
    cmp -s "${folder_of[a]}/notes.qvn" "${folder_of[b]}/notes.qvn"
}
wait_settled() {
    for _ in $(seq "$1"); do
        settled && sleep 2 && settled && return 0
        sleep 1
    done
    return 1
}

# Each program with its own settings, data folder and trash.
launch() {
    local side=$1 id
    mkdir -p "$work/home-$side/Documents"
    HOME=$work/home-$side XDG_CONFIG_HOME=$work/home-$side/config XDG_DATA_HOME=$work/home-$side/data \
        "$corvanta" ${2:+"$2"} nosplash >"$work/app-$side.log" 2>&1 &
    app_pid[$side]=$!
    for _ in $(seq 100); do
        id=$(xdotool search --all --onlyvisible --pid "${app_pid[$side]}" --name "^Kelu - Corvanta / " 2>/dev/null | head -1)
        [ -n "$id" ] && break
        sleep 0.1
    done
    window_of[$side]=$id
    [ -n "$id" ]
}
quit() {
    kill "${app_pid[$1]}" 2>/dev/null
    wait "${app_pid[$1]}" 2>/dev/null
    app_pid[$1]=""
}
# Gives side $1's window the keyboard, waiting until it has it: a window
# that has just appeared may take the focus a moment later.
at() {
    for _ in $(seq 50); do
        xdotool windowactivate --sync "${window_of[$1]}" >/dev/null 2>&1
        [ "$(xdotool getactivewindow 2>/dev/null)" = "${window_of[$1]}" ] && break
        sleep 0.1
    done
    sleep 0.3
}
# Shows the note that holds the word $2 in the program on side $1, the caret
# after the word's line: the search dialog puts the keyboard in the note.
go_to() {
    at "$1"
    xdotool key ctrl+f
    sleep 0.5
    xdotool key ctrl+a # the search box keeps the last text
    xdotool type --delay 20 "$2"
    xdotool key Return
    sleep 0.5
    xdotool key End
}
# The program's question box on side $1, if one is up.
question_of() {
    xdotool search --all --onlyvisible --pid "${app_pid[$1]}" --name "^Kelu - Corvanta / (Confirmation|Warning)\$" \
        2>/dev/null | head -1
}
# Yes of a question with Yes and No, which stand at its right end.
answer_yes() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove --window "$1" $((WIDTH - 136)) $((HEIGHT - 20)) click 1
    sleep 1
}
# Answers yes to every merge a program offers and saves what it merged,
# until both files are alike and nothing is left to merge (up to 150 s).
merge_until_settled() {
    local side dialog
    for _ in $(seq 150); do
        for side in a b; do
            dialog=$(question_of "$side")
            [ -n "$dialog" ] && answer_yes "$dialog"
            if xdotool getwindowname "${window_of[$side]}" 2>/dev/null | grep -q '\*$'; then
                at "$side"
                xdotool key ctrl+s
                sleep 1
            fi
        done
        settled && sleep 3 && settled && return 0
        sleep 1
    done
    return 1
}
text_of() { all_text "${folder_of[$1]}/notes.qvn"; }
# What each machine's file holds, when a check fails.
show_files() {
    local side
    for side in a b; do
        echo "machine $side:"
        "$cli" tree "${folder_of[$side]}/notes.qvn" 2>&1 | cut -f1,5 | sed 's/^/  /'
        text_of "$side" | sed 's/^/    /'
    done
}
has_words() {
    local side
    for side in a b; do
        for words in "$@"; do
            # Read whole first: grep -q ending early would cut the reader off.
            grep -q "$words" <<<"$(text_of "$side")" ||
                { echo "machine $side lacks \"$words\""; show_files; return 1; }
        done
    done
}
# The connection between the two instances cut and made again, as when a
# machine is offline for a while: what both save meanwhile conflicts.
pause_sync() { rest a "system/pause?device=${device_id[b]}" -X POST >/dev/null; rest b "system/pause?device=${device_id[a]}" -X POST >/dev/null; sleep 1; }
resume_sync() { rest a "system/resume?device=${device_id[b]}" -X POST >/dev/null; rest b "system/resume?device=${device_id[a]}" -X POST >/dev/null; }

# The starter file, made by the program on machine a: one notebook, a note
# page with a line for each round.
launch a "" || { fail "no window on machine a"; finish syncthing; }
at a
xdotool type --delay 20 "alpha line"
xdotool key Return
xdotool type --delay 20 "beta line"
xdotool key F10
sleep 0.3
xdotool type --delay 20 "Doomed"
xdotool key Return
sleep 0.3
xdotool key Tab
xdotool type --delay 20 "doomed start"
save_as "${folder_of[a]}/notes.qvn" || fail "no Save as dialog"
quit a
wait_settled 60 && pass "the starter file reached machine b" || fail "the starter file did not reach machine b"

launch a "${folder_of[a]}/notes.qvn" || fail "no window on machine a"
launch b "${folder_of[b]}/notes.qvn" || fail "no window on machine b"
sleep 2

# 1. Different notes at once: a adds a note page, b writes in the first note.
go_to a "doomed start"
xdotool key shift+Tab
sleep 0.3
xdotool key F10
sleep 0.3
xdotool type --delay 20 "Added on a"
xdotool key Return
sleep 0.3
xdotool key Tab
xdotool type --delay 20 "added words"
go_to b "beta line"
xdotool type --delay 20 " and b wrote"
at a; xdotool key ctrl+s
at b; xdotool key ctrl+s
merge_until_settled || fail "round 1: Syncthing and the programs did not settle"
names=$("$cli" tree "${folder_of[b]}/notes.qvn" 2>/dev/null | cut -f5 | tr '\n' '|')
case "$names" in *"Added on a"*) pass "round 1: the note page added on a is on b" ;;
    *) fail "round 1: b has $names"; show_files ;; esac
has_words "beta line and b wrote" && pass "round 1: b's words are on a" || fail "round 1"

# 2. The same note on both while they cannot reach each other, each on its
#    own line: Syncthing keeps one as a conflict copy, which is merged.
pause_sync
go_to a "alpha line"
xdotool type --delay 20 " then a wrote"
go_to b "beta line"
xdotool type --delay 20 " then b wrote"
at a; xdotool key ctrl+s
at b; xdotool key ctrl+s
sleep 1
resume_sync
merge_until_settled || fail "round 2: Syncthing and the programs did not settle"
has_words "alpha line then a wrote" "beta line and b wrote then b wrote" && pass "round 2: both edits of one note are kept" ||
    fail "round 2: an edit of the shared note is lost"

# 3. b writes in the note page "Doomed" while a deletes it, again out of
#    reach of each other: the note edited is kept.
pause_sync
go_to b "doomed start"
xdotool type --delay 20 " and doomed words from b"
go_to a "doomed start"
xdotool key shift+Tab
sleep 0.3
xdotool key Delete
for _ in $(seq 20); do dialog=$(question_of a); [ -n "$dialog" ] && break; sleep 0.1; done
[ -n "$dialog" ] && answer_yes "$dialog" || fail "round 3: deleting the note page asked nothing"
at a; xdotool key ctrl+s
at b; xdotool key ctrl+s
sleep 1
resume_sync
merge_until_settled || fail "round 3: Syncthing and the programs did not settle"
has_words "doomed start and doomed words from b" && pass "round 3: the note edited on b while a deleted it is kept" ||
    fail "round 3: the words written in the deleted note are lost"

# Conflict copies: none left beside the file; the ones merged are in a trash.
trashed=$(ls "$work"/home-*/data/Trash/files 2>/dev/null | grep -c "sync-conflict")
[ "$trashed" -gt 0 ] && pass "$trashed conflict copies were merged and moved to a trash" ||
    echo "NOTE: Syncthing made no conflict copy in this run"
has_words "alpha line then a wrote" "beta line and b wrote then b wrote" "doomed start and doomed words from b" &&
    pass "no text was lost" || fail "text was lost"

quit a
quit b
finish syncthing
