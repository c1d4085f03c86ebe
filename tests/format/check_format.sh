#!/usr/bin/env bash
# Fails when a C++ source under ROOT is not as clang-format writes it with
# the project's .clang-format, naming each such file and its first lines
# that differ; scripts/format rewrites them. Skipped (77) where clang-format
# is missing.
# Usage: check_format.sh ROOT
set -euo pipefail
root="${1:?usage: check_format.sh ROOT}"
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is missing"; exit 77; }

sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z '*.cpp' '*.h' ':!:tests/rooms/fixture/**' ':!:tests/rooms/probe/**'
    else
        find src tests bench \( -name '*.cpp' -o -name '*.h' \) -not -path 'tests/rooms/fixture/*' \
            -not -path 'tests/rooms/probe/*' -print0
    fi
}

bad=0
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "$file: not formatted (scripts/format rewrites it)"
        clang-format "$file" | diff -u "$file" - | sed -n '3,12p' || true
        bad=$((bad + 1))
    fi
done < <(sources)
[ "$bad" -eq 0 ] || { echo "$bad file(s) not formatted"; exit 1; }
