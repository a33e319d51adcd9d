#!/usr/bin/env bash
# Kills archiving and restoration at random points and checks the data file afterwards: it must
# be whole (PRAGMA integrity_check) and hold either the old or the new content (.sha3sum).
#   bench/crash/run.sh [build dir] [runs per operation]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
runs=${2:-50}
driver=$build/bench/crash/crash_driver
generate=$build/bench/open/bench_open_generate
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Old content: an agency-scale data file. New content (for restoration): the same with half the
# private contracts gone, as an earlier archive would be.
"$generate" "$work/old.kvb" >/dev/null
cp "$work/old.kvb" "$work/new.kvaf"
sqlite3 "$work/new.kvaf" "DELETE FROM CONTRAT_CLI WHERE rowid % 2 = 0; VACUUM;"
old_sum=$(sqlite3 "$work/old.kvb" .sha3sum)
new_sum=$(sqlite3 "$work/new.kvaf" .sha3sum)

now_ms() { date +%s%3N; }

# One uninterrupted run gives the span the kills are spread over.
span() {
  local op=$1 run=$work/span
  rm -rf "$run"; mkdir -p "$run/Data"
  cp "$work/old.kvb" "$run/Data/A.kvb"
  local t0; t0=$(now_ms)
  if [ "$op" = archive ]; then "$driver" archive "$run/Data/A.kvb" "$run"; else "$driver" restore "$run/Data/A.kvb" "$work/new.kvaf"; fi
  echo $(( $(now_ms) - t0 ))
}

check() {
  local op=$1 run=$2 file=$run/Data/A.kvb
  if [ ! -f "$file" ]; then echo missing; return; fi
  local ok; ok=$(sqlite3 "$file" "PRAGMA integrity_check" 2>&1 | head -1)
  if [ "$ok" != ok ]; then echo "damaged"; return; fi
  local sum; sum=$(sqlite3 "$file" .sha3sum)
  if [ "$sum" = "$old_sum" ]; then echo old
  elif [ "$sum" = "$new_sum" ]; then echo new
  else echo other; fi
}

for op in archive restore; do
  ms=$(span "$op")
  declare -A seen=() left=()
  bad_archives=0
  for i in $(seq 1 "$runs"); do
    run=$work/run
    rm -rf "$run"; mkdir -p "$run/Data"
    cp "$work/old.kvb" "$run/Data/A.kvb"
    # Archiving: three generations already there, so that a cut rotation shows.
    if [ "$op" = archive ]; then
      mkdir -p "$run/ARCHIVE"
      d=$(date +%-d.%-m.%Y)
      for g in 1 2 3; do cp "$work/new.kvaf" "$run/ARCHIVE/ARCH_AUTE-$g-$d.kvaf"; done
      "$driver" archive "$run/Data/A.kvb" "$run" 2>/dev/null & pid=$!
    else
      "$driver" restore "$run/Data/A.kvb" "$work/new.kvaf" 2>/dev/null & pid=$!
    fi
    # Up to a quarter past the span, so that some runs finish: a busy machine runs slower.
    delay=$(( (RANDOM * 32768 + RANDOM) % (ms * 5 / 4 + 1) ))
    sleep "$(awk "BEGIN{print $delay/1000}")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    result=$(check "$op" "$run")
    seen[$result]=$(( ${seen[$result]:-0} + 1 ))
    # Files left beside the data file by the cut, by kind (the safety copies are meant to stay).
    for f in $(ls "$run/Data" | grep -v '^A\.kvb$' | sed 's/-[0-9]\{8\}-[0-9]\{6\}//'); do
      left[$f]=$(( ${left[$f]:-0} + 1 ))
    done
    if [ "$op" = archive ]; then
      for f in "$run"/ARCHIVE/*.kvaf; do
        [ -f "$f" ] || continue
        [ "$(sqlite3 "$f" 'PRAGMA integrity_check' 2>&1 | head -1)" = ok ] || bad_archives=$((bad_archives + 1))
      done
    fi
  done
  printf '%s: %d runs over %d ms:' "$op" "$runs" "$ms"
  for k in "${!seen[@]}"; do printf ' %s=%d' "$k" "${seen[$k]}"; done
  printf '; left beside it:'
  for k in "${!left[@]}"; do printf ' %s=%d' "$k" "${left[$k]}"; done
  [ "$op" = archive ] && printf '; archives failing their check: %d' "$bad_archives"
  printf '\n'
  unset seen left
done
