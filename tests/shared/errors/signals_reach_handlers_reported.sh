#!/usr/bin/env bash
# Every signal reaches our code through connectReported, so an error a handler raises ends in the
# error box instead of unwinding through Qt. A bare connect() in the sources breaks that.
set -u
src="${1:?usage: $0 SOURCE_DIR}"
bare=$(grep -rnE '(^|[^A-Za-z_:])(QObject::)?connect\(' "$src" --include='*.cpp' --include='*.h' \
  | grep -v "$src/shared/errors/report_errors.h")
if [ -n "$bare" ]; then
  echo "connections that bypass connectReported:"
  echo "$bare"
  exit 1
fi
