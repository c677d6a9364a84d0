#!/usr/bin/env bash
# The real viewer under Xvfb keeps the thumbnails of a build in the shared cache
# ($XDG_CACHE_HOME/thumbnails/normal), and the next build of the folder takes them instead of
# decoding. To tell the two apart, the kept thumbnails are repainted in other colours (their keys
# untouched) while the pictures stay as they were: the second build must show the new colours, and
# must not write the thumbnails again.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

make_sandbox
start_display
pictures="$SANDBOX/Fotos ü"
colors=('#FA0501' '#04F903' '#0207F8' '#F6F50A')   # found nowhere else on screen
planted=('#F00BF1' '#0CF0EE' '#F27F0D' '#7A0CF3')
tile_pictures "$pictures" "${colors[@]}"
startup_settings "$pictures"
printf '[Thumbnails]\nHeight=100\nWidth=100\nHotTrack=0\n' >> "$SETTINGS"

start_viewer "$1"
xdotool key ctrl+t
shot="$SANDBOX/shot.png"
wait_for "the first build" 30 tiles_drawn "$shot" "${colors[@]}"

kept="$XDG_CACHE_HOME/thumbnails/normal"
kept_files() { find "$kept" -type f | sort; }
wait_for "four kept thumbnails" 20 bash -c "[ \$(find '$kept' -name '*.png' | wc -l) -eq 4 ]"
[ "$(kept_files | wc -l)" -eq 4 ] || fail "files besides the thumbnails: $(kept_files)"
[ "$(stat -c %a "$XDG_CACHE_HOME/thumbnails" "$kept" | sort -u)" = 700 ] || fail "folders not 0700"
for f in $(kept_files); do [ "$(stat -c %a "$f")" = 600 ] || fail "$f is not 0600"; done
# kept_thumbnail PICTURE: the thumbnail named by the MD5 of the picture's file URI.
kept_thumbnail() {
  local uri
  uri="file://$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$1")"
  echo "$kept/$(printf '%s' "$uri" | md5sum | cut -c1-32).png"
}
for i in "${!colors[@]}"; do
  [ -f "$(kept_thumbnail "$pictures/tile $i.bmp")" ] || fail "no thumbnail named for tile $i"
done

# recolor PNG COLOR: the same PNG, keys and size kept, filled with one colour.
recolor() {
  python3 - "$1" "$2" <<'PY'
import os, struct, sys, zlib
path, rgb = sys.argv[1], bytes.fromhex(sys.argv[2][1:])
data = open(path, 'rb').read()
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
out, pos, wrote = [data[:8]], 8, False
while pos < len(data):
    n, kind = struct.unpack('>I', data[pos:pos + 4])[0], data[pos + 4:pos + 8]
    body = data[pos + 8:pos + 8 + n]
    pos += 12 + n
    if kind == b'IHDR':
        w, h = struct.unpack('>II', body[:8])
        out.append(chunk(kind, struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)))
    elif kind == b'IDAT':
        if not wrote:
            out.append(chunk(kind, zlib.compress((b'\0' + rgb * w) * h)))
            wrote = True
    elif kind in (b'tEXt', b'zTXt', b'iTXt', b'IEND'):
        out.append(chunk(kind, body))
open(path + '.new', 'wb').write(b''.join(out))
os.replace(path + '.new', path)
PY
}
for i in "${!colors[@]}"; do
  recolor "$(kept_thumbnail "$pictures/tile $i.bmp")" "${planted[$i]}"
done
before=$(ls -il --time-style=full-iso "$kept")

focus_window "$MAIN"
xdotool key ctrl+t
wait_for "the second build to show the kept thumbnails" 30 tiles_drawn "$shot" "${planted[@]}"
for c in "${colors[@]}"; do
  [ "$(count_color "$shot" "$c")" -eq 0 ] || fail "a picture was decoded again ($c on screen)"
done
[ "$(ls -il --time-style=full-iso "$kept")" = "$before" ] || fail "the thumbnails were written again"

quit_viewer
echo "1 passed, 0 failed"
