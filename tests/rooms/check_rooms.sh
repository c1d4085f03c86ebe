#!/usr/bin/env bash
# Fails when a file under SRC includes a sibling room or a room above its own.
# Each folder under SRC is a room; an include "room/File.h" may name the
# file's own room or one below it:
#   texts, document <- notebody <- passes, merge <- contracts <- widgets
#     <- tree, editor, dialogs, platform <- app
# cli is the command-line program and sits on the core alone (texts,
# document, notebody, passes, merge); no other room includes it. A new room must be added to
# the floors below before anything can include it.
# Usage: check_rooms.sh SRC   (prints FILE:LINE: what is broken, one a line)
set -euo pipefail
src="${1:?usage: check_rooms.sh SRC}"
cd "$src"

rooms=$(find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
     '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . || true; } | sed 's|^\./||' |
awk -v rooms="$rooms" '
BEGIN {
    # The floor of each room: a room may include its own and lower floors.
    floor["texts"] = 0; floor["document"] = 0; floor["notebody"] = 1; floor["passes"] = 2; floor["merge"] = 2; floor["contracts"] = 3
    floor["widgets"] = 4; floor["tree"] = 5; floor["editor"] = 5; floor["dialogs"] = 5; floor["platform"] = 5
    floor["app"] = 6
    core["texts"] = 1; core["document"] = 1; core["notebody"] = 1; core["passes"] = 1; core["merge"] = 1
    n = split(rooms, list, "\n")
    for (i = 1; i <= n; i++) isRoom[list[i]] = 1
    bad = 0
}
function report(msg) { print where ": " msg; bad++ }
{
    # grep gives FILE:LINE:TEXT
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    where = file ":" line
    if (file !~ /\//) next
    from = file; sub(/\/.*/, "", from)
    target = text; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
    if (target ~ /(^|\/)\.\.\//) { report("\"" target "\" reaches out of its room by a relative path; name the room instead"); next }
    if (target !~ /\//) next
    to = target; sub(/\/.*/, "", to)
    if (!(to in isRoom)) next
    if (to == from) next
    if (!(from in floor) && from != "cli") { report("room " from " is not on a floor; add it to tests/rooms/check_rooms.sh and docs/architecture.md"); next }
    if (!(to in floor) && to != "cli") { report("room " to " is not on a floor; add it to tests/rooms/check_rooms.sh and docs/architecture.md"); next }
    if (to == "cli") { report(from " includes " target ": cli is the command-line program, no room includes it"); next }
    if (from == "cli") {
        if (!(to in core)) report("cli includes " target ": cli sits on the core alone (texts, document, notebody, passes, merge)")
        next
    }
    if (floor[to] == floor[from]) report(from " includes " target ": sibling rooms never include each other")
    else if (floor[to] > floor[from]) report(from " includes " target ": " to " is a room above " from)
}
END {
    if (bad) { print bad " include(s) break the rooms order"; exit 1 }
}'
