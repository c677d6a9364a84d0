#!/usr/bin/env bash
# The Debian package of the built viewer: made by CPack, its files checked and validated as a
# desktop would read them, then installed into and removed from a scratch dpkg root.
# Usage: package_install_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/lumipane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no package: $(ls "$work/out")"
deb=${debs[0]}

# The control fields a package manager reads.
[ "$(dpkg-deb -f "$deb" Package)" = lumipane ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 3.2 ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6core6 qt6-qpa-plugins; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q 'qt6-wayland' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"

# The files, where desktops look for them.
root="$work/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
[ -x "$root/usr/bin/Lumipane" ] || fail "no program in /usr/bin"
desktop-file-validate "$share/applications/lumipane.desktop" || fail "desktop entry"
grep -qx 'Exec=Lumipane --view %f' "$share/applications/lumipane.desktop" || fail "Exec line"
grep -q '^Categories=Graphics;Viewer;' "$share/applications/lumipane.desktop" || fail "categories"
for type in image/png image/jpeg image/gif image/wmf image/emf application/x-lumipane-slideshow; do
  grep -q "^MimeType=.*$type;" "$share/applications/lumipane.desktop" || fail "MimeType lacks $type"
done
# The program's icon, and the slide-show files' icon by the name the MIME type gives.
show_icon=application-x-lumipane-slideshow
for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  for icon in "$share/icons/hicolor/$size/apps/lumipane.png" \
    "$share/icons/hicolor/$size/mimetypes/$show_icon.png"; do
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "$size" ] || fail "icon $icon"
  done
done
[ -f "$share/icons/hicolor/scalable/apps/lumipane.svg" ] || fail "scalable icon"
[ -f "$share/icons/hicolor/scalable/mimetypes/$show_icon.svg" ] || fail "scalable slide-show icon"
appstreamcli validate --no-net "$share/metainfo/org.tervalunda.Lumipane.metainfo.xml" \
  || fail "AppStream metadata"
# The slide-show type: "*.ssf" files are application/x-lumipane-slideshow once the MIME
# database is built from the package's file.
update-mime-database "$share/mime"
grep -qx 'application/x-lumipane-slideshow:\*\.ssf' "$share/mime/globs" \
  || fail "no glob for .ssf: $(cat "$share/mime/globs")"
grep -qx "application/x-lumipane-slideshow:$show_icon" "$share/mime/icons" \
  || fail "no icon for .ssf: $(cat "$share/mime/icons" 2>/dev/null)"

# Installed and removed by dpkg in a root of its own; nothing of it stays behind.
admin="$work/dpkg"
mkdir -p "$admin/var/lib/dpkg/info" "$admin/var/lib/dpkg/updates"
touch "$admin/var/lib/dpkg/status"
dpkg_in() { dpkg --root="$admin" --log=/dev/null --force-depends --force-not-root "$@"; }
dpkg_in -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
[ -x "$admin/usr/bin/Lumipane" ] || fail "dpkg -i left no program"
[ -f "$admin/usr/share/applications/lumipane.desktop" ] || fail "dpkg -i left no desktop entry"
dpkg_in -r lumipane >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(find "$admin" -type f ! -path "$admin/var/lib/dpkg/*")
[ -z "$left" ] || fail "dpkg -r left files: $left"
echo "package checks passed"
