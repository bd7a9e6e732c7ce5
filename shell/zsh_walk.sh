# zsh's walk of the tree, in the shell: the generator runs it under zsh.
# Its rules are the generator's (generator.sh); bash's walk, walk.awk,
# follows the same ones.

# zsh's walk of the generator's array for its words up to idx, the last
# the word under the cursor: the lines offered in the caller's reply (zsh's
# way of handing back a list: no subshell to copy this shell and read back
# from), and the heading in REPLY.
# shellcheck disable=SC2066,SC2206,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_walk() {
  emulate -L zsh -o extendedglob
  reply=() REPLY=""
  local word here="TABTREE_BASE" back="" line lead="" flag t="${words[idx]-}" head="" hold
  local -a found used
  # place: the place whose lines run to the array's end: the top (0), or
  # the child the array is cut to (1); -1 once the walk is below them.
  local -i at=0 place=0 last="${#array}" owner=0 backat pending=0 args=0 eq=0 c kids
  local -i branches=0
  # Each completed word is looked up in the place and moves it.
  for word in "${(@)words[2,idx-1]}"; do
    if [[ $word == -- ]]; then
      return 0
    elif ((owner)); then
      ((at = backat, owner = 0))
      here=$back
      continue
    fi
    _generate_TABTREE_BASE_zsh_child
    _generate_TABTREE_BASE_zsh_step
  done
  # After "--flag=" under the cursor, that flag's node looked up as well,
  # or else that of a name holding the "=" (a flag "flag=", "-x=", "x=").
  if [[ $t == ?*=* ]] && ((!owner)); then
    for flag in "${${(M)t:#-?*=*}%%=*}" "${t%%=*}="; do
      [[ -n $flag ]] || continue
      word=$flag
      _generate_TABTREE_BASE_zsh_child
      ((kids)) && ((eq = c)) && break
    done
  fi
  # The place listed, and that node's values after the "=".
  _generate_TABTREE_BASE_zsh_list
  if ((eq)); then
    ((at = eq))
    here+="/$flag" lead="${t%%=*}="
    _generate_TABTREE_BASE_zsh_list
  fi
  _generate_TABTREE_BASE_zsh_placeholders
  # The names that begin with what stands up to the "=" (the rest of the
  # word is zsh's to match); rarely needed, so a loop. A name ending in "="
  # that is typed whole is done: its values follow.
  [[ $t == ?*=* ]] && head="${t%%=*}="
  if [[ -n $head ]]; then
    found=()
    for line in "${reply[@]}"; do
      word=${line%%: *}
      [[ $word == "$head"* && $word != "$head" ]] && found+=("$line")
    done
    reply=("${found[@]}")
  fi
  ((args && !owner)) && reply=("${(@M)reply:#-*}")
  # No "-" that the user has not typed: where only flags would come,
  # nothing (the adapter then offers files); where more comes, flags once
  # "-" is typed, unless the user's prefix-needed style (as for _arguments)
  # is set false.
  if [[ $t != -* ]] && ((${#reply} && !${reply[(I)[^-]*]})); then
    reply=()
  elif [[ $t != [-+]* ]] && ((${reply[(I)[^-]*]})) &&
    zstyle -T ":completion:${curcontext-}:options" prefix-needed; then
    reply=("${(@)reply:#-*}")
  fi
  if ((owner || eq)); then
    line=${array[at]#*: }
    ((eq)) || flag=${here#"$back/"}
    REPLY="values"$'\t'"${line:-$flag}"
  elif ((at && !branches)); then
    REPLY="arguments"$'\t'"${here//\// }"
  else
    REPLY="commands"$'\t'"${here//\// }"
  fi
  [[ -z $hold ]] || REPLY=${REPLY/$'\t'/ $hold$'\t'}
}
# What the completed word does to the walk: takes its lookup (c, kids)
# and moves the walk's place (at, here) or owner, pending and args; a flag
# is added to used, by name and by the name before a "=".
_generate_TABTREE_BASE_zsh_step() {
  if [[ $word == -?* ]]; then
    [[ $word == *= ]] || used+=("$word")
    [[ $word == ?*=* ]] && used+=("${word%%=*}")
  fi
  if ((kids)) && [[ $word == -?* ]]; then
    # A flag's children are its values: the next word is one.
    ((backat = at, owner = 1, pending = 0, at = c))
    back=$here here+="/$word"
  elif ((kids && !args)); then
    # (A call a level costs a deep path's Tab a tenth: only where it cuts.)
    if ((at == 0 && c > last / 8)); then
      _generate_TABTREE_BASE_zsh_cut
    else
      ((at = c, place = -1))
    fi
    here+="/$word" pending=0
  elif [[ $word == -?* ]]; then
    # A flag that may take the next word as its value, unless it has one.
    pending=1
    [[ $word == *=* ]] && pending=0
  else
    # A known word that ends its branch, or a word not after a flag that
    # may take it as its value.
    ((c || !pending)) && args=1
    pending=0
  fi
}
# The child named word of the walk's place (at, its path here): in c the
# first child so named, or the first such with children (then kids is 1),
# 0 where none is. A plain name (no "/", no ": ") is looked for by one
# search of the array, (ib:n:) finding the first element from the n-th on
# that matches (one past the last where none does): such a line is a
# child's of the place and nothing deeper's, where the place's lines run to
# the array's end (place: the top, or the place the array is cut to).
# Another name, one child after another. A name stands in a pattern only
# whole and (b)-quoted: alone in a pattern, a byte of UTF-8 from 0x84 to
# 0xa2 is a token of zsh's own, and a pattern nested a level a byte
# overflows zsh's stack on a long name.
# shellcheck disable=SC2066,SC2206,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_child() {
  local q="$here/" pattern line name
  local -a m
  local -i i j k
  ((c = 0, kids = 0))
  if ((at == place)) && [[ $word != */* && $word != *': '* ]]; then
    pattern="${(b)q}${(b)word}(|: *)"
    for ((i = ${array[(ib:at+1:)$pattern]}; i <= last; i = ${array[(ib:i+1:)$pattern]})); do
      ((c)) || ((c = i))
      if [[ ${array[i]} == *': '* && ${array[i+1]-} == "$q$word/"* ]]; then
        ((c = i, kids = 1))
        return 0
      fi
    done
    return 0
  fi
  for ((i = at + 1; i <= last; i = j)); do
    # The child looked for, with children of its own: the walk goes in.
    if [[ ${array[i]} == "$q$word: "* && ${array[i+1]-} == "$q$word/"* ]]; then
      ((c = i, kids = 1))
      return 0
    fi
    [[ ${array[i]} == "$q"* ]] || break
    line=${array[i]%%: *}
    name=${line#"$q"}
    if [[ $name != */* && ${array[i+1]-} != "$line/"* ]]; then
      _generate_TABTREE_BASE_zsh_run
      if ((!c)); then
        m=("${(@)${(@)array[i,j-1]%%: *}#"$q"}")
        k=${m[(ie)$word]}
        ((k <= ${#m})) && ((c = i + k - 1))
      fi
      continue
    fi
    _generate_TABTREE_BASE_zsh_past
    [[ $name == "$word" ]] && ((!c)) && ((c = i))
  done
}
# One past the run of children without children that begins at i (a
# child of the place, path q, without children of its own), in j: the run
# ends at the first line that is not the place's or holds a "/" after its
# path (a child's child, or a name holding "/"); the line before such a
# child's child has children.
# shellcheck disable=SC2066,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_run() {
  j=${array[(ib:i:)^${(b)q}[^/]#: *]}
  [[ ${array[j]-} == "${array[j-1]%%: *}/"* ]] && ((j--))
}
# One past the subtree of the child at i of the place (path q), the run
# of lines under the child's path after it, in j: one search for the first
# line that is not under it. Where the place's lines run to the array's
# end (every line is under the place's path), that line differs from the
# child's path at a byte of the child's name or right after it: for a
# plain name (the bytes a name most often has), a positive pattern of each
# such way, which zsh matches at about a third of the cost of the negated
# one (^) that stands for any other name and place. (A search for the next
# line at the place's depth would be cheaper still, but could not tell the
# lines between from a name holding "/" without reading each.)
# shellcheck disable=SC2066,SC2296,SC2298,SC2299 # zsh's own expansions
_generate_TABTREE_BASE_zsh_past() {
  local sub="${array[i]%%: *}/" name ways=""
  local -i p
  ((j = i + 1))
  [[ ${array[j]-} == "$sub"* ]] || return 0
  name=${${sub%/}#"$q"}
  if ((at == place)) && [[ $name == [A-Za-z0-9_.-]## ]] && ((${#name} <= 64)); then
    for ((p = 1; p <= ${#name}; p++)); do
      ways+="${name[1,p-1]}([^${name[p]}]*|)|"
    done
    j=${array[(ib:j:)${(b)q}(${ways}${name}([^/]*|))]}
    return 0
  fi
  j=${array[(ib:j:)^${(b)sub}*]}
}
# The children of the walk's place (at, its path here) as they stand: in
# kl their lines without the path, in kk the places in kl of those with
# children of their own, and in kb how many of these are no flag. The
# top's are kept for the life of the shell (read again where the script is
# sourced again): reading them costs one to two times what the array's
# evaluation does at 20,000 to 100,000 entries, a later Tab at the top
# about nothing more.
# shellcheck disable=SC2034,SC2066,SC2128,SC2206,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_kids() {
  local q="$here/" line name kept
  local -i i j
  if ((at == 0)); then
    _generate_TABTREE_BASE_zsh_kept
    if [[ ${${(P)${:-${kept}kids}}[1]-} == "$here" ]]; then
      kl=("${(@P)kept}")
      kept+=kids
      kb=${${(P)kept}[2]}
      kk=(${${(P)kept}[3,-1]})
      return 0
    fi
  fi
  kl=() kk=() kb=0
  for ((i = at + 1; i <= last; i = j)); do
    [[ ${array[i]} == "$q"* ]] || break
    line=${array[i]%%: *}
    name=${line#"$q"}
    if [[ $name != */* && ${array[i+1]-} != "$line/"* ]]; then
      _generate_TABTREE_BASE_zsh_run
      kl+=("${(@)array[i,j-1]#"$q"}")
      continue
    fi
    # One child; its subtree is skipped.
    _generate_TABTREE_BASE_zsh_past
    kl+=("${array[i]#"$q"}")
    if ((j > i + 1)); then
      kk+=(${#kl})
      [[ $name == -* ]] || ((kb++))
    fi
  done
  if ((at == 0)); then
    typeset -ga "$kept" "${kept}kids"
    set -A "$kept" "${(@)kl}"
    set -A "${kept}kids" "$here" "$kb" "${(@)kk}"
  fi
}
# In kept, the name of the array that keeps the top's children (and with
# "kids" after it, the one of the base name, kb and kk): the base name with
# "_" for each byte that a variable's name may not hold. Two base names may
# so meet in one name: the base name kept tells whose the top is.
# shellcheck disable=SC2034 # read by the caller
_generate_TABTREE_BASE_zsh_kept() {
  local base="TABTREE_BASE"
  kept=_generate_${base//[^A-Za-z0-9_]/_}_zsh_top
}
# The walk's place listed: each child added to reply as lead and its line,
# but for a flag of the place in used that takes no value (has no
# children); branches counts the children with children that are no flag.
# shellcheck disable=SC2066,SC2206,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_list() {
  local name
  local -a kl kk drop
  local -i kb k
  _generate_TABTREE_BASE_zsh_kids
  if ((${#used} && !owner)) && [[ -z $lead ]]; then
    for name in "${(@u)used}"; do
      for ((k = ${kl[(ib:1:)${(b)name}(|: *)]}; k <= ${#kl}; k = ${kl[(ib:k+1:)${(b)name}(|: *)]})); do
        ((${kk[(Ie)$k]})) || drop+=($k)
      done
    done
    for k in ${(Onu)drop}; do
      kl[k]=()
    done
  fi
  ((${#kl})) && reply+=("$lead${(@)^kl}")
  ((branches += kb))
}
# The walk gone from the top into the child at c, far into the array: the
# array cut to the child's line and its subtree (its lines then run to the
# array's end), so that what the walk reads after costs what the child
# holds, not what stands before (zsh finds an element by counting from the
# first). Near the start that costs more than it saves, and below the top
# a cut would copy the rest of a deep tree again at each level: the step
# cuts only here, and elsewhere the place's children are looked up one
# after another.
# shellcheck disable=SC2296 # zsh's own expansions
_generate_TABTREE_BASE_zsh_cut() {
  local q="$here/"
  local -i i=c j
  _generate_TABTREE_BASE_zsh_past
  array=("${(@)array[c,j-1]}")
  ((at = 1, place = 1, last = ${#array}))
}
# The placeholders (<file>, <dir>..., <Message>) taken out of the walk's
# reply: values the user types, never words. The first one the place
# takes (as the awk walk has it) gives hold its kind, and holdtext its
# description or else its name.
# shellcheck disable=SC2034,SC2053,SC2066,SC2296,SC2298,SC2299 # zsh's own expansions
_generate_TABTREE_BASE_zsh_placeholders() {
  local lines="(|${(b)lead})"'\<*\>(|...): *' named="(|${(b)lead})"'\<*\>(|...)' name each
  local -a kinds names kept
  local -i k i
  hold="" holdtext=""
  # (A line's name ends at its first ": ": matched by the line alone, a
  # name such as "<a" of "<a: b>" would pass for one.)
  ((${reply[(I)${~lines}]})) || return 0
  # The kinds' words (in variables: bash parses this text too), each of
  # them with a plural "s" as well; any other word is a file's.
  kinds=(dirs 'dir|directory|directories|folder' hosts 'host|hostname'
    users 'user|username' groups 'group' commands 'command|cmd|program'
    text 'message|msg|text|string|name|title|comment|description|label|word'
    text 'number|num|n|count|int|integer|size|seconds|timeout|duration|port'
    text 'id|key|value|pattern|regex|query|url|email|version|tag|date|time|format')
  names=("${(@)reply%%: *}")
  for ((i = 1; i <= ${#reply}; i++)); do
    if [[ ${names[i]} != ${~named} ]]; then
      kept+=("${reply[i]}")
      continue
    fi
    [[ -z $hold ]] || continue
    if ((eq)); then
      [[ ${names[i]} == "$lead"* ]] || continue
      [[ $lead == -* ]] || ((owner || !args)) || continue
    elif ((args && !owner)); then
      continue
    fi
    name=${names[i]#"$lead"}
    holdtext=${reply[i]#*: }
    holdtext=${holdtext:-$name}
    name=${${(L)name#\<}%\>(|...)}
    hold=files
    for ((k = 1; k < ${#kinds}; k += 2)); do
      each="(${kinds[k+1]})(|s)"
      if [[ $name == ${~each} ]]; then
        hold=${kinds[k]}
        break
      fi
    done
  done
  reply=("${kept[@]}")
}
# The top of the tree just sourced is read at its first Tab, not kept from
# another.
_generate_TABTREE_BASE_zsh_forget() {
  emulate -L zsh -o extendedglob
  local kept
  _generate_TABTREE_BASE_zsh_kept
  unset -v "$kept" "${kept}kids"
}
if [ -n "${ZSH_VERSION:-}" ]; then
  _generate_TABTREE_BASE_zsh_forget
fi
