#!/usr/bin/env bash
# The real viewer under Xvfb: Ctrl+T builds the thumbnail view of the remembered folder, and the
# tiles stand where the flow puts them: 105 pixels apart, as many a row as the area holds.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Fotos ü"
colors=('#FA0501' '#04F903' '#0207F8' '#F6F50A' '#F00BF1' '#0CF0EE' '#F27F0D')  # found nowhere else on screen
tile_pictures "$pictures" "${colors[@]}"
cat > "$SETTINGS" <<CONF
[Startup]
LastPathData=$pictures
SplashScreen=0
[Colors]
DTextColor=clLime
DBackColor=clBlack
FTextColor=clLime
FBackColor=clBlack
TNColor=clNavy
PVColor=clBtnFace
[Thumbnails]
Height=100
Width=100
HotTrack=0
Flat=0
Color=clSilver
HColor=clTeal
ConfView=1
CONF

start_viewer "$1"
xdotool key ctrl+t

shot="$SANDBOX/shot.png"
wait_for "every tile drawn" 30 tiles_drawn "$shot" "${colors[@]}"

# box_of COLOR: "X Y W H" of the pixels of that colour.
box_of() {
  /usr/bin/convert "$shot" -fill black +opaque "$1" -fill white -opaque "$1" -trim \
    -format '%X %Y %w %h\n' info: | tr -d '+'
}
read -r ax ay aw ah < <(box_of '#000080')   # the thumbnail area's background
read -r x0 y0 w0 h0 < <(box_of "${colors[0]}")
[ "$w0" -eq 64 ] && [ "$h0" -eq 48 ] || fail "first picture is ${w0}x${h0}"
# The area is the viewport plus its frame; the row holds floor((width + 5) / 105) tiles.
per_row=$(( (aw + 5) / 105 ))
[ "$per_row" -ge 1 ] || per_row=1
for i in "${!colors[@]}"; do
  read -r x y w h < <(box_of "${colors[$i]}")
  ex=$(( x0 + 105 * (i % per_row) )); ey=$(( y0 + 105 * (i / per_row) ))
  [ "$x" -eq "$ex" ] && [ "$y" -eq "$ey" ] || fail "tile $i at $x,$y, expected $ex,$ey ($per_row a row, area ${aw}px)"
done
# Tiles are silver with their caption band; none of them was left in the area's colour.
[ "$(count_color "$shot" '#C0C0C0')" -gt $(( 7 * 3000 )) ] || fail "tile fill not drawn"

xdotool key F12
wait_for "the program to end" 20 bash -c "! kill -0 $APP_PID"
echo "1 passed, 0 failed ($per_row tiles a row)"
