#!/usr/bin/env bash
# What sourcing the script costs as the tree grows, in each shell given:
# the median time to source it and, beside it, the floor, one evaluation of
# its candidate array (what a Tab does), and their ratio. zsh 5.8 and 5.9
# grew with the square of the entries until the entry lines kept their
# string tree from a chain.
# Usage: bench/source.sh [path/to/tabtree] [runs] [shell...]
#   (default shells: bash and zsh on PATH)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
runs=${2:-3}
shift 2 || shift $#
shells=("$@")
((${#shells[@]})) || shells=(bash zsh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Groups of 25 commands of 19 flags each (the shape of a large cloud
# client): 20 groups make about 10,000 entries.
for groups in 10 40 100 200; do
  python3 "$here/cloud_tree.py" "$groups" >"$work/$groups.json"
  "$tabtree" <"$work/$groups.json" >"$work/$groups.sh"
done

# One run: the seconds sourcing took and then one evaluation of the array,
# measured by the shell itself (zsh: EPOCHREALTIME; bash 5: EPOCHREALTIME;
# older bash: date +%s.%N).
measure() {
  local shell=$1 script=$2
  "$shell" -c '
    now() { if [ -n "${EPOCHREALTIME-}" ]; then REPLY=$EPOCHREALTIME; else REPLY=$(date +%s.%N); fi; }
    [ -n "${ZSH_VERSION-}" ] && zmodload zsh/datetime && compdef() { :; }
    now; a=$REPLY; . "$1"; now; b=$REPLY
    _generate_tool_completions 0 tool; now; c=$REPLY
    echo "$a $b $c"' "$shell" "$script" | awk '{ printf "%.1f %.1f\n", ($2 - $1) * 1000, ($3 - $2) * 1000 }'
}

printf '%-22s %8s %12s %12s %8s\n' shell entries "source ms" "floor ms" ratio
for shell in "${shells[@]}"; do
  name=$("$shell" -c 'echo "${ZSH_VERSION:+zsh }${ZSH_VERSION:-bash $BASH_VERSION}"' | cut -c1-20)
  for groups in 10 40 100 200; do
    entries=$(grep -c '^    "' "$work/$groups.sh")
    for ((run = 0; run < runs; run++)); do measure "$shell" "$work/$groups.sh"; done |
      sort -n | awk -v n="$runs" -v s="$name" -v e="$entries" '
        { src[NR] = $1; flo[NR] = $2 }
        END { m = int((n + 1) / 2); printf "%-22s %8d %12.1f %12.1f %8.1f\n", s, e, src[m], flo[m], src[m] / flo[m] }'
  done
done
