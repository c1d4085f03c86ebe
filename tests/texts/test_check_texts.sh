#!/usr/bin/env bash
# The text check on a fixture: it must name, by file and line, the two
# planted unmarked texts, and nothing that is marked, an object name or in
# the allow-list.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
out="$(python3 "$here/check_texts.py" "$here/fixture/src" "$here/fixture/allowed.txt")"
rc=$?
expected="$here/fixture/src/Planted.cpp:8: unmarked text \"An unmarked tip\"
$here/fixture/src/Planted.cpp:9: unmarked text \"Something went wrong\""
if [ "$rc" -ne 1 ] || [ "$out" != "$expected" ]; then
    echo "check_texts.py answered (exit $rc):"
    echo "$out"
    echo "expected (exit 1):"
    echo "$expected"
    exit 1
fi
