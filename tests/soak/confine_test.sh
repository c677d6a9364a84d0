#!/usr/bin/env bash
# The soak's confinement: the program sees the machine's files but changes none outside the
# writable folder, the read-only folder refuses even root, and the program's exit status, a
# signal's included, comes back.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if ! unshare -m --propagation private true 2>/dev/null && ! unshare -r -m true 2>/dev/null; then
  echo "SKIP: no mount namespace here (root or user namespaces needed)"
  exit 77
fi
scratch=$(mktemp -d)
outside=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch" "$outside"' EXIT
echo kept >"$outside/kept.txt"
mkdir "$scratch/writable" "$scratch/read-only"
failed=0

# confined NAME COMMAND EXPECTED_STATUS EXPECTED_CHANGES: runs COMMAND confined; the changes
# listed, with the outside folder shown as OUT, must read EXPECTED_CHANGES.
confined() {
  local name=$1 command=$2 status=$3 changes=$4 run="$scratch/$1"
  mkdir "$run" "$run/layer" "$run/report"
  (cd "$scratch/writable" && unshare -m --propagation private "$here/confine.sh" "$run/layer" \
    "$run/report" --writable "$scratch/writable" --read-only "$scratch/read-only" -- \
    sh -c "$command" >/dev/null 2>&1)
  local got_status got_changes
  got_status=$(cat "$run/report/status" 2>/dev/null)
  got_changes=$(sed "s#${outside#/}#OUT#" "$run/report/changes" 2>/dev/null | sort | tr '\n' ' ')
  if [ "$got_status" != "$status" ] || [ "$got_changes" != "$changes" ]; then
    echo "FAIL $name: status '$got_status' (expected '$status'), changes '$got_changes' (expected '$changes')"
    failed=1
  fi
}

#        name                    command                                      status changes
confined new-file-outside        "echo x >$outside/new.txt || exit 9"        9      ""
confined changed-file-outside    "echo x >>$outside/kept.txt || exit 9"      9      ""
confined removed-file-outside    "rm $outside/kept.txt || exit 9"            9      ""
confined new-folder-outside      "mkdir $outside/folder || exit 9"           9      ""
confined writable-folder         "echo x >new.txt && mv new.txt moved.txt"   0      ""
confined read-only-folder        "touch $scratch/read-only/x || exit 9"      9      ""
confined reads-outside           "grep -q kept $outside/kept.txt"            0      ""
confined crash                   "kill -SEGV \$\$"                            139    ""
confined ordinary-exit           "exit 3"                                     3      ""

[ "$(cat "$outside/kept.txt")" = kept ] && [ ! -e "$outside/new.txt" ] && [ ! -e "$outside/folder" ] ||
  { echo "FAIL: a confined change reached the machine"; failed=1; }
[ -f "$scratch/writable/moved.txt" ] || { echo "FAIL: the writable folder was not written"; failed=1; }
[ ! -e "$scratch/read-only/x" ] || { echo "FAIL: the read-only folder was written"; failed=1; }
[ $failed -eq 0 ] && echo "passed"
exit $failed
