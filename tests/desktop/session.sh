# Sourced by the desktop tests: starts a private X server (Xvfb) with the
# openbox window manager, and stops them and anything started with
# `start_program` when the test ends. A test that cannot run here (no Xvfb,
# openbox or X tools) exits with 77, which CTest reports as skipped.

for tool in Xvfb openbox xdotool xprop xev stdbuf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/deps installs it)"
        exit 77
    fi
done

work="$(mktemp -d)"
started=()

stop_session() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_session EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
read -r -t 10 display_number <"$work/display" || true
if [ -z "${display_number:-}" ]; then
    echo "SKIP: Xvfb did not start"
    exit 77
fi
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
export XDG_CONFIG_HOME="$work/config"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
# openbox is ready once it has claimed the root window.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

start_program() {
    "$@" >"$work/program.log" 2>&1 &
    started+=($!)
    program_pid=$!
}

# Waits up to 10 s for a visible window whose title matches the pattern, and
# prints its id.
wait_for_window() {
    local id deadline=$((SECONDS + 10))
    while [ "$SECONDS" -lt "$deadline" ]; do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no window named '$1' appeared" >&2
    cat "$work/program.log" >&2
    return 1
}

fail() {
    echo "FAIL: $*"
    exit 1
}
