#!/usr/bin/env bash
# The rooms check itself: on a small tree with one planted include for each
# rule it names every one (file:line and the rule), and nothing else; on a
# tree whose includes keep the order it passes.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
check="$here/check_rooms.sh"
failed=0

out=$("$check" "$here/fixture/src"); rc=$?
if [ "$rc" -ne 1 ]; then echo "FAIL: planted includes: exit $rc, expected 1"; failed=1; fi
if ! diff -u <(LC_ALL=C sort "$here/fixture/expected.txt") <(printf '%s\n' "$out" | LC_ALL=C sort); then
    echo "FAIL: planted includes: report differs from fixture/expected.txt"; failed=1
fi

clean=$(mktemp -d); trap 'rm -rf "$clean"' EXIT
mkdir -p "$clean/document" "$clean/notebody" "$clean/app" "$clean/cli"
printf '#pragma once\n' > "$clean/document/Own.h"
printf '#include "document/Own.h"\n' > "$clean/notebody/Body.cpp"
printf '#include "notebody/Body.h"\n#include "app/Own.h"\n' > "$clean/app/Window.cpp"
printf '#include "document/Own.h"\n#include "cli/Commands.h"\n' > "$clean/cli/main.cpp"
if ! out=$("$check" "$clean"); then echo "FAIL: a tree in order was refused:"; echo "$out"; failed=1; fi
rm -f "$clean"/*/*.cpp
if ! out=$("$check" "$clean"); then echo "FAIL: a tree without includes was refused:"; echo "$out"; failed=1; fi

[ "$failed" -eq 0 ] && echo "rooms check: 3 cases passed"
exit "$failed"
