#!/usr/bin/env bash
# Runs a program in a private mount namespace (start it with `unshare -m --propagation private`)
# that sees the machine's files as they are but may change them only in the given writable
# folders: everywhere else it meets a read-only file system, as a user meets folders that are
# not theirs. Its root is an overlay, so should anything still get through, it lands there and
# never on the machine; such changes are listed afterwards, one "TYPE PATH" a line.
#
#   confine.sh LAYER REPORT [--writable DIR]... [--read-only DIR]... -- PROGRAM [ARGS...]
#
# LAYER: an empty folder for the overlay; REPORT: a folder, outside the writable ones, that
# receives "pid" (the program's process id), "changes" and "status" (its exit status, 128 + N
# for signal N). The program runs in the working directory the script was started in.
set -euo pipefail

layer=$1 report=$2
shift 2
writable=() read_only=()
while [ "$1" != -- ]; do
  case $1 in
    --writable) writable+=("$2") ;;
    --read-only) read_only+=("$2") ;;
    *) echo "confine.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
shift

mount -t tmpfs -o size=512m,mode=700 soak-layer "$layer"
mkdir "$layer/upper" "$layer/work" "$layer/root"
mount -t overlay soak-overlay -o "lowerdir=/,upperdir=$layer/upper,workdir=$layer/work" "$layer/root"
for m in /dev /proc /sys; do mount --rbind "$m" "$layer/root$m"; done
# Shared memory is how processes talk, not a file anyone keeps: private and thrown away.
mount -t tmpfs soak-shm "$layer/root/dev/shm"
for dir in "${writable[@]}"; do mount --bind "$dir" "$layer/root$dir"; done
# Read-only even for root, who ignores permission bits.
for dir in "${read_only[@]}"; do
  mount --bind "$dir" "$layer/root$dir"
  mount -o remount,bind,ro "$layer/root$dir"
done

mount -o remount,bind,ro "$layer/root"

workdir=$PWD
chroot "$layer/root" env -C "$workdir" "$@" &
program=$!
echo "$program" >"$report/pid"
trap 'kill -TERM "$program" 2>/dev/null || true' TERM INT
status=0
wait "$program" || status=$?
# A trapped signal ends the first wait early; the program's own end comes with the second.
while kill -0 "$program" 2>/dev/null; do wait "$program" || status=$?; done
echo "$status" >"$report/status"

# Folders copied up only to hold a change are not changes themselves: list files, links,
# deletions (character devices) and empty folders.
(cd "$layer/upper" && find . -mindepth 1 \( ! -type d -o -empty \) -printf '%y %P\n') >"$report/changes"
exit "$status"
