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
  local -i at=0 last="${#array}" owner=0 backat pending=0 args=0 list=0 eq=0 c kids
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
    _generate_TABTREE_BASE_zsh_children
    _generate_TABTREE_BASE_zsh_step
  done
  # After "--flag=" under the cursor, that flag's node looked up as well,
  # or else that of a name holding the "=" (a flag "flag=", "-x=", "x=").
  if [[ $t == ?*=* ]] && ((!owner)); then
    for flag in "${${(M)t:#-?*=*}%%=*}" "${t%%=*}="; do
      [[ -n $flag ]] || continue
      word=$flag
      _generate_TABTREE_BASE_zsh_children
      ((kids)) && ((eq = c)) && break
    done
  fi
  # The place listed, and that node's values after the "=".
  list=1 word=""
  _generate_TABTREE_BASE_zsh_children
  if ((eq)); then
    ((at = eq))
    here+="/$flag" lead="${t%%=*}="
    _generate_TABTREE_BASE_zsh_children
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
    ((at = c, pending = 0))
    here+="/$word"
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
# The children of the walk's place (at, its path here), one after another:
# where list is set, each added to reply as lead and its line (counted in
# branches where it is no flag and has children of its own), but for a
# flag of the place in used that takes no value; otherwise in
# c the first named word, or the first such with children (then kids is 1),
# 0 where none is. All in the shell, no process, by searches of the array:
# (ib:n:) finds the first element from the n-th on that matches (one past
# the last where none does). A name stands in a pattern only whole and
# (b)-quoted: alone in a pattern, a byte of UTF-8 from 0x84 to 0xa2 is a
# token of zsh's own, and a pattern nested a level a byte overflows zsh's
# stack on a long name. The end of a run of lines under a path is found by
# one search for the first line not under it (^), a step a line.
# shellcheck disable=SC2066,SC2206,SC2296,SC2298 # zsh's own expansions
_generate_TABTREE_BASE_zsh_children() {
  local q="$here/" sub line name
  local -a m
  local -i i j k
  ((c = 0, kids = 0))
  for ((i = at + 1; i <= last; i = j)); do
    # The child looked for, with children of its own: the walk goes in.
    if ((!list)) && [[ ${array[i]} == "$q$word: "* && ${array[i+1]-} == "$q$word/"* ]]; then
      ((c = i, kids = 1))
      return 0
    fi
    [[ ${array[i]} == "$q"* ]] || break
    line=${array[i]%%: *}
    name=${line#"$q"}
    if [[ $name != */* && ${array[i+1]-} != "$line/"* ]]; then
      # Children without children, taken as one run: it ends at the first
      # line that is not the place's or holds a "/" after its path (a
      # child's child, or a name holding "/"); the line before such a
      # child's child has children.
      j=${array[(ib:i:)^${(b)q}[^/]#: *]}
      [[ ${array[j]-} == "${array[j-1]%%: *}/"* ]] && ((j--))
      if ((list && ${#used} && !owner)) && [[ -z $lead ]]; then
        m=("${(@)array[i,j-1]#"$q"}")
        for name in "${(@)used}"; do
          m=("${(@)m:#${(b)name}: *}")
        done
        reply+=("${(@)m}")
      elif ((list)); then
        reply+=("$lead${(@)^array[i,j-1]#"$q"}")
      elif ((!c)); then
        m=("${(@)${(@)array[i,j-1]%%: *}#"$q"}")
        k=${m[(ie)$word]}
        ((k <= ${#m})) && ((c = i + k - 1))
      fi
      continue
    fi
    # One child; its subtree, the run of lines under its path, is skipped.
    ((j = i + 1))
    sub="$line/"
    if [[ ${array[j]-} == "$sub"* ]]; then
      j=${array[(ib:j:)^${(b)sub}*]}
    fi
    if ((list)); then
      # A name holding "/" without children of its own, as a run above.
      if ((j > i + 1 || owner || ! ${used[(Ie)$name]})) || [[ -n $lead ]]; then
        reply+=("$lead${array[i]#"$q"}")
      fi
      ((j > i + 1)) && [[ $name != -* ]] && ((branches++))
    elif [[ $name == "$word" ]]; then
      ((c)) || ((c = i))
    fi
  done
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
