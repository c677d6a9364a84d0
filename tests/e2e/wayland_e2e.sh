#!/usr/bin/env bash
# The real viewer as a native Wayland client of a headless Weston with no X server at all: its
# splash screen, its main window and its player each reach the screen, seen on screenshots that
# Weston's screenshooter takes.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
binary=$(realpath "$1")

make_sandbox
unset DISPLAY
export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="lumipane-e2e-$$"
# --debug lets the screenshooter in; the pixman renderer draws what it captures.
weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --idle-time=0 \
  --socket="$WAYLAND_DISPLAY" --no-config --debug --log="$SANDBOX/weston.log" &
WM_PID=$!
wait_for "Weston" 30 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"

shots="$SANDBOX/shots"
mkdir -p "$shots"
shot="$SANDBOX/shot.png"
# shown COLOR MINIMUM: a screenshot holds at least MINIMUM pixels of about that colour.
shown() {
  rm -f "$shots"/*.png
  (cd "$shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
  mv "$shots"/*.png "$shot" || return 1
  # Black counts too: everything else turns a colour of its own before the colour turns white.
  [ "$(/usr/bin/convert "$shot" -fuzz 3% -fill '#123456' +opaque "$1" -fill white -opaque "$1" \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)" -ge "$2" ]
}
keep_shot() { [ -z "${LUMIPANE_E2E_SHOTS:-}" ] || cp "$shot" "$LUMIPANE_E2E_SHOTS-$1.png"; }

pictures="$SANDBOX/pictures"
mkdir -p "$pictures"
/usr/bin/convert -size 300x200 xc:'#ff00ff' "BMP3:$pictures/magenta.bmp"

# The splash screen's sun, then the main window's black folder and file lists.
startup_settings "$pictures" "SplashScreen=1"
start_program "$binary"
wait_for "the splash screen" 20 shown '#FFC933' 2000
keep_shot splash
wait_for "the main window" 30 shown '#000000' 15000
keep_shot main
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# Pictures named on the command line play at once in the full-screen player.
startup_settings "$pictures"
start_program "$binary" "$pictures/magenta.bmp"
wait_for "the player" 30 shown '#FF00FF' 60000
keep_shot player
kill "$APP_PID"
echo "1 passed, 0 failed"
