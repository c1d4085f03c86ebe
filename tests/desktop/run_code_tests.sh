#!/usr/bin/env bash
# Code typed into the real window is coloured on screen: a screenshot of the
# X server (xwd) shows pixels of the keyword colour where keywords were typed
# in a code block, which the same words in a paragraph before did not have. Usage: run_code_tests.sh CORVANTA
# CORVANTA_CLI. Exits 77 (skipped) when Xvfb, openbox, xdotool, xwd or
# python3 is missing.
set -uo pipefail
corvanta=$1
cli=$2
for tool in Xvfb openbox xdotool xwd python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

source "$(dirname "$0")/session.sh"

# How many pixels of the window $1 are the colour $2 (rrggbb) or near it
# (text is smoothed into its background), read from an X window dump: its
# header, then 32-bit pixels with their masks.
pixels_of_colour() {
    xwd -silent -id "$1" | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
fields = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line = fields[0], fields[4], fields[5], fields[7], fields[11], fields[12]
masks, colours = fields[14:17], fields[19]
if bpp != 32:
    sys.exit("unexpected %d bits per pixel" % bpp)
image = data[header + 12 * colours:]
want = [int(sys.argv[1][i:i + 2], 16) for i in (0, 2, 4)]
def part(value, mask):
    shift = (mask & -mask).bit_length() - 1
    return (value & mask) >> shift
count = 0
for y in range(height):
    row = image[y * line:y * line + width * 4]
    for (v,) in struct.iter_unpack("<I" if order == 0 else ">I", row):
        rgb = (part(v, masks[0]), part(v, masks[1]), part(v, masks[2]))
        if sum((a - b) ** 2 for a, b in zip(rgb, want)) <= 40 ** 2:
            count += 1
print(count)
' "$2"
}

keyword=0033b3 # the colour of a keyword in code (CodeHighlighter::colourOf)

start
if main=$(window_named "Kelu - Corvanta / untitled.qvn"); then
    xdotool windowactivate --sync "$main"
    xdotool type --delay 20 "return while"
    sleep 0.5
    before=$(pixels_of_colour "$main" "$keyword")
    xdotool key Return
    xdotool type --delay 20 '```cpp'
    xdotool key Return
    xdotool type --delay 20 "return while;"
    xdotool key Return
    xdotool key Tab
    xdotool type --delay 20 "int x = 1; // for"
    sleep 0.5
    after=$(pixels_of_colour "$main" "$keyword")
    if [ "${after:-0}" -gt $((${before:-0} + 40)) ]; then
        pass "keywords typed in code are drawn in the keyword colour ($after pixels, $before before)"
    else
        fail "keyword-coloured pixels: $before before the code, ${after:-none} after"
    fi
    if save_as "$work/code.qvn"; then
        text=$("$cli" text "$work/code.qvn" 1 2>/dev/null)
        [ "$text" = $'return while\nreturn while;\n\tint x = 1; // for' ] && pass "the saved code is the typed text" \
            || fail "the saved note is $(printf '%q' "$text")"
    else
        fail "Ctrl+Shift+S showed no Save as dialog"
    fi
else
    fail "no untitled window"
fi
stop

finish code
