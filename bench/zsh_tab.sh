#!/usr/bin/env bash
# What a Tab costs zsh against its floor: the generator's own evaluation of
# its array (a function holding the same `local array=(...)`), in paired
# rounds (floor and Tabs in turn, the ratio taken round by round, median
# [min] of the rounds), at 20,000 and 100,000 entries of a large cloud
# client's shape (groups of 25 commands of 19 flags). Tabs: at the top (its
# children read at the shell's first Tab, then kept: both shown), and three
# words deep into the first and into the last command.
# Usage: bench/zsh_tab.sh [path/to/tabtree] [rounds] [zsh...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
rounds=${2:-9}
shift 2 || shift $#
shells=("$@")
((${#shells[@]})) || shells=(zsh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for groups in 40 200; do
  python3 "$here/cloud_tree.py" "$groups" >"$work/$groups.json"
  "$tabtree" <"$work/$groups.json" >"$work/$groups.sh"
  { echo 'floor() {'; sed -n '/^  local array=($/,/^  )$/p' "$work/$groups.sh"; echo '}'; } >"$work/$groups.floor"
done

printf '%-10s %8s | %8s | %-14s %-14s %-14s %-14s\n' zsh entries "floor ms" "top (first)" \
  "top" "deep first" "deep last"
for shell in "${shells[@]}"; do
  for groups in 40 200; do
    "$shell" -f -c '
      zmodload zsh/datetime
      compdef() { :; }
      source $1; source $2
      rounds=$3 last=$(( $4 - 1 ))
      tab() { local -a reply; local REPLY hold holdtext; _generate_tool_completions "$@"; }
      now() { REPLY=$EPOCHREALTIME; }
      # One line a round: the floor, then each Tab, in ms.
      for ((r = 0; r < rounds; r++)); do
        now; a=$REPLY; floor; now; f=$(( (REPLY - a) * 1000 ))
        ((${+functions[_generate_tool_zsh_forget]})) && _generate_tool_zsh_forget
        now; a=$REPLY; tab 2 tool ""; now; t0=$(( (REPLY - a) * 1000 ))
        now; a=$REPLY; tab 2 tool ""; now; t=$(( (REPLY - a) * 1000 ))
        now; a=$REPLY; tab 4 tool group0 command0 -; now; d1=$(( (REPLY - a) * 1000 ))
        now; a=$REPLY; tab 4 tool group$last command24 -; now; d2=$(( (REPLY - a) * 1000 ))
        print -r -- $f $t0 $t $d1 $d2
      done
    ' _ "$work/$groups.sh" "$work/$groups.floor" "$rounds" "$groups" |
      awk -v shell="$("$shell" -fc 'print $ZSH_VERSION')" -v entries="$(grep -c '^    "' "$work/$groups.sh")" '
        function median(a, n,   i, j, t) {
          for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
          return a[int((n + 1) / 2)]
        }
        { n++; f[n] = $1; for (c = 2; c <= 5; c++) r[c, n] = $c / $1 }
        END {
          printf "%-10s %8d | %8.1f | ", shell, entries, median(f, n)
          for (c = 2; c <= 5; c++) {
            least = 1e9
            for (i = 1; i <= n; i++) { x[i] = r[c, i]; if (x[i] < least) least = x[i] }
            printf "%-14s ", sprintf("%.2fx [%.2f]", median(x, n), least)
          }
          print ""
        }'
  done
done
