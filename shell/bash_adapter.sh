# The bash adapter, the second block of the script: the function
# registered with complete -F, and the reply it picks for the kind of Tab.

_complete_TABTREE_BASE_bash() {
  # Under localvar_inherit (bash 5) a local takes the caller's variable's
  # attributes: an integer "line" would evaluate a name as arithmetic. The
  # adapter's own variables are its own.
  if builtin shopt -q localvar_inherit 2>/dev/null; then
    builtin shopt -u localvar_inherit
    _complete_TABTREE_BASE_bash_reply
    builtin shopt -s localvar_inherit
  else
    _complete_TABTREE_BASE_bash_reply
  fi
}
# The reply to the line typed so far, in COMPREPLY: the line read, the tree
# walked, the words quoted for where they go, the listing laid out, and the
# reply picked for the kind of Tab.
_complete_TABTREE_BASE_bash_reply() {
  local IFS=$'\n'
  local raw=() full=() bare=() trimmed=() shown=() typed=() names=()
  local text word quote="" opened=0 broken=-1 target=0 first="" same=1 listing="" hold=""
  # Where a character's second byte may be an ASCII one (Big5, GBK,
  # GB18030, Shift-JIS, ...), a backslash beside it could join it: words go
  # in single-quoted there (0x27 is never such a byte). Told by how many
  # characters the three bytes of a UTF-8 character make: one in UTF-8,
  # three where every byte is one, other counts in those locales.
  local legacy=0 utf8=0 probe=$'\xe4\xb8\xad'
  case "${#probe}" in
    1) utf8=1 ;;
    3) ;;
    *) legacy=1 ;;
  esac
  _complete_TABTREE_BASE_bash_line
  # From here on bytes, in any locale: lines are cut where their bytes say,
  # and each step along the line costs the same.
  local LC_ALL=C
  _complete_TABTREE_BASE_bash_words
  # A redirection's target is a file name: the shell's own to complete.
  if [ "$target" -eq 1 ]; then
    COMPREPLY=()
    return 0
  fi
  # bash replaces the part of the word after an opening quote or after the
  # last word-break character; what stands before it stays.
  local before=""
  if [ -n "$quote" ]; then
    before="${word:0:opened}"
  elif [ "$broken" -ge 0 ]; then
    before="${word:0:broken}"
  fi
  # How much of the replaced part is typed (without its quotes).
  local at_cursor=$((${#word} - ${#before}))
  _complete_TABTREE_BASE_bash_walk
  _complete_TABTREE_BASE_bash_insert
  _complete_TABTREE_BASE_bash_pick
}
# The reply for the kind of Tab, in COMPREPLY, from the words as they go
# in (trimmed), their bare names (bare) and the listing of either (a table
# where it fits the screen's LINES).
_complete_TABTREE_BASE_bash_pick() {
  # bash inserts what the replies have in common and, when listing, shows
  # them whole. A listing alone (63, the second Tab) inserts nothing: a
  # table of the names as they are and their descriptions. A listing that
  # inserts too (33 and 64, under show-all-if-ambiguous or -unmodified): the
  # same of the words as they go in, where what the lines have in common
  # stays within the words. Anything else: the words; a single word (two
  # nodes of one name are one) alone.
  local kind="${COMP_TYPE-}" common lines safe=""
  if [ -z "${COMP_TYPE+set}" ] && [ "$same" -eq 0 ]; then
    _complete_TABTREE_BASE_bash_again
  fi
  case "$same:$kind" in
    0:63) names=("${bare[@]}") ;;
    0:33 | 0:64) names=("${trimmed[@]}") ;;
  esac
  # A table taller than the screen would page: such a listing is of the
  # words alone, which readline lays out in columns.
  local tall=0 number line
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
# bash 3.2 does not say which Tab this is (no COMP_TYPE): in kind, 63 (a
# listing) for a Tab on the line it was last asked for, where nothing more
# can go in (the words' common beginning is typed already), which is the
# Tab that lists (and M-* there, insert-completions, is told from it by
# nothing); 9 (insert) for any other. The line is kept for
# the next call in a variable of the script's own, with the number of the
# command in the history (the same line typed again at the next prompt is
# asked for the first time). A menu inserts each reply whole: where
# menu-complete is bound to a key, never the listing.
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
# In number, the text $1 of a variable from outside (LINES, COLUMNS,
# COMP_POINT) read as a decimal number: $2 where it is empty, holds
# anything but digits or comes to less than $3; at most $4. Looked at by
# pattern and read in base 10: in $(( )) bash would run what a subscript
# in the text holds, read 08 as octal and fail, and lose the typed line.
_complete_TABTREE_BASE_bash_number() {
  local digits
  number="$2"
  case "$1" in
    '' | *[!0123456789]*) return 0 ;;
  esac
  # Without its leading zeros, no longer than the limit.
  digits="${1#"${1%%[!0]*}"}"
  if [ "${#digits}" -gt "${#4}" ]; then digits="$4"; fi
  digits="$((10#${digits:-0}))"
  if [ "$digits" -gt "$4" ]; then digits="$4"; fi
  if [ "$digits" -ge "$3" ]; then number="$digits"; fi
}
