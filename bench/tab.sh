#!/usr/bin/env bash
# What a Tab costs: for trees of 1,000 to 100,000 entries, the time to source
# the script and of one Tab at the top level and three words deep, in bash
# and zsh (median of several), and the same counted in process starts: the
# time of one $(cut ...) started by the same shell, so that the machine's
# speed cancels out. zsh is timed again sourcing the zcompiled script.
# Usage: bench/tab.sh [path/to/tabtree] [runs] [sizes]
#   sizes: only the trees of these sizes, e.g. "2000 20000 40" (cloud counts groups)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
runs=${2:-7}
only=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two shapes. "nested": about $2 entries, 20-odd top-level commands with
# flags and sub-commands three levels down. "cloud": $2 groups of 25
# commands of 19 flags each, as the clients of large cloud services are.
make_tree() {
  python3 - "$1" "$2" <<'PY'
import json, sys
shape, want = sys.argv[1], int(sys.argv[2])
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
if shape == "nested":
    while count < want:
        top.append(node("cmd%d" % len(top), 0))
else:
    for g in range(want):
        top.append({"Name": "group%d" % g, "Description": "Service %d" % g, "Commands": [
            {"Name": "command%d" % c, "Description": "Operation %d of service %d" % (c, g),
             "Args": [{"Name": "option-%d" % f, "IsFlag": True,
                       "Description": "Option %d, see the service's guide" % f}
                      for f in range(19)]}
            for c in range(25)]})
print(json.dumps({"Name": "tool", "Commands": top,
                  "Args": [{"Name": "help", "IsFlag": True, "Description": "Show help"}]}))
PY
}

# Medians in milliseconds, computed by the shell itself from EPOCHREALTIME.
# Both ways of handing the line over are set: COMP_LINE and COMP_POINT, and
# COMP_WORDS and COMP_CWORD.
bash_times() {
  bash --norc --noprofile -c '
    script=$1 runs=$2 deep=$3
    ms() { echo "$1 $2" | awk "{ printf \"%.2f\", (\$2 - \$1) * 1000 }"; }
    median() { printf "%s\n" "$@" | sort -n | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
    s=(); t=(); d=(); f=()
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; source "$script"; b=$EPOCHREALTIME; s+=("$(ms "$a" "$b")")
      COMP_LINE="tool "; COMP_POINT=5; COMP_WORDS=(tool ""); COMP_CWORD=1
      a=$EPOCHREALTIME; _complete_tool_bash; b=$EPOCHREALTIME; t+=("$(ms "$a" "$b")")
      COMP_LINE="tool $deep --"; COMP_POINT=${#COMP_LINE}; COMP_WORDS=(tool $deep --); COMP_CWORD=3
      a=$EPOCHREALTIME; _complete_tool_bash; b=$EPOCHREALTIME; d+=("$(ms "$a" "$b")")
      a=$EPOCHREALTIME; x=$(cut -d/ -f1 <<<"a/b"); b=$EPOCHREALTIME; f+=("$(ms "$a" "$b")")
    done
    echo "$(median "${s[@]}") $(median "${t[@]}") $(median "${d[@]}") $(median "${f[@]}") ${#COMPREPLY[@]}"
  ' _ "$1" "$runs" "$2"
}

zsh_times() {
  zsh -f -c '
    zmodload zsh/datetime
    script=$1 runs=$2 deep=(${=3})
    compdef() { :; }
    _description() { :; }
    _default() { :; }
    compset() { :; }
    # What zsh does with the candidates (compadd, _describe) is not timed.
    _describe() { :; }
    # What the adapter hands over: the array named after -a, or the words after --.
    compadd() {
      if (( ${@[(I)-a]} )); then reply_count=${#${(P)@[-1]}}; else reply_count=$(( $# - ${@[(i)--]} )); fi
    }
    median() { print -l -- ${(n)@} | awk "{ a[NR] = \$1 } END { print a[int((NR + 1) / 2)] }"; }
    typeset -a s t d f
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; source $script; b=$EPOCHREALTIME; s+=$(( (b - a) * 1000 ))
      words=(tool ""); CURRENT=2; PREFIX=""
      a=$EPOCHREALTIME; _complete_tool_zsh; b=$EPOCHREALTIME; t+=$(( (b - a) * 1000 ))
      words=(tool $deep --); CURRENT=4; PREFIX=--
      a=$EPOCHREALTIME; _complete_tool_zsh; b=$EPOCHREALTIME; d+=$(( (b - a) * 1000 ))
      a=$EPOCHREALTIME; x=$(cut -d/ -f1 <<<"a/b"); b=$EPOCHREALTIME; f+=$(( (b - a) * 1000 ))
    done
    printf "%.2f %.2f %.2f %.2f %s\n" $(median $s) $(median $t) $(median $d) $(median $f) $reply_count
  ' _ "$1" "$runs" "$2"
}

forks() { awk -v t="$1" -v f="$2" 'BEGIN { printf "%.1f", t / f }'; }

printf '%-7s %-7s %-9s %9s %9s %9s %7s | %7s %7s %7s\n' entries shape shell "source" "top Tab" \
  "deep Tab" "cut" "source" "top" "deep"
printf '%-7s %-7s %-9s %9s %9s %9s %7s | %7s %7s %7s\n' "" "" "" ms ms ms ms forks forks forks
for tree in "nested 1000 cmd0 c-0" "nested 2000 cmd0 c-0" "nested 5000 cmd0 c-0" \
  "nested 20000 cmd0 c-0" "cloud 40 group0 command0" "cloud 200 group0 command0"; do
  read -r shape size deep1 deep2 <<<"$tree"
  if [[ -n $only && " $only " != *" $size "* ]]; then continue; fi
  make_tree "$shape" "$size" >"$work/tree.json"
  "$tabtree" <"$work/tree.json" >"$work/tool.sh"
  cp "$work/tool.sh" "$work/compiled.sh"
  zsh -f -c "zcompile $work/compiled.sh"
  entries=$(sed -n '/^  local array=($/,/^  )$/p' "$work/tool.sh" | grep -c '^    "')
  for shell in bash zsh zsh-zwc; do
    script=$work/tool.sh
    [[ $shell == zsh-zwc ]] && script=$work/compiled.sh
    read -r src top deep fork _ < <("${shell%-zwc}_times" "$script" "$deep1 $deep2")
    printf '%-7s %-7s %-9s %9s %9s %9s %7s | %7s %7s %7s\n' "$entries" "$shape" "$shell" "$src" \
      "$top" "$deep" "$fork" "$(forks "$src" "$fork")" "$(forks "$top" "$fork")" \
      "$(forks "$deep" "$fork")"
  done
done
