#!/usr/bin/env bash
# The real viewer showing a large WMF (800,000 polylines) in its picture view: the window keeps
# answering while the picture is drawn and after it is shown, when repaints copy the drawing.
# The answer is a round trip through the event loop: F5 opens the "Options" dialog, Esc closes it.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/pictures"
mkdir -p "$pictures"
startup_settings "$pictures" DefaultTab=ALL

# A placeable WMF of 300 x 200 units at 96 an inch: a red rectangle on its left 150 units, then
# short black polylines of four points each on its right part.
python3 - "$pictures/lines.wmf" 800000 <<'PY'
import random, struct, sys
path, count = sys.argv[1], int(sys.argv[2])
def record(function, *words):
    return struct.pack('<IH', 3 + len(words), function) + struct.pack('<%dh' % len(words), *words)
records = [record(0x02FC, 0, 255, 0, 0), record(0x012D, 0),  # red brush
           record(0x02FA, 5, 0, 0, 0, 0), record(0x012D, 1),  # null pen
           record(0x041B, 200, 150, 0, 0),                    # rectangle 0,0 .. 150,200
           record(0x02FA, 0, 1, 0, 0, 0), record(0x012D, 2)]  # black pen
rng = random.Random(7)
for _ in range(count):
    x, y = rng.randrange(160, 290), rng.randrange(0, 190)
    records.append(record(0x0325, 4, x, y, x + 9, y + 3, x + 2, y + 9, x + 8, y + 6))
body = b''.join(records) + record(0)
words = 9 + len(body) // 2
header = struct.pack('<HHHIHIH', 1, 9, 0x300, words, 3, 13, 0)
placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 300, 200, 96, 0)
checksum = 0
for (w,) in struct.iter_unpack('<H', placeable):
    checksum ^= w
with open(path, 'wb') as f:
    f.write(placeable + struct.pack('<H', checksum) + header + body)
PY

shot="$SANDBOX/shot.png"
# answers: the main window opens the options dialog on F5 and closes it on Esc.
answers() {
  focus_window "$MAIN"
  xdotool key F5
  wait_for "the options dialog: the window does not answer" 5 window_of "Options"
  xdotool key Escape
  wait_for "the options dialog to close" 5 not_shown "Options"
}
red_half() { import -window root "$shot" && [ "$(count_color "$shot" '#FF0000')" -eq 30000 ]; }

start_viewer "$1"
# Next shows the only file while it is drawn.
xdotool key ctrl+n
answers
wait_for "the drawn picture" 120 red_half
[ -n "${LUMIPANE_SHOT_DIR:-}" ] && cp "$shot" "$LUMIPANE_SHOT_DIR/metafile-view.png"
# The dialog's closing repaints the view: from the drawing, so the window answers again at once.
answers
answers
red_half || fail "the picture is gone after the repaints"
quit_viewer
echo "1 passed, 0 failed"
