#!/usr/bin/env bash
# The real installer under Xvfb, walked with the keys into a temporary home: it writes the viewer
# it carries, stripped, byte for byte into the folder typed, and a desktop entry on the desktop
# and in the menu group. The desktop's launcher then starts the installed viewer from one of them, in the
# home folder. Usage: setup_e2e.sh SETUP CARRIED-VIEWER FOLDER-NAME desktop|menu
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"
setup=$1 viewer=$2 name=$3 entry_kind=$4

make_sandbox
start_display
mkdir -p "$HOME/Desktop"
# The viewer opens on its working folder.
printf '[Startup]\nLastPath=0\nSplashScreen=0\n' > "$SETTINGS"
folder="$HOME/$name"

# A user installs into that user's home; run as root, the installer would install for the whole
# machine. So root (as in CI) runs the installer and what it starts as an account of its own.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 4242:4242 "$SANDBOX"
  as_user=(setpriv --reuid=4242 --regid=4242 --clear-groups)
fi

"${as_user[@]}" "$setup" &
APP_PID=$!
wait_for "the wizard" 20 window_of "Lumipane v3.2 Setup"
wizard=$(window_of "Lumipane v3.2 Setup")
focus_window "$wizard"

# shot NAME: a screenshot kept with the run's files.
shot() { import -window root "$SANDBOX/$1.png"; }

# answer TITLE KEY: the box of that title appears and the key answers it.
answer() {
  wait_for "the box \"$1\"" 20 window_of "$1"
  focus_window "$(window_of "$1")"
  xdotool key "$2"
  wait_for "the box \"$1\" to close" 20 not_shown "$1"
  focus_window "$wizard"
}

xdotool key alt+n
wait_for "the folder page" 20 window_of "Step 1 - Choose a program folder"
# From Next back over Back and Browse to the folder text.
xdotool key shift+Tab shift+Tab shift+Tab ctrl+a
xdotool type --delay 20 "$folder"
xdotool key alt+n
answer Confirm alt+y
wait_for "the options page" 20 window_of "Step 2 - Options"
xdotool key alt+n
wait_for "the licence page" 20 window_of "Done"
xdotool key alt+a alt+n

installed() { cmp -s "$viewer" "$folder/Lumipane"; }
wait_for "the viewer in $folder" 30 installed
[ -x "$folder/Lumipane" ] || fail "the installed viewer cannot run"
# Installed without what only a debugger reads.
sections=$(readelf --sections --wide "$folder/Lumipane")
if grep -qE ' \.(symtab|debug_[a-z]+) ' <<<"$sections"; then
  fail "the installed viewer carries symbols or debugging information"
fi
desktop_entry="$HOME/Desktop/Lumipane 3.2.desktop"
menu_entry="$HOME/.local/share/applications/Lumipane 3.2/Lumipane 3.2.desktop"
for f in "$desktop_entry" "$menu_entry"; do
  [ -x "$f" ] || fail "no runnable entry $f"
  desktop-file-validate "$f" || fail "$f does not validate"
done
[ -f "$folder/Lumipane.svg" ] || fail "no icon beside the viewer"
grep -qxF "Icon=$folder/Lumipane.svg" "$desktop_entry" || fail "the entry names another icon"

# OK ends the installer without a question.
xdotool key alt+o
wait_for "the installer to end" 20 bash -c "! kill -0 $APP_PID"

# As a desktop starts it: from somewhere else, through the entry.
if [ "$entry_kind" = desktop ]; then launched=$desktop_entry; else launched=$menu_entry; fi
(cd / && "${as_user[@]}" gio launch "$launched")
wait_for "the installed viewer's main window" 30 window_of "Lumipane - v3.2"
MAIN=$(window_of "Lumipane - v3.2")
APP_PID=$(xdotool getwindowpid "$MAIN")
[ "$(readlink "/proc/$APP_PID/exe")" = "$folder/Lumipane" ] || fail "another program started"
[ "$(readlink "/proc/$APP_PID/cwd")" = "$HOME" ] || fail "the viewer runs in $(readlink "/proc/$APP_PID/cwd")"
# Started without a file: the entry's view option comes alone, and the viewer opens as usual.
[ "$(tr '\0' ' ' < "/proc/$APP_PID/cmdline")" = "$folder/Lumipane --view " ] \
  || fail "the viewer got arguments: $(tr '\0' ' ' < "/proc/$APP_PID/cmdline")"
quit_viewer
echo "1 passed, 0 failed"
