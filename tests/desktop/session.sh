# What the desktop checks share, sourced by each after it has set $corvanta:
# a temporary home, an X server with a window manager, the program started
# and stopped, the results counted. A script that starts more calls
# `on_cleanup COMMAND` to have it ended too.
# Tools beyond the X server, the window manager and xdotool are named in
# $needs before this is sourced; without one the check is skipped (77).
for tool in Xvfb openbox xdotool ${needs:-}; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$HOME/Documents"
# The session's own runtime folder: the program's single-instance socket is
# there, so no other session's running program answers this one's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
app=""
also_ended=()
on_cleanup() { also_ended+=("$1"); }
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    for command in "${also_ended[@]}"; do eval "$command"; done
    kill "$wm" "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

# The window whose name is exactly $1, waited for up to 10 s.
window_named() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\.*^$/]/\\&/g')\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# The text of every note page of a notes file, read with corvanta-cli ($cli).
all_text() {
    local lines i
    lines=$("$cli" tree "$1" 2>/dev/null | wc -l)
    for ((i = 0; i < lines; i++)); do "$cli" text "$1" "$i" 2>/dev/null; done
}

start() {
    "$corvanta" "$@" nosplash >"$work/app.log" 2>&1 &
    app=$!
}

stop() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    wait "$app" 2>/dev/null
    app=""
}

still_running() { kill -0 "$app" 2>/dev/null; }

# Saves the file shown under the name $1 with Save as; false when no Save as
# dialog showed.
save_as() {
    xdotool key ctrl+shift+s
    window_named "Save as" >/dev/null || return 1
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 1
}

# Saves the shown file as $1 and checks that its note page number 1 holds
# the text $2 (with corvanta-cli, $cli); $3 says what passed.
check_saved_note() {
    if save_as "$1"; then
        local text
        # The save may still be under way on a busy machine.
        for _ in $(seq 25); do
            text=$("$cli" text "$1" 1 2>/dev/null)
            [ "$text" = "$2" ] && break
            sleep 0.2
        done
        [ "$text" = "$2" ] && pass "$3" || fail "the saved note is $(printf '%q' "$text")"
    else
        fail "Ctrl+Shift+S showed no Save as dialog"
    fi
}

# How many pixels of the window $1 meet the Python condition $2 on their
# r, g and b (0 to 255), read from an X window dump (xwd, python3): its
# header, then 32-bit pixels with their masks.
count_pixels() {
    xwd -silent -id "$1" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line = fields[0], fields[4], fields[5], fields[7], fields[11], fields[12]
masks, colours = fields[14:17], fields[19]
if bpp != 32:
    sys.exit("unexpected %d bits per pixel" % bpp)
image = data[header + 12 * colours:]
test = eval("lambda r, g, b: " + sys.argv[1])
def part(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift
count = 0
for y in range(height):
    row = image[y * line:y * line + width * 4]
    for (v,) in struct.iter_unpack("<I" if order == 0 else ">I", row):
        if test(part(v, masks[0]), part(v, masks[1]), part(v, masks[2])):
            count += 1
print(count)
' "$2"
}

# The script's verdict from the checks counted: `finish WHAT` ends it.
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
    echo "all $1 checks passed"
}
