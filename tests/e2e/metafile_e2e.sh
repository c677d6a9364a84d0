#!/usr/bin/env bash
# The real viewer started with a WMF and an EMF named on the command line: it plays them full
# screen, each drawn at its natural size on the player's black, where it leaves them transparent.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

# Little-endian fields as printf escapes.
le16() { for v; do printf '\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)); done; }
le32() { for v; do le16 $((v & 65535)) $(((v >> 16) & 65535)); done; }
# wmf_record FUNCTION WORD...: one WMF record of 16-bit parameters.
wmf_record() { local f=$1; shift; le32 $((3 + $#)); le16 "$f" "$@"; }
# emf_record TYPE VALUE...: one EMF record of 32-bit parameters.
emf_record() { local t=$1; shift; le32 "$t" $((8 + 4 * $#)) "$@"; }

make_sandbox
start_display
pictures="$SANDBOX/pictures"
mkdir -p "$pictures"
startup_settings "$pictures"

# A placeable WMF of 300 x 200 units at 96 an inch: a red rectangle on its left half and a blue
# ellipse inside its right half, with the null pen.
records=$(wmf_record 0x02FC 0 255 0 0; wmf_record 0x012D 0
          wmf_record 0x02FA 5 0 0 0 0; wmf_record 0x012D 1
          wmf_record 0x041B 200 150 0 0
          wmf_record 0x02FC 0 0 255 0; wmf_record 0x012D 2
          wmf_record 0x0418 190 290 10 160
          wmf_record 0)
words=$(( $(printf "$records" | wc -c) / 2 + 9 ))
checksum=$(( 0xCDD7 ^ 0x9AC6 ^ 300 ^ 200 ^ 96 ))
{ printf "$(le32 0x9AC6CDD7; le16 0 0 0 300 200 96; le32 0; le16 $checksum)"
  printf "$(le16 1 9 0x300; le32 $words; le16 4; le32 7; le16 0)"
  printf "$records"; } > "$pictures/plan.wmf"

# An EMF whose frame runs to 5080 x 2540 hundredths of a millimetre, its far edges inclusive: 193 x
# 97 pixels at 96 an inch, drawn one to one. A yellow square of 96 pixels fills its left half.
records=$(emf_record 39 1 0 0x00FFFF 0; emf_record 37 1; emf_record 37 0x80000008
          emf_record 43 0 0 96 96)
size=$(( 88 + $(printf "$records" | wc -c) + 20 ))
{ printf "$(le32 1 88 0 0 192 96 0 0 5080 2540 0x464D4520 0x10000 $size 6 2 0 0 0 960 960 254 254)"
  printf "$records"
  printf "$(emf_record 14 0 16 20)"; } > "$pictures/square diagram.EMF"

xdotool mousemove 1279 1023
binary=$(realpath "$1")
cd "$pictures"
start_program "$binary" plan.wmf "square diagram.EMF"
wait_for "the player" 20 window_of "Lumipane Slide Show"

shot="$SANDBOX/shot.png"
# count_is COLOR N: the screen shows exactly N pixels of the colour.
count_is() { import -window root "$shot" && [ "$(count_color "$shot" "$1")" -eq "$2" ]; }
wait_for "the WMF's red half, edge for edge" 20 count_is '#FF0000' 30000
# Centred on the 1280 x 1024 screen: the picture spans 490..789 and 412..611.
[ "$(color_at "$shot" 560 510)" = "#FF0000" ] || fail "the red half is not where it belongs"
[ "$(color_at "$shot" 715 510)" = "#0000FF" ] || fail "the ellipse is not drawn"
[ "$(color_at "$shot" 645 420)" = "#000000" ] || fail "the transparent corner is not the player's black"
[ -n "${LUMIPANE_SHOT_DIR:-}" ] && cp "$shot" "$LUMIPANE_SHOT_DIR/player-wmf.png"
xdotool key space
wait_for "the EMF's yellow square" 20 count_is '#FFFF00' 9216
[ "$(color_at "$shot" 640 512)" = "#000000" ] || fail "the EMF's right half is not the player's black"
[ -n "${LUMIPANE_SHOT_DIR:-}" ] && cp "$shot" "$LUMIPANE_SHOT_DIR/player-emf.png"
xdotool key space
wait_for "the end of the show" 20 bash -c "[ -z \"\$(xdotool search --onlyvisible --name '^Lumipane Slide Show\$')\" ]"
window_of "Lumipane - v3.2" >/dev/null || fail "the main window is gone"
echo "1 passed, 0 failed"
