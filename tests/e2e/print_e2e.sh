#!/usr/bin/env bash
# The real viewer prints the shown picture through a private CUPS scheduler to a PDF queue: the
# page holds the heading and the picture where the page's arithmetic puts it, as many times as
# copies were asked for, turned onto the paper when landscape was chosen.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"
cups_script="$here/../support/private_cups.sh"

make_sandbox
# Beside the sandbox, not in it: the scheduler's filters run as another user who must reach it.
cups=$(mktemp -d)
trap '"$cups_script" stop "$cups" 2>/dev/null; kill ${APP_PID:-} ${XVFB_PID:-} 2>/dev/null; rm -rf "$SANDBOX" "$cups"; true' EXIT
"$cups_script" start "$cups"
"$cups_script" add "$cups" Lumipane_PDF
"$cups_script" default "$cups" Lumipane_PDF
export CUPS_SERVER="$cups/cups.sock"
out="$cups/out/Lumipane_PDF.pdf"

show_halves_picture "$1" "$SANDBOX/pictures/halves.gif"

# bounds PNG COLOUR: "X Y W H" of the pixels of about that colour.
bounds() {
  /usr/bin/convert "$1" -fuzz 20% -fill black +opaque "$2" -fill white -opaque "$2" -trim \
    -format '%[fx:page.x] %[fx:page.y] %w %h' info:
}

# print_job COPIES [landscape]: Ctrl+P, the copies typed, Enter; waits for the PDF's pages.
print_job() {
  local copies=$1 orientation=${2:-portrait}
  rm -f "$out"
  focus_window "$MAIN"
  xdotool key ctrl+p
  wait_for "the print dialog" 20 window_of "Print"
  local dialog
  dialog=$(window_of "Print")
  focus_window "$dialog"
  # Alt+C is Cancel's: the copies box is reached from the Portrait button, the control before it.
  xdotool key alt+r shift+Tab ctrl+a
  xdotool type "$copies"
  [ "$orientation" = landscape ] && xdotool key alt+l
  xdotool key Return
  wait_for "the print dialog to close" 20 not_shown "Print"
  wait_for "$copies pages in $out" 60 bash -c "pdfinfo '$out' 2>/dev/null | grep -qx 'Pages: *$copies'"
  rm -f "$SANDBOX"/page*.png
  pdftoppm -r 50 -png "$out" "$SANDBOX/page"
}

# One portrait copy at 50 dpi: the printable area of A4 starts 18 pt from the left and 36 pt
# from the top, 559 pt wide. 640 x 480 pixels on a 96-dpi screen are 7680 x 5760 dots at the
# 1200 dpi Qt gives every queue: 320 x 240 pixels, centred across the printable width.
print_job 1
page="$SANDBOX/page-1.png"
read -r x y w h <<<"$(bounds "$page" '#0000ff')"
read -r rx ry rw rh <<<"$(bounds "$page" '#ff0000')"
[ $((w + rw)) -ge 318 ] && [ $((w + rw)) -le 322 ] || fail "picture $((w + rw)) pixels wide, expected 320"
[ "$h" -ge 238 ] && [ "$h" -le 242 ] || fail "picture $h pixels high, expected 240"
left_expected=$(( (18 * 50 + (559 * 50 - 320 * 72) / 2) / 72 ))
[ $((x - left_expected)) -ge -2 ] && [ $((x - left_expected)) -le 2 ] || fail "picture at x=$x, expected $left_expected"
[ $((rx - x - w)) -ge -1 ] && [ $((rx - x - w)) -le 1 ] || fail "the red half does not follow the blue one"
# The heading: dark text in the first half inch of the printable area, above the picture.
heading=$(/usr/bin/convert "$page" -crop 150x25+12+25 +repage -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:)
[ "$heading" -gt 20 ] || fail "no heading at the top of the page"
[ "$y" -gt 50 ] || fail "the picture starts at y=$y, in the heading"

# Two landscape copies: two pages, each with the picture turned a quarter onto the paper.
print_job 2 landscape
[ -f "$SANDBOX/page-2.png" ] || fail "the second copy is missing"
for page in "$SANDBOX"/page-*.png; do
  read -r x y w h <<<"$(bounds "$page" '#0000ff')"
  read -r rx ry rw rh <<<"$(bounds "$page" '#ff0000')"
  [ "$w" -ge 238 ] && [ "$w" -le 242 ] || fail "landscape picture $w pixels wide on the paper, expected 240"
  [ $((h + rh)) -ge 318 ] && [ $((h + rh)) -le 322 ] || fail "landscape picture $((h + rh)) high on the paper, expected 320"
done

quit_viewer
echo "1 passed, 0 failed"
