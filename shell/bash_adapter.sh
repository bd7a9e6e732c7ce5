# The bash adapter, the second block of the script: the function
# registered with complete -F, the reply's steps in order (the line read,
# the candidates asked for, the words quoted, the listing laid out, the
# reply picked; a file each), and the helpers every step may call.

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
# reply picked for the kind of Tab. Its steps hand each other these locals,
# by name (each step's header says which it takes and sets):
#   line:       text (the line up to the cursor)
#   words:      typed (the completed words), word (the one under the
#               cursor), quote, opened, broken, target
#   here:       before (what stays of word), at_cursor (how much is typed)
#   candidates: raw (the lines), listing and hold (the kinds of listing and
#               of value), full, bare (the names, whole and replaced part),
#               trimmed, first, same
#   insert:     trimmed (the words as they go in)
#   pick:       names, shown (the listing), then COMPREPLY
_complete_TABTREE_BASE_bash_reply() {
  local IFS=$'\n'
  local raw=() full=() bare=() trimmed=() shown=() typed=() names=()
  local text word quote="" opened=0 broken=-1 target=0 first="" same=1 listing="" hold=""
  # Where a character's second byte may be an ASCII one (legacy), words go
  # in single-quoted (0x27 is never such a byte).
  local legacy utf8
  _complete_TABTREE_BASE_locale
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
  _complete_TABTREE_BASE_bash_candidates
  _complete_TABTREE_BASE_bash_insert
  _complete_TABTREE_BASE_bash_pick
}
# In number, the text $1 of a variable from outside (LINES, COLUMNS,
# COMP_POINT) read as a decimal number: $2 where it is empty, holds
# anything but digits or comes to less than $3; at most $4. Looked at by
# pattern and read in base 10: in $(( )) bash would run what a subscript
# in the text holds, read 08 as octal and fail, and lose the typed line.
# Takes $1 the text, $2 the default, $3 the least, $4 the most; sets number.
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
# In common, what its arguments (one at least) begin with alike.
# Takes its arguments; sets common.
_complete_TABTREE_BASE_bash_common() {
  common="$1"
  shift
  local each
  for each in "$@"; do
    while [ -n "$common" ] && [ "${each#"$common"}" = "$each" ]; do
      common="${common%?}"
    done
  done
}
