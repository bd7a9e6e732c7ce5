# The bash adapter: the reply picked for the kind of Tab.

# The reply for the kind of Tab, in COMPREPLY, from the words as they go
# in (trimmed), their bare names (bare) and the listing of either (a table
# where it fits the screen's LINES).
# Takes COMP_TYPE, same, bare, trimmed, full, shown, raw, first, hold, quote;
# sets COMPREPLY (and compopt's options).
_complete_TABTREE_BASE_bash_pick() {
  # bash inserts what the replies have in common and, when listing, shows
  # them whole. A listing alone (63, the second Tab) inserts nothing: a
  # table of the names as they are and their descriptions. A listing that
  # inserts too (33 and 64, under show-all-if-ambiguous or -unmodified): the
  # same of the words as they go in, where what the lines have in common
  # stays within the words. Anything else: the words; a single word (two
  # nodes of one name are one) alone.
  local kind="${COMP_TYPE-}" common lines safe="" tall=0
  if [ -z "${COMP_TYPE+set}" ] && [ "$same" -eq 0 ]; then
    _complete_TABTREE_BASE_bash_again
  fi
  _complete_TABTREE_BASE_bash_listing
  if [ "$same" -eq 1 ] && [ "${#trimmed[@]}" -gt 0 ]; then
    trimmed=("${trimmed[0]}")
    # A name ending in "=" takes its value next, and a folder's name its
    # files: no space after it. (bash 3.2 has no compopt and puts one.)
    case "$hold:$first" in
      *= | files:*/ | dirs:*/)
        if [ "${BASH_VERSINFO[0]}" -ge 4 ]; then compopt -o nospace 2>/dev/null || :; fi
        ;;
    esac
  elif [ "${#trimmed[@]}" -gt 0 ]; then
    # Where readline inserts what the replies have in common: never part
    # of a quoting sequence.
    case "$kind" in
      63 | 37 | 42) ;;
      *) _complete_TABTREE_BASE_bash_safe ;;
    esac
    case "$tall:$kind" in
      0:63)
        # (bash 3.2's Tab that lists inserts as well under
        # show-all-if-ambiguous: not past the names' common beginning.)
        _complete_TABTREE_BASE_bash_common "${shown[@]}"
        lines="$common"
        _complete_TABTREE_BASE_bash_common "${bare[@]}"
        if [ -n "${COMP_TYPE+set}" ] || [ "${#lines}" -le "${#common}" ]; then
          trimmed=("${shown[@]}")
        fi
        ;;
      1:63) trimmed=("${bare[@]}") ;;
      0:33 | 0:64)
        # The common beginnings of the lines and of the words.
        _complete_TABTREE_BASE_bash_common "${shown[@]}"
        lines="$common"
        _complete_TABTREE_BASE_bash_common "${trimmed[@]}"
        if [ "${#lines}" -le "${#common}" ]; then
          trimmed=("${shown[@]}")
        fi
        ;;
      *:37) _complete_TABTREE_BASE_bash_spaces ;;
    esac
    if [ -n "$safe" ]; then trimmed+=("${safe#?}"); fi
  fi
  COMPREPLY=(${trimmed[@]+"${trimmed[@]}"})
  # Nothing offered where the place takes a value the user types: the
  # shell's own file names (complete -o default), its folders alone, or
  # nothing at all for text and names it could not list. (bash 3.2 has no
  # compopt: file names.)
  if [ -n "$hold" ] && [ "${#COMPREPLY[@]}" -eq 0 ] && [ "${BASH_VERSINFO[0]}" -ge 4 ]; then
    case "$hold" in
      files) ;;
      dirs) compopt +o default -o dirnames 2>/dev/null || : ;;
      *) compopt +o default 2>/dev/null || : ;;
    esac
  fi
}
# The listing for the kind of Tab. Takes kind, same, bare, trimmed and raw.
# Sets names (what the table lists: the bare names for a listing alone, the
# words as they go in for one that inserts too, none for any other Tab),
# tall (1 where the listing is of the words alone, which readline lays out
# in columns) and, through the table step, shown.
_complete_TABTREE_BASE_bash_listing() {
  local number line
  case "$same:$kind" in
    0:63) names=("${bare[@]}") ;;
    0:33 | 0:64) names=("${trimmed[@]}") ;;
  esac
  # A table taller than the screen would page: such a listing is of the
  # words alone.
  _complete_TABTREE_BASE_bash_number "${LINES-}" 24 1 1000
  if [ "${#names[@]}" -gt 0 ]; then
    tall=1
    if [ "${#names[@]}" -lt $((number - 1)) ]; then
      # So is one where no candidate has a description: a table would show
      # one word a line.
      for line in "${raw[@]}"; do
        case "$line" in *": "?*) tall=0 && break ;; esac
      done
    fi
    if [ "$tall" -eq 1 ]; then names=(); fi
  fi
  _complete_TABTREE_BASE_bash_table
}
# bash 3.2 does not say which Tab this is (no COMP_TYPE): in kind, 63 (a
# listing) for a Tab on the line it was last asked for, where nothing more
# can go in (the words' common beginning is typed already), which is the
# Tab that lists (and M-* there, insert-completions, is told from it by
# nothing); 9 (insert) for any other. The line is kept for
# the next call in a variable of the script's own, with the number of the
# command in the history (the same line typed again at the next prompt is
# asked for the first time). A menu inserts each reply whole: where
# menu-complete is bound to a key, never the listing.
# Takes text, bare, at_cursor, HISTCMD; sets kind, and the line asked for in
# _complete_TABTREE_BASE_bash_asked.
_complete_TABTREE_BASE_bash_again() {
  local asked="${HISTCMD-}:$text"
  kind=9
  if [ "${_complete_TABTREE_BASE_bash_asked-}" = "$asked" ]; then
    _complete_TABTREE_BASE_bash_common "${bare[@]}"
    if [ "${#common}" -le "$at_cursor" ] && ! bind -q menu-complete >/dev/null 2>&1; then
      kind=63
    fi
  fi
  _complete_TABTREE_BASE_bash_asked="$asked"
}
# In safe, "+" and the common beginning of the names (bare) as it goes in,
# where that of the words as they go in (trimmed) runs on into part of a
# quoting sequence (the "\" of "\&" and "\(", as rel\&more and
# rel\(2024\) begin): one more reply, it keeps readline from inserting
# more. Empty where all is well.
# Takes trimmed, bare; sets safe.
_complete_TABTREE_BASE_bash_safe() {
  local words word
  _complete_TABTREE_BASE_bash_common "${trimmed[@]}"
  words="$common"
  _complete_TABTREE_BASE_bash_common "${bare[@]}"
  local bare=("$common") trimmed=("$common")
  _complete_TABTREE_BASE_bash_insert
  if [ "${trimmed[0]}" != "$words" ] && [ "${words#"${trimmed[0]}"}" != "$words" ]; then
    safe="+${trimmed[0]}"
  fi
}
# Under menu-complete (bash 4 and later), where a name ends in "=" and so
# takes its value next: no space after any reply (compopt), and the others
# in trimmed each bring their own. Not inside a quote the user opened,
# which readline closes after the reply.
# Takes quote, full, trimmed; sets trimmed (and compopt's nospace).
_complete_TABTREE_BASE_bash_spaces() {
  local i
  case "$quote:${full[*]}" in
    :*= | :*=$'\n'*) ;;
    *) return 0 ;;
  esac
  if [ "${BASH_VERSINFO[0]}" -lt 4 ]; then return 0; fi
  compopt -o nospace 2>/dev/null || :
  for ((i = 0; i < ${#trimmed[@]}; i++)); do
    case "${full[i]}" in
      *=) ;;
      *) trimmed[i]+=" " ;;
    esac
  done
}
