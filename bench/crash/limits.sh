#!/usr/bin/env bash
# Archiving, compaction, restoration and salvage where they cannot succeed: a full disk (a small
# tmpfs), a folder without the right to write (run as nobody when started as root), archives that
# are cut short, random, another program's, of a newer structure or carrying code, a path with
# spaces and Arabic letters, and damaged data files to salvage. Each case prints what the program
# said; the data file must be unchanged (same bytes) and nothing temporary left behind.
#   bench/crash/limits.sh [build dir] [agency|small]
# Exits non-zero when a case changed the data file, left a work file or did not end.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build}
scale=${2:-small}
driver=$build/bench/crash/crash_driver
work=$(mktemp -d)
chmod 755 "$work"
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$scale" = agency ]; then
  "$build/bench/open/bench_open_generate" "$work/old.kvb" >/dev/null
else
  "$driver" make "$work/old.kvb" 3000
fi
cp "$work/old.kvb" "$work/new.kvaf"
sqlite3 "$work/new.kvaf" "DELETE FROM CONTRAT_CLI WHERE rowid % 2 = 0; VACUUM;"
size=$(stat -c %s "$work/old.kvb")
failed=0
root=$([ "$(id -u)" -eq 0 ] && echo yes || echo no)

# Runs one case: the data file's bytes must not change and no work file may stay.
#   expect NAME EXPECTED-EXIT DATAFILE COMMAND...
expect() {
  local name=$1 want=$2 data=$3; shift 3
  local before after rc=0 msg extra
  before=$(sha256sum "$data" | cut -d' ' -f1)
  msg=$(timeout 300 "$@" 2>&1 >/dev/null) || rc=$?
  after=$(sha256sum "$data" | cut -d' ' -f1)
  extra=$(ls -A "$(dirname "$data")" | grep -v -E "^$(basename "$data")\$|\\.avant-restauration-[0-9]{8}-[0-9]{6}(-journal)?\$" | tr '\n' ' ' || true)
  local verdict=ok
  if [ "$want" = 1 ] && { [ "$rc" -ne 1 ] || [ "$before" != "$after" ]; }; then verdict=FAILED; fi
  if [ "$want" = 0 ] && [ "$rc" -ne 0 ]; then verdict=FAILED; fi
  [ -n "$extra" ] && verdict=FAILED
  [ "$verdict" = ok ] || failed=$((failed + 1))
  printf '%-44s %s (exit %d, data %s, left: %s)\n    %s\n' "$name" "$verdict" "$rc" \
    "$([ "$before" = "$after" ] && echo unchanged || echo replaced)" "${extra:-nothing}" \
    "$(echo "$msg" | tr '\n' ' ' | cut -c1-300)"
}

fresh() { rm -rf "$1"; mkdir -p "$1/Data"; cp "$work/old.kvb" "$1/Data/A.kvb"; }

echo "== full disk"
if [ "$root" = yes ] && mkdir -p "$work/full" && mount -t tmpfs -o size=$(( size * 3 / 2 )) tmpfs "$work/full" 2>/dev/null; then
  mounted+=("$work/full")
  f=$work/full/f
  fresh "$f"
  expect "archiving onto a full disk" 1 "$f/Data/A.kvb" "$driver" archive "$f/Data/A.kvb" "$f"
  leftover=$(ls -A "$f/ARCHIVE" 2>/dev/null | tr '\n' ' ')
  echo "    ARCHIVE holds: ${leftover:-nothing}"
  [ -z "$leftover" ] || failed=$((failed + 1))
  expect "compaction on a full disk" 1 "$f/Data/A.kvb" "$driver" compact "$f/Data/A.kvb"
  expect "restoration onto a full disk" 1 "$f/Data/A.kvb" "$driver" restore "$f/Data/A.kvb" "$work/new.kvaf"
else
  echo "    skipped: no tmpfs could be mounted here"
fi

echo "== no right to write"
if [ "$root" = yes ]; then
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fresh "$work/ro"
  chmod 755 "$work/ro" "$work/ro/Data"; chmod 644 "$work/ro/Data/A.kvb"
  cp "$work/new.kvaf" "$work/ro/new.kvaf"; chmod 644 "$work/ro/new.kvaf"
  expect "archiving into a read-only folder" 1 "$work/ro/Data/A.kvb" "${as_nobody[@]}" "$driver" archive "$work/ro/Data/A.kvb" "$work/ro"
  expect "restoration into a read-only folder" 1 "$work/ro/Data/A.kvb" "${as_nobody[@]}" "$driver" restore "$work/ro/Data/A.kvb" "$work/ro/new.kvaf"
  expect "compaction in a read-only folder" 1 "$work/ro/Data/A.kvb" "${as_nobody[@]}" "$driver" compact "$work/ro/Data/A.kvb"
else
  echo "    run as root to drop to nobody for these cases"
fi

echo "== restoration from archives that must be refused"
odd="$work/clé usb/أرشيف الوكالة"
mkdir -p "$odd"
fresh "$work/r"
head -c $(( size / 2 )) "$work/new.kvaf" > "$odd/coupée.kvaf"
head -c "$size" /dev/urandom > "$odd/hasard.kvaf"
sqlite3 "$odd/autre programme.kvaf" "CREATE TABLE notes (x); INSERT INTO notes VALUES ('x');"
cp "$work/new.kvaf" "$odd/plus récente.kvaf"; sqlite3 "$odd/plus récente.kvaf" "PRAGMA user_version = 99"
cp "$work/new.kvaf" "$odd/déclencheur.kvaf"
sqlite3 "$odd/déclencheur.kvaf" "CREATE TRIGGER purge AFTER INSERT ON client BEGIN DELETE FROM CONTRAT_CLI; END"
cp "$work/new.kvaf" "$odd/vue.kvaf"; sqlite3 "$odd/vue.kvaf" "CREATE VIEW v AS SELECT * FROM client"
for f in "coupée" "hasard" "autre programme" "plus récente" "déclencheur" "vue"; do
  expect "restoring $f.kvaf" 1 "$work/r/Data/A.kvb" "$driver" restore "$work/r/Data/A.kvb" "$odd/$f.kvaf"
done
cp "$work/new.kvaf" "$odd/bonne archive.kvaf"
expect "restoring a good archive from that path" 0 "$work/r/Data/A.kvb" "$driver" restore "$work/r/Data/A.kvb" "$odd/bonne archive.kvaf"

echo "== salvage of damaged files (each bounded)"
pages=$(( size / 4096 ))
damage() { # name, then python-free byte surgery with dd
  local name=$1; shift
  cp "$work/old.kvb" "$work/s/$name.kvb"
  "$@" "$work/s/$name.kvb"
}
zero() { dd if=/dev/zero of="$3" bs=1 seek="$1" count="$2" conv=notrunc status=none; }
junk() { dd if=/dev/urandom of="$3" bs=1 seek="$1" count="$2" conv=notrunc status=none; }
cut() { truncate -s "$1" "$2"; }
mkdir -p "$work/s"
damage cut90 cut $(( size * 9 / 10 ))
damage cut50 cut $(( size / 2 ))
damage zero100 zero 0 100
damage page1 zero 100 3996
damage middle junk $(( pages / 2 * 4096 )) 4096
damage every50 sh -c 'for p in $(seq 2 50 '"$pages"'); do dd if=/dev/urandom of="$0" bs=4096 seek=$p count=1 conv=notrunc status=none; done'
for f in "$work"/s/*.kvb; do
  n=$(basename "$f" .kvb)
  t0=$(date +%s%3N)
  out=$(timeout 300 "$driver" salvage "$f" "$work/s/$n-recup.kvb" 2>&1) || { echo "salvage $n: FAILED or did not end"; failed=$((failed + 1)); continue; }
  echo "salvage $n: $(( $(date +%s%3N) - t0 )) ms; $(echo "$out" | grep -E '^(client|CONTRAT_CLI|vehicule) ' | tr '\n' ';')"
done

echo "cases that changed data, left work files or did not end: $failed"
[ "$failed" -eq 0 ]
