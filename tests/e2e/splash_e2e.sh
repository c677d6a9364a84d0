#!/usr/bin/env bash
# The splash screen of the real viewer: with "SplashScreen" on, a borderless window stands on the
# desktop at start showing the figure of its picture, and the desktop shows through wherever the
# picture is white, film holes included; then it goes and the main window comes. With the
# setting off no splash window ever appears.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"
picture="$here/../../resources/splash/splash.png"

make_sandbox
# No reset when the last client leaves, so the desktop colour set below stays.
start_display
desktop='#5A3D7A'
/usr/bin/convert -size 1280x1024 "xc:$desktop" "$SANDBOX/desktop.png"
display -window root "$SANDBOX/desktop.png" || true
desktop_shown() { import -window root "$SANDBOX/root.png" && [ "$(color_at "$SANDBOX/root.png" 5 5)" = "$desktop" ]; }
wait_for "the desktop colour" 10 desktop_shown

# Window points and what the picture, one pixel down and right of them, holds there.
figure=(25 150)   # the window frame
beside=(5 150)    # white left of the frame
hole=(10 295)     # a hole of the film strip
picture_at() { color_at "$picture" $(($1 + 1)) $(($2 + 1)); }
frame_colour=$(picture_at "${figure[@]}")
[ "$frame_colour" != '#FFFFFF' ] || fail "the picture has no figure at ${figure[*]}"
[ "$(picture_at "${beside[@]}")" = '#FFFFFF' ] || fail "the picture is not white at ${beside[*]}"
[ "$(picture_at "${hole[@]}")" = '#FFFFFF' ] || fail "the picture is not white at ${hole[*]}"

printf '[Startup]\nLastPathData=%s\nSplashScreen=1\n' "$HOME" > "$SETTINGS"
start_program "$1"
wait_for "the splash window" 20 window_of "Lumipane"
read -r x y w h < <(window_rect "$(window_of "Lumipane")")
[ "$w $h" = "343 426" ] || fail "splash window is $w x $h"
shot="$SANDBOX/shot.png"
screen_at() { color_at "$shot" $((x + $1)) $((y + $2)); }
painted() { import -window root "$shot" && [ "$(screen_at "${figure[@]}")" = "$frame_colour" ]; }
wait_for "the splash picture on screen" 5 painted
[ "$(screen_at "${beside[@]}")" = "$desktop" ] || fail "beside the figure: $(screen_at "${beside[@]}")"
[ "$(screen_at "${hole[@]}")" = "$desktop" ] || fail "in a film hole: $(screen_at "${hole[@]}")"
# Centred on the screen.
[ "$x $y" = "$(((1280 - 343) / 2)) $(((1024 - 426) / 2))" ] || fail "splash at $x $y"

wait_for "the main window" 20 window_of "Lumipane - v3.2"
not_shown "Lumipane" || fail "the splash window is still there with the main window"
kill "$APP_PID"
wait "$APP_PID" || true

# Off: the main window comes and no splash window is ever seen on the way.
printf '[Startup]\nLastPathData=%s\nSplashScreen=0\n' "$HOME" > "$SETTINGS"
start_program "$1"
deadline=$((SECONDS + 20))
until window_of "Lumipane - v3.2" >/dev/null; do
  not_shown "Lumipane" || fail "a splash window appeared with SplashScreen off"
  [ $SECONDS -lt $deadline ] || fail "timed out waiting for the main window"
  sleep 0.05
done
echo "PASS"
