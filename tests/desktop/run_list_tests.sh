#!/usr/bin/env bash
# Lists, headings and links made as a user makes them, in the real program on
# a real X server with a window manager: keys typed with xdotool, the note
# saved with keys, read back with corvanta-cli, and the bullet looked for in
# a screenshot of the window (xwd). Usage: run_list_tests.sh CORVANTA
# CORVANTA_CLI. Exits 77 (skipped) when a tool is missing.
set -uo pipefail
corvanta=$1
cli=$2
needs="xwd python3"

here=$(cd "$(dirname "$0")" && pwd)
source "$here/session.sh"
# A typed address only becomes a link; nothing is opened.
export BROWSER=false

keys() { xdotool key --delay 60 "$@"; }
typed() { xdotool type --delay 30 "$1"; }

# A screenshot of window $1 in file $2 (XWD).
screenshot() { xwd -silent -id "$1" -out "$2"; }

# Where two screenshots of the same text as a bulleted and as a numbered list
# differ, the bulleted one must show a small round dark mark, and the pixel
# at its middle must be dark: the bullet is drawn. Prints "x y" of the
# topmost bullet's middle, or fails.
bullet_pixel() {
    python3 - "$1" "$2" "$here" <<'EOF'
import sys
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, sys.argv[3])
from screenshots import read_xwd, page_rows

w, h, bulleted = read_xwd(sys.argv[1])
w2, h2, numbered = read_xwd(sys.argv[2])
if (w, h) != (w2, h2):
    sys.exit("the screenshots differ in size")
# The rows of the note's page (the toolbars' buttons show the list kind).
page = page_rows(w, h, bulleted, numbered)
changed = [(x, y) for y in page for x in range(w) if bulleted(x, y) != numbered(x, y)]
if not changed:
    sys.exit("the bulleted and the numbered list look the same")
# A bullet: pixels dark with bullets and light with numbers (the caret and
# the digits are left out), together a small filled round mark.
def dark(colour):
    return sum(colour) < 3 * 110
marks = {(x, y) for x, y in changed if dark(bulleted(x, y)) and sum(numbered(x, y)) > 3 * 200}
bullets = []
while marks:
    seen, todo = set(), [marks.pop()]
    while todo:
        x, y = todo.pop()
        seen.add((x, y))
        for near in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            if near in marks:
                marks.discard(near)
                todo.append(near)
    xs, ys = [x for x, _ in seen], [y for _, y in seen]
    across, down = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    if 2 <= across <= 12 and 2 <= down <= 12 and abs(across - down) <= 2 and len(seen) * 2 >= across * down:
        bullets.append(((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2))
if not bullets:
    sys.exit("no round dark mark where the numbers stand in the other screenshot")
middle = min(bullets, key=lambda at: at[1])
if not dark(bulleted(*middle)):
    sys.exit(f"the bullet's middle {middle} is not dark: {bulleted(*middle)}")
print(*middle)
EOF
}

# The check boxes in a screenshot of the window (XWD), top to bottom: "x y
# ticked" or "x y open" for each, its middle in the window's pixels. A box
# is a dark square outline on the note's page, larger than a bullet or the
# dot of an "i"; a ticked one has its cross through the middle.
check_boxes() {
    python3 - "$1" "$here" <<'EOF'
import sys
sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, sys.argv[2])
from screenshots import WHITE, read_xwd, page_rows

width, height, pixel = read_xwd(sys.argv[1])
# The page, and from its right edge left the white run of its first row
# (the tree beside it is left out).
page = page_rows(width, height, pixel)
if not page:
    sys.exit("no page")
left = width - 30
while left > 0 and pixel(left - 1, page[0]) == WHITE:
    left -= 1
# Ink: the box's sides are drawn smoothed, grey more than black.
dark = {(x, y) for y in page for x in range(left, width - 30) if sum(pixel(x, y)) < 3 * 200}
ink = set(dark)
boxes = []
while dark:
    seen, todo = set(), [dark.pop()]
    while todo:
        x, y = todo.pop()
        seen.add((x, y))
        for near in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            if near in dark:
                dark.discard(near)
                todo.append(near)
    xs, ys = [x for x, _ in seen], [y for _, y in seen]
    across, down = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
    middle = ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)
    # Its four sides are straight lines of ink (a letter "o" is round);
    # the cross of a ticked box may stand apart from them.
    def inked(points):
        return sum(1 for at in points if at in seen) >= 0.85 * len(points)
    sides = (
        [(min(xs), y) for y in range(min(ys) + 1, max(ys))],
        [(max(xs), y) for y in range(min(ys) + 1, max(ys))],
        [(x, min(ys)) for x in range(min(xs) + 1, max(xs))],
        [(x, max(ys)) for x in range(min(xs) + 1, max(xs))],
    )
    if 9 <= across <= 30 and abs(across - down) <= 2 and all(inked(side) for side in sides):
        boxes.append((middle[1], middle[0], "ticked" if middle in ink else "open"))
for y, x, state in sorted(boxes):
    print(x, y, state)
EOF
}

# A click on the second check box of the window $1 (found in a screenshot
# in $2), the mouse first moved over it as a hand moves it.
click_second_box() {
    local boxes x y
    screenshot "$1" "$2"
    boxes=$(check_boxes "$2") || return 1
    read -r x y _ <<<"$(sed -n 2p <<<"$boxes")"
    [ -n "$y" ] || return 1
    xdotool mousemove --window "$1" $((x + 6)) $((y + 3))
    sleep 0.2
    xdotool mousemove --window "$1" "$x" "$y"
    sleep 0.3
    xdotool click 1
    sleep 0.5
}

start
main=$(window_named "Kelu - Corvanta / untitled.qvn") || { fail "no untitled window"; finish lists; }
xdotool windowactivate --sync "$main"
sleep 0.5

# A bulleted list, nested by Tab; Enter on the empty item ends it.
typed "* apples"
keys Return
typed "pears"
keys Return Tab
typed "small"
keys Return Return
# A heading, then normal text again.
keys ctrl+1
typed "Shopping"
keys Return ctrl+0
# A numbered list typed as such.
typed "1. one"
keys Return Return
# A check list, its item ticked with Ctrl+Enter.
keys ctrl+shift+9
typed "milk"
keys ctrl+Return Return
typed "bread"
keys Return Return
# An address typed becomes a link when the word ends.
typed "see https://example.org "
# Ctrl+K makes the selected word a link.
typed "docs"
keys ctrl+shift+Left ctrl+k
if window_named "Link to a web address" >/dev/null; then
    keys ctrl+a
    typed "https://example.com/docs"
    keys Return
    sleep 0.5
else
    fail "Ctrl+K showed no address dialog"
fi

# Saved with keys, then read back.
keys ctrl+shift+s
if window_named "Save as" >/dev/null; then
    typed "$work/lists.qvn"
    keys Return
    sleep 1
else
    fail "no Save as dialog"
fi
text=$("$cli" text "$work/lists.qvn" 1 2>/dev/null)
# Enter on an empty item ends its list in that very paragraph, where the
# next kind starts.
expected="• apples
• pears
    • small
Shopping
1. one
[x] milk
[ ] bread
see https://example.org docs <https://example.com/docs>"
if [ "$text" = "$expected" ]; then
    pass "lists, nesting, a heading, a ticked item and both links are saved as typed"
else
    fail "the saved note reads:
$text
---- instead of:
$expected"
fi
html="$work/lists.html"
"$cli" export "$work/lists.qvn" 1 html "$html" >/dev/null 2>&1
for part in '<h1' '<ul' '<ol' 'type="checkbox"' 'href="https://example.org"' 'href="https://example.com/docs"'; do
    grep -qF "$part" "$html" 2>/dev/null || fail "the HTML export lacks $part"
done

# The bullet is drawn: the first list as bullets and then as numbers.
keys ctrl+Home
sleep 0.5
screenshot "$main" "$work/bulleted.xwd"
keys ctrl+shift+7
sleep 0.5
screenshot "$main" "$work/numbered.xwd"
if at=$(bullet_pixel "$work/bulleted.xwd" "$work/numbered.xwd" 2>"$work/pixel.log"); then
    pass "the bullet is drawn (its middle at $at is dark)"
else
    fail "no bullet in the screenshot: $(cat "$work/pixel.log")"
fi

# A click on a check box ticks it, once the mouse has moved over it, and
# the saved note says so; again at 125%, where it unticks it.
saved_item() {
    keys ctrl+s
    sleep 1
    "$cli" text "$work/lists.qvn" 1 2>/dev/null | grep -F "$1"
}
failed_before=$failures
if click_second_box "$main" "$work/boxes.xwd"; then
    saved_item "bread" | grep -qxF "[x] bread" || fail "a click on the box did not tick it: $(saved_item bread)"
else
    fail "no second check box in the screenshot: $(check_boxes "$work/boxes.xwd" 2>&1)"
fi
keys ctrl+equal ctrl+equal
sleep 0.5
if click_second_box "$main" "$work/zoomed.xwd"; then
    saved_item "bread" | grep -qxF "[ ] bread" || fail "at 125% a click on the box did not untick it: $(saved_item bread)"
else
    fail "no second check box at 125%: $(check_boxes "$work/zoomed.xwd" 2>&1)"
fi
[ "$failures" -eq "$failed_before" ] && pass "a click on a check box ticks and unticks it, at 100% and at 125%"
stop

finish lists
