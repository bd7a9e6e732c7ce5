#!/usr/bin/env bash
# What a Tab costs on documents at the edges of what the program accepts: a
# name of 100,000 bytes (one with a child, one that needs quoting), a flag
# name of 7,000 bytes, a path 5,000 levels deep and a level of 100,000
# siblings; in bash and zsh, one completion function call each (the median
# of several), and for the siblings the listing (bash's second Tab).
# Nothing passes or fails here; a shell that crashes shows as "crashed".
# Usage: bench/extremes.sh [path/to/tabtree] [runs] [bash] [zsh]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tabtree=${1:-$here/../build/tabtree}
runs=${2:-3}
bash=${3:-bash}
zsh=${4:-zsh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# document NAME: writes $work/NAME.json; prints the words typed before the Tab.
document() {
  python3 - "$1" "$work/$1.json" <<'PY'
import json, sys
shape, path = sys.argv[1], sys.argv[2]
kid = [{"Name": "child", "Description": "below it"}]
if shape == "long-name":
    top, typed = [{"Name": "a" * 100000, "Commands": kid}, {"Name": "b"}], "a"
elif shape == "long-quoted":
    top, typed = [{"Name": "$(x) " * 20000, "Commands": kid}, {"Name": "b"}], "$"
elif shape == "long-flag":
    top, typed = [{"Name": "f" * 7000, "IsFlag": True, "Commands": kid}, {"Name": "b"}], "--f"
elif shape == "deep":
    # As deep as the decoder allows; written out, as json.dump recurses.
    levels = 4990
    with open(path, "w") as f:
        f.write('{"Name":"tool","Commands":[' + '{"Name":"d","Commands":[' * levels
                + '{"Name":"end"}' + "]}" * levels + "]}")
    print(" ".join(["d"] * levels) + " ")
    sys.exit(0)
else:
    top, typed = [{"Name": "s%d" % i, "Description": "sibling %d" % i} for i in range(100000)], ""
with open(path, "w") as f:
    json.dump({"Name": "tool", "Commands": top}, f)
print(typed)
PY
}

# Median milliseconds of one call of the bash adapter, COMP_TYPE as given.
bash_time() {
  timeout 900 "$bash" --norc --noprofile -c '
    source "$1"; runs=$2
    COMP_LINE="tool $3"; COMP_POINT=${#COMP_LINE}; COMP_TYPE=$4
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; _complete_tool_bash; b=$EPOCHREALTIME
      echo "$a $b"
    done | awk "{ t[NR] = (\$2 - \$1) * 1000 } END { n = asort(t); printf \"%.1f\", t[int((n + 1) / 2)] }" 2>/dev/null ||
    echo "?"
  ' _ "$1" "$runs" "$2" "$3" 2>/dev/null || echo "crashed"
}

zsh_time() {
  timeout 900 "$zsh" -f -c '
    zmodload zsh/datetime
    compdef() { :; }; _description() { :; }; _default() { :; }; compset() { :; }
    _describe() { :; }; compadd() { :; }
    source $1; runs=$2
    words=(tool ${=3}); CURRENT=${#words}; PREFIX=${words[-1]}
    [[ $3 == *" " ]] && { words+=(""); CURRENT=${#words}; PREFIX=""; }
    typeset -a t
    for ((i = 0; i < runs; i++)); do
      a=$EPOCHREALTIME; _complete_tool_zsh; b=$EPOCHREALTIME; t+=$(( (b - a) * 1000 ))
    done
    t=(${(n)t}); printf "%.1f" $t[(( (${#t} + 1) / 2 ))]
  ' _ "$1" "$runs" "$2" 2>/dev/null || echo "crashed"
}

printf '%-12s %-28s %12s %12s\n' document typed "bash ms" "zsh ms"
for shape in long-name long-quoted long-flag deep siblings; do
  typed=$(document "$shape")
  "$tabtree" <"$work/$shape.json" >"$work/$shape.sh"
  shown=$typed
  ((${#shown} > 24)) && shown="${shown:0:12}...(${#typed} chars)"
  printf '%-12s %-28s %12s %12s\n' "$shape" "tool $shown<Tab>" \
    "$(bash_time "$work/$shape.sh" "$typed" 9)" "$(zsh_time "$work/$shape.sh" "$typed")"
  if [[ $shape == siblings ]]; then
    printf '%-12s %-28s %12s %12s\n' "$shape" "tool <Tab><Tab>" \
      "$(bash_time "$work/$shape.sh" "$typed" 63)" "-"
  fi
done
