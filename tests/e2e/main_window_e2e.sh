#!/usr/bin/env bash
# The real viewer under Xvfb: starts on a remembered folder, shows a picture with Ctrl+N,
# closes with F12 and leaves its settings behind.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Bilder mit Ä und Leerzeichen"
mkdir -p "$pictures"
/usr/bin/convert -size 200x150 xc:'#ff0000' "BMP3:$pictures/rotes bild.v2.bmp"
cat > "$SETTINGS" <<CONF
[Startup]
LastPathData=$pictures
DefaultTab=BMPs
SplashScreen=0
CONF

start_viewer "$1"
xdotool key ctrl+n

shot="$SANDBOX/shot.png"
picture_shown() { import -window root "$shot" && [ "$(count_color "$shot" '#FF0000')" -eq 30000 ]; }
wait_for "the red picture in the picture view" 20 picture_shown

xdotool key F12
wait_for "the program to end" 20 bash -c "! kill -0 $APP_PID"
grep -qx "LastPathData=$pictures" "$SETTINGS" || fail "LastPathData not saved: $(cat "$SETTINGS")"
for group in Colors Startup Display Exit Thumbnails Files; do
  grep -qx "\[$group\]" "$SETTINGS" || fail "group $group not saved"
done
echo "1 passed, 0 failed"
