# The zsh adapter, the third block of the script: the function registered
# with compdef, the groups and headings of its listing, and the quoting of
# the words zsh cannot quote itself.

# zsh's own expansions and completion variables:
# shellcheck disable=SC2066,SC2296,SC2298,SC2299,SC2154,SC2034,SC2206
_complete_TABTREE_BASE_zsh() {
  # Read before the options are set: interactive zsh takes a backslash
  # before the history character away outside single quotes.
  local bang=""
  [[ -o banghist ]] && bang="${histchars[1]}"
  # zsh's own options, whatever emulation the script was sourced or is
  # called in.
  emulate -L zsh -o extendedglob
  local -a typed
  local MATCH MBEGIN MEND match mbegin mend
  local IFS=$'\n' line word legacy utf8
  # Where a character's second byte may be an ASCII one (legacy), zsh's
  # quoting takes such a byte for part of the character while its parser
  # reads it as itself: words are read and quoted byte by byte there.
  _complete_TABTREE_BASE_locale
  if (( legacy )); then
    local LC_ALL=C
  fi
  # The completed words without their quotes; the word under the cursor is
  # left to zsh, which matches it as the user has configured (matcher-list,
  # _approximate, complete_in_word).
  for word in "${(@)words[1,CURRENT-1]}"; do
    [[ -n $bang && $word != *\'* ]] && word="${word//\\$bang/$bang}"
    typed+=("${(Q)word}")
  done
  # After "--flag=" or a name holding its "=", the values are asked for,
  # to go in after the "=" (as well as names that begin so): the word stays
  # one. Where there are none, the shell's own completion of what follows
  # the "=", as in bash.
  local under="${(Q)${PREFIX-}}" head=""
  [[ $under == ?*=* ]] && head="${under%%=*}="
  local -a reply
  local REPLY kind label hold="" holdtext=""
  _generate_TABTREE_BASE_completions "$CURRENT" "${typed[@]}" "$under"
  kind=${REPLY%%$'\t'*} label=${REPLY#*$'\t'}
  # The kind of value the place takes (a placeholder's), after the kind of
  # listing; the walk has left its description in holdtext.
  if [[ $kind == *' '* ]]; then
    hold=${kind#* } kind=${kind%% *}
  fi
  if [[ -n $head ]]; then
    compset -P 1 '*='
    reply=("${(@)reply#"$head"}")
  fi
  _complete_TABTREE_BASE_zsh_once
  local quote="${compstate[quote]-}" own="" special
  _complete_TABTREE_BASE_zsh_quoting
  _complete_TABTREE_BASE_zsh_groups
}
# For the quote the word under the cursor stands in (the adapter's quote),
# in own a pattern of the names we quote ourselves, and in special one of
# the bytes that take a backslash there.
# shellcheck disable=SC2034 # read by the quote step
_complete_TABTREE_BASE_zsh_quoting() {
  # Which words zsh quotes (through _describe) and which we quote ourselves
  # and hand to compadd -Q: zsh writes a byte it cannot print as $'\NNN',
  # right only outside quotes, and inside $'...' it quotes as outside; in
  # the two-byte locales it takes an ASCII byte for part of the character
  # before it, where its parser reads the byte alone. So ours: inside
  # $'...' every word; words holding bytes not ASCII inside quotes where
  # the locale is not UTF-8, and outside single quotes in the two-byte ones.
  if [[ $quote == \$\' ]]; then
    own='*'
  elif [[ -n $quote ]] && ((!utf8)) || { ((legacy)) && [[ $quote != \' ]]; }; then
    own=$'*[\x80-\xff]*'
  fi
  case $quote in
    \$\') special="[\\\\\']" ;;
    \") special="[\\\\\"\$\`${bang:+\\$bang}]" ;;
    *) special=$'[^A-Za-z0-9_./:=@%+,\x80-\xff-]' ;;
  esac
}
# The adapter's reply listed a group a kind (sub-commands, flags, values),
# under headings from its kind and label; where none is added, zsh's own
# completion.
# shellcheck disable=SC2034,SC2066,SC2206,SC2296 # zsh's own expansions
_complete_TABTREE_BASE_zsh_groups() {
  # Each kind in a group of its own, as zsh's own completions have them.
  # Pairs of a tag and the array of its lines, copied only where split.
  # (Not "commands" or "options": zsh's own parameters.)
  local -a kinds subs flags plain eqs mine mineq
  if [[ $kind == values ]]; then
    kinds=(values reply)
  elif ((!${reply[(I)-*]})); then
    kinds=(commands reply)
  elif ((!${reply[(I)[^-]*]})); then
    kinds=(options reply)
  else
    flags=("${(@M)reply:#-*}") subs=("${(@)reply:#-*}")
    kinds=(commands subs options flags)
  fi
  local -i i added=1
  local tag from descr
  for ((i = 1; i < ${#kinds}; i += 2)); do
    tag=${kinds[i]} from=${kinds[i+1]}
    _complete_TABTREE_BASE_zsh_split
    case $tag in
      options) descr=option ;;
      values) descr=$label ;;
      *)
        # Words that lead nowhere deeper are what the place takes: no
        # commands.
        descr=$label
        [[ $kind == arguments ]] || descr+=" command"
        ;;
    esac
    _complete_TABTREE_BASE_zsh_heading
    _complete_TABTREE_BASE_zsh_describe
    ((${#mine} + ${#mineq})) || continue
    # zsh writes bytes not ASCII inside quotes as $NNN or $'\NNN' even so:
    # ours go in as ASCII there, and from here on the listing is of bytes.
    if ((!utf8)) && [[ -n $quote ]]; then
      local LC_ALL=C
    fi
    _complete_TABTREE_BASE_zsh_own
  done
  _complete_TABTREE_BASE_zsh_values
  [[ -n $hold ]] || ((added == 0)) || _default
}
# The value the user types where the place takes one (the adapter's hold):
# zsh's own completer of its kind, beside a flag's values or where no word
# was added (the user's styles apply); for text, its description
# (holdtext) as a message and nothing else, each "%" doubled as in a
# heading (zsh expands a message as a prompt). Clears added where it adds.
_complete_TABTREE_BASE_zsh_values() {
  [[ -n $hold ]] || return 0
  [[ $kind == values ]] || ((added)) || return 0
  case $hold in
    dirs) _files -/ && added=0 ;;
    hosts) _hosts && added=0 ;;
    users) _users && added=0 ;;
    groups) _groups && added=0 ;;
    commands) _command_names -e && added=0 ;;
    text) _message -e values "${holdtext//\%/%%}" ;;
    *) _files && added=0 ;;
  esac
}
# The adapter's descr made fit for a heading under the user's format
# style for its tag: cut to what one line of the screen leaves beside the
# format's own text (as the listing's lines are cut), and each "%" doubled,
# so that the text reads as written where zsh expands the heading as a
# prompt.
# shellcheck disable=SC2034,SC2066,SC2296,SC2298 # zsh's own expansions
_complete_TABTREE_BASE_zsh_heading() {
  local format rest width=${COLUMNS-}
  local -i most
  if zstyle -s ":completion:${curcontext-}:$tag" format format ||
    zstyle -s ":completion:${curcontext-}:descriptions" format format; then
    # The format's own text as shown: its escapes expanded, the terminal's
    # sequences they make left out.
    rest=${(%)format//\%d/}
    rest=${rest//$'\e'[^A-Za-z]#[A-Za-z]/}
    # The screen's width as bash's adapter reads it: digits (zsh's math
    # would run a subscript's $( ) in other text), 80 where there are none
    # or they come to 0, at most 1000.
    width=${width##0#}
    if [[ $width != [0-9]## ]]; then
      width=80
    elif ((${#width} > 4 || 10#$width > 1000)); then
      width=1000
    fi
    ((most = 10#$width - 1 - ${(m)#rest}))
    ((most < 1)) && most=1
    if ((${(m)#descr} > most)); then
      descr=${descr[1,most]}
      while ((${(m)#descr} > most)); do
        descr=${descr[1,-2]}
      done
    fi
  fi
  descr=${descr//\%/%%}
}
# In the caller's reply, two nodes of one name made one match, shown with
# the first one's description, as zsh 5.8 and later make them (before, both
# stayed).
# shellcheck disable=SC2066,SC2296 # zsh's own expansions
_complete_TABTREE_BASE_zsh_once() {
  emulate -L zsh
  local LC_ALL=C name
  local -a seen sorted twice
  local -i k first
  seen=("${(@)reply%%: *}") sorted=("${(@u)seen}")
  ((${#sorted} < ${#seen})) || return 0
  # Byte order: names that differ never sort as equal.
  sorted=("${(@o)seen}")
  for ((k = 2; k <= ${#sorted}; k++)); do
    [[ ${sorted[k]} == "${sorted[k-1]}" ]] && twice+=("${sorted[k]}")
  done
  for name in "${(@u)twice}"; do
    first=${seen[(ie)$name]}
    for ((k = ${seen[(Ie)$name]}; k > first; k = ${seen[(Ie)$name]})); do
      seen[k]=() reply[k]=()
    done
  done
}
# The lines of the adapter's group (the array named from) in the adapter's
# plain and eqs (names ending in "=", which take their value next: no space
# after them), for _describe, and mine and mineq, which we quote: own's and
# names over a kilobyte (zsh's own _describe overflows its stack on a name
# of some thousands of bytes: a pattern of its recurses a byte at a time).
# shellcheck disable=SC2034,SC2066,SC2296,SC2298 # zsh's own expansions
_complete_TABTREE_BASE_zsh_split() {
  local line name long='?(#c1025)*'
  local -a names
  plain=() eqs=() mine=() mineq=()
  names=("${(@)${(@P)from}%%: *}")
  if [[ -z $own ]] && ((!${names[(I)*=]} && !${names[(I)${~long}]})); then
    plain=("${(@P)from}")
    return 0
  fi
  for line in "${(@P)from}"; do
    name=${line%%: *}
    # shellcheck disable=SC2053 # a pattern
    if [[ -n $own && $name == ${~own} ]] || ((${#name} > 1024)); then
      if [[ $name == *= ]]; then mineq+=("$line"); else mine+=("$line"); fi
    elif [[ $name == *= ]]; then
      eqs+=("$line")
    else
      plain+=("$line")
    fi
  done
}
# The adapter's plain and eqs through _describe, under its tag and descr:
# names aligned, the user's list-separator, the description cut at the
# screen's edge, the user's matchers and styles. Clears added where it
# adds.
# shellcheck disable=SC2034,SC2066,SC2296,SC2298 # zsh's own expansions
_complete_TABTREE_BASE_zsh_describe() {
  local from odd='(*\\*|[^:]#:(|[^ ]*))'
  local -a expl
  # _describe's "name:description", a bare name where the description is
  # empty; backslashes, and colons in a name, escaped (rare: a whole pass
  # costs as much as the rest). Its patterns in a variable: a subscript
  # would read their backslashes otherwise.
  for from in plain eqs; do
    set -A $from "${(@)${(@P)from}%: }"
    if ((${${(@P)from}[(I)${~odd}]})); then
      set -A $from "${(@)${(@)${(@P)from}//(#m)[\\:]/\\$MATCH}/\\: /:}"
    else
      set -A $from "${(@)${(@P)from}/: /:}"
    fi
  done
  ((${#plain} + ${#eqs})) || return 0
  ((${#plain})) && expl+=(-- plain)
  ((${#eqs})) && expl+=(-- eqs -S '')
  # -O: prefix-needed is the adapter's to test (for our own words too).
  if [[ $tag == options ]]; then
    _describe -O -- option "${(@)expl[2,-1]}" && added=0
  else
    _describe -t "$tag" -- "$descr" "${(@)expl[2,-1]}" && added=0
  fi
}
# The adapter's mine and mineq quoted for its quote and handed to compadd
# -Q, shown as "name: description", under its tag and descr. Clears added
# where it adds.
# shellcheck disable=SC2066,SC2296,SC2298 # zsh's own expansions
_complete_TABTREE_BASE_zsh_own() {
  local from
  local -a names shown expl
  for from in mine mineq; do
    ((${(P)#from})) || continue
    shown=("${(@)${(@P)from}%: }")
    names=("${(@)${(@P)from}%%: *}")
    _complete_TABTREE_BASE_zsh_quote
    _description "$tag" expl "$descr"
    if [[ $from == mine ]]; then
      compadd "${expl[@]}" -Q -d shown -a names && added=0
    else
      compadd "${expl[@]}" -Q -S '' -d shown -a names && added=0
    fi
  done
}
# The caller's names quoted for the adapter's quote: one rule a quote.
# shellcheck disable=SC2034,SC2066,SC2296,SC2298 # zsh's own expansions
_complete_TABTREE_BASE_zsh_quote() {
  local line c octal open="$quote\$'" close="'$quote" bs="\\"
  local -a chars
  local -i k
  if [[ $quote == \' ]]; then
    line="'\\''"
    names=("${(@)names//\'/$line}")
  else
    # A backslash before each byte of the kind, word by word as an array
    # of its characters: a global replacement in zsh costs the length of
    # the word for each match.
    for ((k = 1; k <= ${#names}; k++)); do
      [[ ${names[k]} == *${~special}* ]] || continue
      chars=("${(@s::)names[k]}")
      names[k]=${(j::)${(@)chars/(#m)${~special}/\\$MATCH}}
    done
    # A word that begins with "=" is a command's path to zsh (equals).
    [[ -n $quote ]] || names=("${(@)names/#=/$bs=}")
  fi
  # Bytes not ASCII inside quotes where the locale is not UTF-8, as
  # $'\NNN' between the quotes (inside $'...' as \NNN alone).
  ((!utf8)) && [[ -n $quote ]] || return 0
  local -i 8 code
  if [[ $quote == \$\' ]]; then open="" close=""; fi
  for ((k = 1; k <= ${#names}; k++)); do
    [[ ${names[k]} == *[$'\x80'-$'\xff']* ]] || continue
    chars=("${(@s::)names[k]}")
    for c in ${(u)${(M)chars:#[$'\x80'-$'\xff']}}; do
      # The byte's code, shown in base 8 (zsh 5.1 has no printf -v).
      code="#c" octal=${code#8\#}
      chars=("${(@)chars/#%$c/$open$bs$octal$close}")
    done
    names[k]=${(j::)chars}
  done
}
