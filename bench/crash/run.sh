#!/usr/bin/env bash
# Kills writing, archiving, compaction and restoration (also over a data file whose last write
# was cut off and left its journal) at random points, then checks what is left:
#   - the data file is whole (PRAGMA integrity_check, after SQLite has played its journal back),
#   - it holds the old or the new content (.sha3sum), and no committed row is missing,
#   - archiving keeps every earlier generation whole.
#   bench/crash/run.sh [build dir] [runs per operation] [agency|small]
# CRASH_OPS names the operations to run (default: all five, in this order).
# Exits non-zero when any run left a damaged file or lost a committed row.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
runs=${2:-50}
scale=${3:-agency}
driver=$build/bench/crash/crash_driver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Old content: an agency-scale data file (or a small one for the short form). New content (for
# restoration): the same with half the private contracts gone, as an earlier archive would be.
if [ "$scale" = agency ]; then
  "$build/bench/open/bench_open_generate" "$work/old.kvb" >/dev/null
else
  "$driver" make "$work/old.kvb" 3000
fi
cp "$work/old.kvb" "$work/new.kvaf"
sqlite3 "$work/new.kvaf" "DELETE FROM CONTRAT_CLI WHERE rowid % 2 = 0; VACUUM;"
old_sum=$(sqlite3 "$work/old.kvb" .sha3sum)
new_sum=$(sqlite3 "$work/new.kvaf" .sha3sum)
# The data file as a cut-off write leaves it: its pages half changed, its journal beside it.
cp "$work/old.kvb" "$work/cut.kvb"
"$driver" interrupt "$work/cut.kvb"
[ -s "$work/cut.kvb-journal" ] || { echo "no journal left by the interrupted write"; exit 1; }

now_ms() { date +%s%3N; }

# A fresh run folder for one operation.
prepare() {
  local op=$1 run=$2
  rm -rf "$run"; mkdir -p "$run/Data"
  if [ "$op" = restore-journal ]; then
    cp "$work/cut.kvb" "$run/Data/A.kvb"; cp "$work/cut.kvb-journal" "$run/Data/A.kvb-journal"
  else
    cp "$work/old.kvb" "$run/Data/A.kvb"
  fi
  if [ "$op" = archive ]; then
    # Three generations already there, so that a cut rotation shows.
    mkdir -p "$run/ARCHIVE"
    local d; d=$(date +%-d.%-m.%Y)
    for g in 1 2 3; do cp "$work/new.kvaf" "$run/ARCHIVE/ARCH_AUTE-A-$g-$d.kvaf"; done
  fi
}

start() {
  local op=$1 run=$2
  case $op in
    write) "$driver" write "$run/Data/A.kvb" 100000 >"$run/committed" 2>/dev/null & ;;
    archive) "$driver" archive "$run/Data/A.kvb" "$run" 2>/dev/null & ;;
    compact) "$driver" compact "$run/Data/A.kvb" 2>/dev/null & ;;
    restore|restore-journal) "$driver" restore "$run/Data/A.kvb" "$work/new.kvaf" 2>/dev/null & ;;
  esac
  pid=$!
}

# What a run left: whole or damaged, old or new content, committed rows present.
check() {
  local op=$1 run=$2 file=$run/Data/A.kvb
  if [ ! -f "$file" ]; then echo missing; return; fi
  # sqlite3 plays a journal back first, as the program does when it opens the file.
  local ok; ok=$(sqlite3 "$file" "PRAGMA integrity_check" 2>&1 | head -1)
  if [ "$ok" != ok ]; then echo damaged; return; fi
  if [ "$op" = write ]; then
    local committed written
    committed=$(tail -1 "$run/committed" 2>/dev/null | sed -n 's/^committed //p')
    written=$(sqlite3 "$file" "SELECT count(*) FROM CONTRAT_CLI WHERE cod_cont LIKE 'W/%'")
    if [ "${written:-0}" -lt "${committed:-0}" ]; then echo lost-rows; else echo whole; fi
    return
  fi
  local sum; sum=$(sqlite3 "$file" .sha3sum)
  if [ "$sum" = "$old_sum" ]; then echo old
  elif [ "$sum" = "$new_sum" ]; then echo new
  else echo other; fi
}

failed=0
for op in ${CRASH_OPS:-write archive compact restore restore-journal}; do
  # One uninterrupted run gives the span the kills are spread over (writing: a fixed span).
  run=$work/span
  prepare "$op" "$run"
  t0=$(now_ms)
  if [ "$op" = write ]; then ms=3000; else start "$op" "$run"; wait "$pid" || true; ms=$(( $(now_ms) - t0 )); fi
  # A finished run leaves nothing but the data file and the safety copies meant to stay.
  clean_after=$(ls -A "$run/Data" | grep -v -E '^A\.kvb$|\.avant-restauration-[0-9]{8}-[0-9]{6}(-journal)?$' | tr '\n' ' ' || true)
  declare -A seen=() left=()
  bad_archives=0 short_generations=0
  for i in $(seq 1 "$runs"); do
    run=$work/run
    prepare "$op" "$run"
    start "$op" "$run"
    # Up to a quarter past the span, so that some runs finish: a busy machine runs slower.
    delay=$(( (RANDOM * 32768 + RANDOM) % (ms * 5 / 4 + 1) ))
    sleep "$(awk "BEGIN{print $delay/1000}")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # Files left beside the data file by the cut, by kind (before anything reopens it).
    for f in $(ls -A "$run/Data" | grep -v '^A\.kvb$' | sed 's/-[0-9]\{8\}-[0-9]\{6\}//; s/\.kvb\.[A-Za-z0-9]\{6\}$/.kvb.<tmp>/'); do
      left[$f]=$(( ${left[$f]:-0} + 1 ))
    done
    result=$(check "$op" "$run")
    seen[$result]=$(( ${seen[$result]:-0} + 1 ))
    case $result in damaged|missing|other|lost-rows) failed=$((failed + 1)) ;; esac
    if [ "$op" = archive ]; then
      good=0
      for f in "$run"/ARCHIVE/*.kvaf; do
        [ -f "$f" ] || continue
        if [ "$(sqlite3 "$f" 'PRAGMA integrity_check' 2>&1 | head -1)" = ok ]; then good=$((good + 1)); else bad_archives=$((bad_archives + 1)); fi
      done
      # The earlier generations are all still there (three before, up to four after).
      [ "$good" -ge 3 ] || short_generations=$((short_generations + 1))
    fi
  done
  [ "$bad_archives" -eq 0 ] && [ "$short_generations" -eq 0 ] || failed=$((failed + 1))
  printf '%s: %d runs over %d ms:' "$op" "$runs" "$ms"
  for k in "${!seen[@]}"; do printf ' %s=%d' "$k" "${seen[$k]}"; done
  printf '; left beside it:'
  for k in "${!left[@]}"; do printf ' %s=%d' "$k" "${left[$k]}"; done
  printf '; left after an uncut run: %s' "${clean_after:-none}"
  [ "$op" = archive ] && printf '; archives failing their check: %d, runs with a generation lost: %d' "$bad_archives" "$short_generations"
  printf '\n'
  unset seen left
done
echo "runs with a damaged file, a lost row or a lost generation: $failed"
[ "$failed" -eq 0 ]
