#!/usr/bin/env bash
# What the bash adapter's reading of the typed line costs as the line grows:
# one Tab (the adapter called as bash calls it) after lines of 1,000 and
# 10,000 characters of several shapes, in ASCII and not, and the ratio of
# the two; a short line for scale. Median of several runs; prints figures,
# passes or fails nothing.
# Usage: bench/line.sh [path/to/tabtree] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$tabtree" <"$here/../tests/fixtures/faults.json" >"$work/tool.sh"

# One Tab after "tool build " and $2 characters made of the unit $1 repeated.
tab_ms() {
  LC_ALL=C.UTF-8 bash --norc --noprofile -c '
    source "$1"
    unit=$2 want=$3 w=""
    while [ "${#w}" -lt "$want" ]; do w+="$unit"; done
    COMP_LINE="tool build ${w:0:want}" COMP_POINT=$((11 + want)) COMP_TYPE=9
    start=$EPOCHREALTIME
    _complete_tool_bash
    end=$EPOCHREALTIME
    echo "${start/./} ${end/./}"' _ "$work/tool.sh" "$1" "$2" |
    awk '{ printf "%.2f\n", ($2 - $1) / 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-24s %12s %12s %8s\n' "line" "1,000 ms" "10,000 ms" "ratio"
for shape in "one word:a" "one word, not ASCII:é" "words:a " "words, not ASCII:é " \
  "quoted words:'a b' " "escapes:a\\ "; do
  name=${shape%%:*} unit=${shape#*:}
  short=$(for _ in $(seq "$runs"); do tab_ms "$unit" 1000; done | median)
  long=$(for _ in $(seq "$runs"); do tab_ms "$unit" 10000; done | median)
  printf '%-24s %12s %12s %8.1f\n' "$name" "$short" "$long" "$(echo "$long / $short" | bc -l)"
done
normal=$(for _ in $(seq "$runs"); do tab_ms "--verbose " 10; done | median)
printf '%-24s %12s\n' "a normal line" "$normal"
