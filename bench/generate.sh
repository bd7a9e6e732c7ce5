#!/usr/bin/env bash
# What generating a script costs, side by side: tabtree's time and peak memory,
# the floor (cat reading the input and writing an output of the same size),
# and two alternatives a user might write (bench/entries.jq, bench/entries.py),
# whose output is checked against tabtree's array block.
# Usage: bench/generate.sh [path/to/tabtree] [scale]   (scale 1: the wide document is ~100 MB)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=$(realpath "${1:-$here/../build/tabtree}")
scale=${2:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/make_documents.py" "$work" "$scale"
sync  # the fresh files written back now, not while they are timed

# Wall seconds of the best of three runs of a function.
best_of_3() {
  local best="" t TIMEFORMAT=%R
  for _ in 1 2 3; do
    t=$( { time "$@" >/dev/null 2>&1; } 2>&1)
    if [[ -z $best ]] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f", a / b; else print "-" }'; }

run_tabtree() { "$tabtree" <"$in" >"$work/again.sh"; }
run_floor() { cat "$in" >/dev/null && cat "$out" >"$work/copy"; }

# The alternative's time, its ratio to tabtree's, and whether its lines are tabtree's.
alternative() {
  local name=$1 seconds same TIMEFORMAT=%R
  shift
  if seconds=$( { time "$@" <"$in" >"$work/$doc.$name" 2>/dev/null; } 2>&1) &&
    [[ -s $work/$doc.$name ]]; then
    same=no
    cmp -s "$work/$doc.$name" "$work/$doc.entries" && same=yes
    printf '%8s %6s %5s' "$seconds" "$(ratio "$seconds" "$t")" "$same"
  else
    printf '%8s %6s %5s' failed - -
  fi
}

printf '%-6s %8s %8s | %8s %8s %6s | %7s %6s | %8s %6s %5s | %8s %6s %5s\n' \
  doc "in MB" "out MB" "tabtree" "peak MB" "x in" "floor" "x" "jq" "x" same "python" "x" same
for doc in wide deep mixed; do
  in=$work/$doc.json out=$work/$doc.sh
  "$tabtree" <"$in" >"$out"
  sed -n '/^  local array=($/,/^  )$/p' "$out" | sed '1d;$d' >"$work/$doc.entries"
  in_mb=$(awk -v b="$(stat -c %s "$in")" 'BEGIN { printf "%.1f", b / 1048576 }')
  out_mb=$(awk -v b="$(stat -c %s "$out")" 'BEGIN { printf "%.1f", b / 1048576 }')
  t=$(best_of_3 run_tabtree)
  peak=$(/usr/bin/time -f "%M" -o "$work/peak" "$tabtree" <"$in" >/dev/null && cat "$work/peak")
  peak_mb=$(awk -v k="$peak" 'BEGIN { printf "%.0f", k / 1024 }')
  floor=$(best_of_3 run_floor)
  printf '%-6s %8s %8s | %8s %8s %6s | %7s %6s | %s | %s\n' "$doc" "$in_mb" "$out_mb" "$t" "$peak_mb" \
    "$(ratio "$peak_mb" "$in_mb")" "$floor" "$(ratio "$t" "$floor")" \
    "$(alternative jq jq -r -f "$here/entries.jq")" "$(alternative py python3 "$here/entries.py")"
done
echo "x in: peak memory over input size; x (floor): tabtree over the floor; x (jq, python): alternative over tabtree"
