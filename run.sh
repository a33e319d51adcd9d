#!/usr/bin/env bash
# Builds the program, assembles its folder (build/dist) and starts it there.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
dist=${AUTELIA_BUILD_DIR:-$top/build}/dist
cd "$dist"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  if command -v xvfb-run >/dev/null; then
    echo "No display: starting Autelia under Xvfb (xvfb-run). Set DISPLAY to use a real screen."
    exec xvfb-run -a -s "-screen 0 1366x768x24" ./autelia "$@"
  fi
  echo "No display found. Set DISPLAY (or install xvfb to run headless)." >&2
  exit 1
fi
exec ./autelia "$@"
