# Helpers for driving the real program under Xvfb. Source it; every wait has a deadline.

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for DESCRIPTION SECONDS COMMAND...: runs COMMAND until it succeeds or the time is up.
wait_for() {
  local what=$1 seconds=$2; shift 2
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
    sleep 0.1
  done
}

# A scratch home for one run: settings stores, program folder and pictures, all temporary.
make_sandbox() {
  SANDBOX=$(mktemp -d)
  trap 'kill ${APP_PID:-} ${HELPER_PID:-} ${WM_PID:-} ${XVFB_PID:-} 2>/dev/null; rm -rf "$SANDBOX"; true' EXIT
  export HOME="$SANDBOX/home" XDG_CONFIG_HOME="$SANDBOX/config" XDG_CONFIG_DIRS="$SANDBOX/system"
  export XDG_RUNTIME_DIR="$SANDBOX/runtime" XDG_DATA_HOME="$SANDBOX/home/.local/share"
  export XDG_CACHE_HOME="$SANDBOX/cache"
  # No desktop session bus: the screen saver of the machine is none of a test's business.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$SANDBOX/no-session-bus"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$SANDBOX/program" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  SETTINGS="$XDG_CONFIG_HOME/Tervalunda.conf"
}

# startup_settings FOLDER [LINE...]: settings that open FOLDER without the splash screen, with
# more lines of their "Startup" group.
startup_settings() {
  local folder=$1; shift
  printf '[Startup]\nLastPathData=%s\nSplashScreen=0\n' "$folder" > "$SETTINGS"
  [ $# -eq 0 ] || printf '%s\n' "$@" >> "$SETTINGS"
}

# start_display: an X server of its own on a free display number, for this run only.
start_display() {
  # -noreset: the server would otherwise reset when its last client leaves (the xdpyinfo below),
  # and a client connecting meanwhile would fail.
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset 5>"$SANDBOX/display" 2>"$SANDBOX/xvfb.log" &
  XVFB_PID=$!
  wait_for "the X server" 20 test -s "$SANDBOX/display"
  export DISPLAY=":$(head -n 1 "$SANDBOX/display")"
  wait_for "the X server to answer" 20 xdpyinfo
}

# start_program BINARY [ARGS...]: runs a copy of the program from the sandbox's program folder.
start_program() {
  local binary=$1; shift
  cp "$binary" "$SANDBOX/program/Lumipane"
  "$SANDBOX/program/Lumipane" "$@" &
  APP_PID=$!
}

# start_viewer BINARY [ARGS...]: starts the program and gives its main window the pointer and
# the keyboard, as a click on it would (there is no window manager to activate it); MAIN holds
# the window's id.
start_viewer() {
  start_program "$@"
  wait_for "the main window" 20 window_of "Lumipane - v3.2"
  MAIN=$(window_of "Lumipane - v3.2")
  focus_window "$MAIN"
}

# window_of TITLE: the id of a visible window with exactly that title; fails while there is none.
window_of() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# not_shown TITLE: no visible window has exactly that title.
not_shown() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null; }

# quit_viewer: F12 in the main window, and the program ends.
quit_viewer() {
  focus_window "$MAIN"
  xdotool key F12
  wait_for "the program to end" 20 bash -c "! kill -0 $APP_PID"
}

# count_color FILE COLOR: how many pixels of the screenshot have exactly that colour.
count_color() {
  /usr/bin/convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# color_at FILE X Y: the colour of one pixel as #RRGGBB.
color_at() {
  /usr/bin/convert "$1" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7
}

# focus_window ID: gives the window the pointer and the keyboard (there is no window manager).
focus_window() {
  xdotool mousemove --window "$1" 10 10
  xdotool windowfocus --sync "$1"
}

# start_window_manager: openbox on the display, as on a desktop: it stacks, decorates and
# activates windows itself.
start_window_manager() {
  openbox --sm-disable >"$SANDBOX/openbox.log" 2>&1 &
  WM_PID=$!
  # A loaded machine can take long to start it; one that quit says why in its log.
  local deadline=$((SECONDS + 60))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    kill -0 "$WM_PID" 2>/dev/null || fail "the window manager quit: $(cat "$SANDBOX/openbox.log")"
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for the window manager: $(cat "$SANDBOX/openbox.log")"
    sleep 0.1
  done
}

# window_rect ID: "X Y W H" of the window on the screen (xwininfo counts the frame a window
# manager adds; xdotool does not).
window_rect() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
    /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# black_share FILE X Y W H: the per cent of black pixels in that rectangle of the screenshot.
black_share() {
  /usr/bin/convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill white +opaque '#000000' \
    -negate -format '%[fx:round(100*mean)]' info:
}

# tile_pictures FOLDER COLOR...: a 64 x 48 bitmap of each colour, "tile 0.bmp", "tile 1.bmp" ...
tile_pictures() {
  local folder=$1 i=0; shift
  mkdir -p "$folder"
  for c in "$@"; do /usr/bin/convert -size 64x48 "xc:$c" "BMP3:$folder/tile $((i++)).bmp"; done
}

# tiles_drawn SHOT COLOR...: takes a screenshot into SHOT; each colour fills one whole 64 x 48
# picture on it.
tiles_drawn() {
  local shot=$1; shift
  import -window root "$shot" || return 1
  for c in "$@"; do [ "$(count_color "$shot" "$c")" -eq 3072 ] || return 1; done
}

# show_halves_picture BINARY FILE: FILE becomes a 640 x 480 GIF, its left half blue and its right
# half red; the viewer starts in its folder on a display of its own and shows it.
show_halves_picture() {
  local binary=$1 picture=$2
  mkdir -p "$(dirname "$picture")"
  /usr/bin/convert -size 320x480 xc:'#0000ff' -size 320x480 xc:'#ff0000' +append "$picture"
  startup_settings "$(dirname "$picture")"
  start_display
  start_viewer "$binary"
  xdotool key ctrl+n
  wait_for "the picture in the picture view" 20 blue_shown "$SANDBOX/halves-shot.png"
}

# blue_shown SHOT: takes a screenshot into SHOT; it holds more than 10000 pure blue pixels.
blue_shown() { import -window root "$1" && [ "$(count_color "$1" '#0000FF')" -gt 10000 ]; }
