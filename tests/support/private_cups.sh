#!/usr/bin/env bash
# A private CUPS scheduler for tests, with its configuration, spool, logs and socket in one
# folder of its own; it never meets the system's scheduler or its files.
#
#   private_cups.sh start DIR         start the scheduler in DIR (made if missing); it ends by
#                                     itself once the process that started it has ended
#   private_cups.sh add DIR NAME [PAPER [DPI]]
#                                     add a PDF queue; its jobs are written to DIR/out/NAME.pdf.
#                                     It offers A4 and Letter paper, PAPER (A4) by default, and
#                                     prints at DPI (600) dots per inch
#   private_cups.sh remove DIR NAME   delete a queue
#   private_cups.sh default DIR NAME  make a queue the default one
#   private_cups.sh reject DIR NAME   make a queue refuse new jobs (accept: take them again)
#   private_cups.sh stop DIR          stop the scheduler started in DIR
#
# Clients reach it with CUPS_SERVER=DIR/cups.sock. Every wait has a deadline; a scheduler that
# cannot start fails with its log.
set -euo pipefail

command=${1:?command}
dir=${2:?folder}
socket="$dir/cups.sock"
deadline_seconds=${PRIVATE_CUPS_TIMEOUT:-30}

fail() {
  echo "private_cups: $*" >&2
  if [ -s "$dir/log/error_log" ]; then
    echo "--- scheduler log:" >&2
    tail -n 30 "$dir/log/error_log" >&2
  fi
  exit 1
}

# until_ok WHAT COMMAND...: runs COMMAND until it succeeds or the deadline passes.
until_ok() {
  local what=$1; shift
  local deadline=$((SECONDS + deadline_seconds))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
    sleep 0.1
  done
}

running() { lpstat -h "$socket" -r 2>/dev/null | grep -q 'is running'; }

start() {
  command -v cupsd >/dev/null || fail "cupsd is not installed (Debian package cups)"
  [ -x /usr/lib/cups/filter/pdftopdf ] || fail "pdftopdf is not installed (Debian package cups-filters)"
  mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out}
  # The scheduler runs filters as lp when started by root; they need to reach their files.
  chmod 755 "$dir" "$dir"/{etc,etc/ppd,spool,cache,state,log}
  chmod 777 "$dir/out"
  if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && ! runuser -u lp -- test -x "$dir/spool"; then
    fail "the filters, run as lp, cannot reach $dir: give its parent folders search permission"
  fi
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
MaxLogSize 0
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
ServerKeychain $dir/etc/ssl
SystemGroup root
FileDevice Yes
CONF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
  local pid=$!
  echo "$pid" >"$dir/cupsd.pid"
  # A test that is killed cannot stop its scheduler; this watch does, once the test is gone.
  local owner=$PPID
  ( while kill -0 "$owner" 2>/dev/null && kill -0 "$pid" 2>/dev/null; do sleep 1; done
    kill "$pid" 2>/dev/null ) </dev/null >/dev/null 2>&1 &
  local deadline=$((SECONDS + deadline_seconds))
  until running; do
    kill -0 "$pid" 2>/dev/null || { cat "$dir/log/cupsd.out" >&2; fail "cupsd ended at start"; }
    if [ $SECONDS -ge $deadline ]; then
      stop
      fail "cupsd did not answer within ${deadline_seconds}s"
    fi
    sleep 0.1
  done
}

add() {
  local name=${1:?queue name} paper=${2:-A4} dpi=${3:-600}
  case $paper in A4|Letter) ;; *) fail "unknown paper $paper (A4 or Letter)" ;; esac
  [[ $dpi =~ ^[0-9]+$ ]] || fail "the resolution must be a number of dots per inch"
  # A PDF printer: the filters turn the job into PDF, making the copies and turning landscape
  # pages onto the paper, and the result goes to a file.
  cat >"$dir/$name.ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "LUMIPDF.PPD"
*Manufacturer: "Lumipane"
*Product: "(Test PDF printer)"
*ModelName: "Test PDF printer"
*ShortNickName: "Test PDF printer"
*NickName: "Test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*cupsManualCopies: True
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: $paper
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: $paper
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: $paper
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "36 54 576 738"
*DefaultPaperDimension: $paper
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
*OpenUI *Resolution/Resolution: PickOne
*OrderDependency: 10 AnySetup *Resolution
*DefaultResolution: ${dpi}dpi
*Resolution ${dpi}dpi/$dpi dpi: "<</HWResolution[$dpi $dpi]>>setpagedevice"
*CloseUI: *Resolution
PPD
  # lpadmin warns that printer drivers are deprecated; the warning says nothing about this queue.
  lpadmin -h "$socket" -p "$name" -E -v "file://$dir/out/$name.pdf" -P "$dir/$name.ppd" 2>"$dir/log/lpadmin.err" ||
    { cat "$dir/log/lpadmin.err" >&2; fail "cannot add the queue $name"; }
  until_ok "the queue $name to accept jobs" bash -c "lpstat -h '$socket' -a '$name' | grep -q accepting"
}

remove() {
  local name=${1:?queue name}
  lpadmin -h "$socket" -x "$name" || fail "cannot remove the queue $name"
}

make_default() {
  lpadmin -h "$socket" -d "${1:?queue name}" || fail "cannot make $1 the default queue"
}

stop() {
  [ -f "$dir/cupsd.pid" ] || return 0
  local pid
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || true
  local deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null; do
    if [ $SECONDS -ge $deadline ]; then
      kill -9 "$pid" 2>/dev/null || true
      break
    fi
    sleep 0.1
  done
  rm -f "$dir/cupsd.pid"
}

case $command in
  start) start ;;
  add) add "${3:-}" "${4:-}" "${5:-}" ;;
  remove) remove "${3:-}" ;;
  default) make_default "${3:-}" ;;
  reject) cupsreject -h "$socket" "${3:?queue name}" || fail "cannot make $3 refuse jobs" ;;
  accept) cupsaccept -h "$socket" "${3:?queue name}" || fail "cannot make $3 take jobs" ;;
  stop) stop ;;
  *) fail "unknown command $command" ;;
esac
