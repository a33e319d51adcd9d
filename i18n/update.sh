#!/usr/bin/env bash
# Refreshes the Arabic catalogue source from the French texts of the code; translate the new
# entries (type="unfinished") in autelia_ar.ts, e.g. with Qt Linguist.
#   i18n/update.sh [FILE.ts]   refreshes FILE.ts instead (the catalogue test uses a copy)
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)
folders=()
# Every library folder (one with a CMakeLists.txt), not the tests, benchmarks or tools.
for d in */; do
  d=${d%/}
  case "$d" in tests|bench|tools|cmake|i18n|scripts|build*) continue ;; esac
  [ -f "$d/CMakeLists.txt" ] && folders+=("$d")
done
"$lupdate" -silent -no-obsolete -locations none "${folders[@]}" -ts "${1:-i18n/autelia_ar.ts}"
