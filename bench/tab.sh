#!/usr/bin/env bash
# What a Tab costs: for trees of 1,000, 2,000, 5,000 and 20,000 entries, the time to
# source the script and of one Tab at the top level and at a deep line, in
# bash and zsh (median of several), beside the time of one $(cut ...).
# Usage: bench/tab.sh [path/to/tabtree] [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
runs=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree of about $1 entries: 20 top-level commands, each with flags and
# sub-commands three levels down.
make_tree() {
  python3 - "$1" <<'PY'
import json, sys
want = int(sys.argv[1])
count = 0
def node(name, depth):
    global count
    count += 1
    n = {"Name": name, "Description": "Does %s things, see --help/--verbose" % name}
    if depth < 3 and count < want:
        n["Args"] = [{"Name": "flag%d" % i, "IsFlag": True, "Description": "Flag %d" % i}
                     for i in range(3)]
        count += 3
        n["Commands"] = []
        for i in range(8):
            if count >= want:
                break
            n["Commands"].append(node("%s-%d" % (name[:1], i), depth + 1))
    return n
top = []
while count < want:
    top.append(node("cmd%d" % len(top), 0))
print(json.dumps({"Name": "tool", "Commands": top,
                  "Args": [{"Name": "help", "IsFlag": True, "Description": "Show help"}]}))
PY
}

# Medians in milliseconds, computed by the shell itself from EPOCHREALTIME.
bash_times() {
  bash --norc --noprofile -c '
    script=$1 runs=$2
    ms() { echo "$1 $2" | awk "{ printf \"%.2f\", (\$2 - \$1) * 1000 }"; }
    median() { printf "%s\n" "$@" | sort -n | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
    s=(); t=(); d=(); f=()
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; source "$script"; b=$EPOCHREALTIME; s+=("$(ms "$a" "$b")")
      COMP_WORDS=(tool ""); COMP_CWORD=1
      a=$EPOCHREALTIME; _complete_tool_bash; b=$EPOCHREALTIME; t+=("$(ms "$a" "$b")")
      COMP_WORDS=(tool cmd0 c-0 --); COMP_CWORD=3
      a=$EPOCHREALTIME; _complete_tool_bash; b=$EPOCHREALTIME; d+=("$(ms "$a" "$b")")
      a=$EPOCHREALTIME; x=$(cut -d/ -f1 <<<"a/b"); b=$EPOCHREALTIME; f+=("$(ms "$a" "$b")")
    done
    echo "$(median "${s[@]}") $(median "${t[@]}") $(median "${d[@]}") $(median "${f[@]}") ${#COMPREPLY[@]}"
  ' _ "$1" "$runs"
}

zsh_times() {
  zsh -f -c '
    zmodload zsh/datetime
    script=$1 runs=$2
    compdef() { :; }
    compadd() { shift 3; reply_count=$#; }
    median() { print -l -- ${(n)@} | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
    typeset -a s t d f
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; source $script; b=$EPOCHREALTIME; s+=$(( (b - a) * 1000 ))
      words=(tool ""); CURRENT=2
      a=$EPOCHREALTIME; _complete_tool_zsh; b=$EPOCHREALTIME; t+=$(( (b - a) * 1000 ))
      words=(tool cmd0 c-0 --); CURRENT=4
      a=$EPOCHREALTIME; _complete_tool_zsh; b=$EPOCHREALTIME; d+=$(( (b - a) * 1000 ))
      a=$EPOCHREALTIME; x=$(cut -d/ -f1 <<<"a/b"); b=$EPOCHREALTIME; f+=$(( (b - a) * 1000 ))
    done
    printf "%.2f %.2f %.2f %.2f %s\n" $(median $s) $(median $t) $(median $d) $(median $f) $reply_count
  ' _ "$1" "$runs"
}

printf '%-8s %-5s %11s %11s %11s %11s %9s\n' entries shell "source ms" "top Tab ms" \
  "deep Tab ms" "cut ms" "top Tab/cut"
for size in 1000 2000 5000 20000; do
  make_tree "$size" >"$work/tree.json"
  "$tabtree" <"$work/tree.json" >"$work/tool.sh"
  entries=$(grep -c '^    "' "$work/tool.sh")
  for shell in bash zsh; do
    read -r src top deep fork _ < <("${shell}_times" "$work/tool.sh")
    printf '%-8s %-5s %11s %11s %11s %11s %9s\n' "$entries" "$shell" "$src" "$top" "$deep" "$fork" \
      "$(awk -v t="$top" -v f="$fork" 'BEGIN { printf "%.1f", t / f }')"
  done
done
