#!/usr/bin/env bash
# Times CherryTree opening a document until its window shows it: cherrytree
# starts on the X display given (Xvfb with a window manager), with a config
# folder of its own so no earlier session is restored, and the clock stops
# when it logs the name of the node it selects, which it does once the
# document is read and the tree built (its window takes the document's name
# in the same few milliseconds; the tree is painted right after).
#
# time_cherrytree.sh DISPLAY FILE.ctd [RUNS]
set -euo pipefail
display=$1 file=$2 runs=${3:-3}
for run in $(seq "$runs"); do
    home=$(mktemp -d)
    start=$(date +%s.%N)
    DISPLAY=$display HOME=$home XDG_CONFIG_HOME=$home/.config cherrytree "$file" >"$home/out.log" 2>&1 &
    pid=$!
    until grep -q "Node name:" "$home/out.log"; do
        sleep 0.02
    done
    end=$(date +%s.%N)
    echo "run $run: $(echo "$end - $start" | bc) s"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    # A second cherrytree hands its file to one still running and exits.
    while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    sleep 1
    rm -rf "$home" || true
done
