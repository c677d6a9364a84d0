#!/usr/bin/env bash
# With no printing system at all, the real viewer prints the shown picture into a PDF file: Print
# asks for the file, named after the picture in its folder, and the file holds the page.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"

make_sandbox
# A scheduler that is not there: the system offers no printer.
export CUPS_SERVER="$SANDBOX/no-cups.sock"
pictures="$SANDBOX/Bilder für Ö"
show_halves_picture "$1" "$pictures/halbe Seiten.gif"

focus_window "$MAIN"
xdotool key ctrl+p
wait_for "the print dialog" 20 window_of "Print"
focus_window "$(window_of "Print")"
xdotool key Return
wait_for "the PDF file dialog" 20 window_of "Print to PDF File"
focus_window "$(window_of "Print to PDF File")"
xdotool key Return
out="$pictures/halbe Seiten.pdf"
wait_for "one page in $out" 30 bash -c "pdfinfo \"\$0\" 2>/dev/null | grep -qx 'Pages: *1'" "$out"
wait_for "the print dialog to close" 20 not_shown "Print"
pdftoppm -r 30 -png "$out" "$SANDBOX/page"
page="$SANDBOX/page-1.png"
# near COLOUR: how many pixels of the page are about that colour.
near() {
  /usr/bin/convert "$page" -fuzz 20% -fill black +opaque "$1" -fill white -opaque "$1" \
    -format '%[fx:round(mean*w*h)]' info:
}
[ "$(near '#0000ff')" -gt 100 ] || fail "no blue half on the page"
[ "$(near '#ff0000')" -gt 100 ] || fail "no red half on the page"
kill -0 "$APP_PID" || fail "the viewer ended"
