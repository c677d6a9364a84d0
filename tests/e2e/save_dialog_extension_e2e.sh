#!/usr/bin/env bash
# The real viewer under Xvfb: copying and moving x.gif to a name typed without an extension
# takes the source's extension as written, so "g3" names the g3.gif that exists, and the
# question about replacing it comes; No leaves everything as it was.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Bilder"
mkdir -p "$pictures"
cp "$(dirname "$0")/../data/green-20x10.gif" "$pictures/x.gif"
/usr/bin/convert -size 10x10 xc:'#123456' "GIF:$pictures/g3.gif"
before=$(md5sum "$pictures/g3.gif" "$pictures/x.gif")
startup_settings "$pictures" DefaultTab=GIFs

# target_typed KEYS TITLE: runs the command, types "g3" as the target and waits for the question.
target_typed() {
  focus_window "$MAIN"
  xdotool key "$1"
  wait_for "the dialog $2" 20 window_of "$2"
  focus_window "$(window_of "$2")"
  xdotool type --delay 20 g3
  xdotool key Return
  wait_for "the question about replacing g3.gif after $2" 20 window_of "Confirm"
  focus_window "$(window_of "Confirm")"
  xdotool key alt+n
  wait_for "the question to close" 10 not_shown "Confirm"
  not_shown "$2" || fail "the dialog $2 stayed open"
}

start_viewer "$1"
# x.gif, the second file of the list, chosen with a click.
xdotool mousemove --sync --window "$MAIN" 30 302 click 1
target_typed ctrl+c "Copy File To...."
target_typed ctrl+m "Move File To...."

[ "$(md5sum "$pictures/g3.gif" "$pictures/x.gif")" = "$before" ] || fail "a picture changed"
[ "$(ls "$pictures" | tr '\n' ' ')" = "g3.gif x.gif " ] || fail "the folder holds: $(ls "$pictures")"
quit_viewer
echo "1 passed, 0 failed"
