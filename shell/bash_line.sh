# The bash adapter: the typed line read into words as bash reads them
# (quotes, backslashes, $'...', redirections).

# In text, the line up to the cursor, cut where the cursor counts: in the
# user's locale's characters, or in bytes before bash 4.3.
# Takes COMP_LINE and COMP_POINT, or COMP_WORDS and COMP_CWORD; sets text.
_complete_TABTREE_BASE_bash_line() {
  local i number
  if [ -n "${COMP_LINE+set}" ]; then
    if [ "${BASH_VERSINFO[0]}${BASH_VERSINFO[1]}" -lt 43 ]; then
      local LC_ALL=C
    fi
    _complete_TABTREE_BASE_bash_number "${COMP_POINT-}" "${#COMP_LINE}" 0 "${#COMP_LINE}"
    text="${COMP_LINE:0:number}"
    return 0
  fi
  # A caller that sets only COMP_WORDS: its words up to the cursor's
  # (joined a word at a time: bash 3.2 ends a joined slice whose last word
  # is empty with a stray byte).
  text="" i="${COMP_WORDS[*]+${#COMP_WORDS[@]}}"
  _complete_TABTREE_BASE_bash_number "${COMP_CWORD-}" 0 0 "${i:-0}"
  for ((i = 0; i <= number; i++)); do
    text+="${COMP_WORDS[i]-} "
  done
  text="${text% }"
}
# The words of text as the user sees them: quotes and backslashes removed,
# redirections and their targets left out (bash's own COMP_WORDS are split
# at ":" and "=" as well). Leaves the completed words in typed, the last
# in word, and for it the quote left open (quote, opened at the length of
# word then), where readline breaks it last (broken, -1 where it does not)
# and whether it is a redirection's target (target).
# Takes text, legacy, COMP_WORDBREAKS; sets typed, word, quote, opened,
# broken, target.
_complete_TABTREE_BASE_bash_words() {
  local c rest started=0 i=0 n="${#text}" breaks="${COMP_WORDBREAKS-}"
  word=""
  # Bytes that mean nothing here but themselves are taken a run at a time:
  # a long word costs about as many steps as it holds special bytes. Not
  # bytes of two-byte characters (their second may look special), nor
  # where the word breaks hold such bytes.
  local plain="A-Za-z0-9_./+,"
  if [ "$legacy" -eq 0 ]; then plain+=$'\x80-\xff'; fi
  plain+="-"
  case "$breaks" in
    *[$plain]*) plain="" ;;
  esac
  # The line is read through a window of it: an expansion of the whole
  # line at every step would cost its length each time.
  local window="${text:0:320}" at=0
  while ((i < n)); do
    if ((i - at >= 256)); then
      at="$i" window="${text:i:320}"
    fi
    c="${window:i-at:32}"
    if [ -n "$plain" ]; then
      # shellcheck disable=SC2295 # a pattern
      rest="${c%%[!$plain]*}"
      if [ -n "$rest" ]; then
        word+="$rest"
        i=$((i + ${#rest}))
        if [ -z "$quote" ]; then started=1; fi
        continue
      fi
    fi
    c="${c:0:1}"
    i=$((i + 1))
    # A byte that may begin a character of two takes its second along.
    if [ "$legacy" -eq 1 ]; then
      case "$c" in
        [$'\x80'-$'\xff'])
          case "${window:i-at:1}" in
            [$'\x40'-$'\xff']) c+="${window:i-at:1}" && i=$((i + 1)) ;;
          esac
          ;;
      esac
    fi
    if [ -n "$quote" ]; then
      _complete_TABTREE_BASE_bash_quoted
    else
      _complete_TABTREE_BASE_bash_unquoted
    fi
  done
  typed+=("$word")
}
# The byte c of the line read by words, inside the quote it left open:
# closes it, or goes into the word as bash reads it there. Moves the words'
# place (i) past what it takes along.
# Takes c, quote, i, n, window, at; sets word, quote, i.
_complete_TABTREE_BASE_bash_quoted() {
  if [ "$c" = "${quote#\$}" ]; then
    quote=""
    return 0
  fi
  if [ "$c" = "\\" ] && [ "$i" -lt "$n" ]; then
    case "$quote" in
      "\$'") _complete_TABTREE_BASE_bash_escape ;;
      '"')
        case "${window:i-at:1}" in
          '"' | "\\" | '$' | '`') c="${window:i-at:1}" && i=$((i + 1)) ;;
        esac
        ;;
    esac
  fi
  word+="$c"
}
# The byte c of the line read by words, outside quotes: ends a word, opens
# a quote, escapes the next byte, or begins a redirection. Moves the words'
# place (i) past what it takes along.
# Takes c, i, window, at, started, target; sets typed, word, quote, opened,
# broken, started, target, i.
_complete_TABTREE_BASE_bash_unquoted() {
  case "$c" in
    ' ' | $'\t' | $'\n')
      if [ "$started" -eq 1 ]; then
        if [ "$target" -eq 1 ]; then target=0; else typed+=("$word"); fi
      fi
      word="" started=0 broken=-1
      ;;
    "'" | '"')
      quote="$c" started=1 opened="${#word}"
      ;;
    '$')
      # $'...' and $"...": the quote opens after the $.
      case "${window:i-at:1}" in
        "'" | '"')
          quote="${window:i-at:1}" started=1 opened="${#word}"
          if [ "$quote" = "'" ]; then quote="\$'"; fi
          i=$((i + 1))
          ;;
        *)
          # readline replaces a "$" of the word breaks along with what
          # follows it.
          word+="$c" started=1
          case "$breaks" in
            *"$c"*) broken=$((${#word} - 1)) ;;
          esac
          ;;
      esac
      ;;
    "\\")
      started=1
      if [ "$i" -lt "$n" ]; then
        word+="${window:i-at:1}"
        i=$((i + 1))
      fi
      ;;
    '<' | '>') _complete_TABTREE_BASE_bash_redirection ;;
    *)
      word+="$c" started=1
      case "$breaks" in
        # "@" as "$" above.
        *"$c"*) if [ "$c" = "@" ]; then broken=$((${#word} - 1)); else broken="${#word}"; fi ;;
      esac
      ;;
  esac
}
# A redirection in the line read by words: what stands before it (but a
# descriptor number) is a word of its own; the operator's target, here or
# as the next word, is none of the command's.
# Takes c, i, window, at, word; sets typed, word, target, i.
_complete_TABTREE_BASE_bash_redirection() {
  case "$word" in
    *[!0-9]*)
      if [ "$word" != "&" ] && [ "$target" -eq 0 ]; then
        typed+=("$word")
      fi
      ;;
  esac
  while [ "$i" -lt "$n" ] && [ "$((i - at))" -lt 320 ]; do
    case "${window:i-at:1}" in
      '<' | '>' | '&' | '|') i=$((i + 1)) ;;
      *) break ;;
    esac
  done
  word="" started=0 target=1 broken=-1
}
# The escape after a backslash inside $'...' in the line read by words, as
# bash reads it: in c the byte it stands for (\u, \U and \c are left as
# typed). Moves the words' place (i) past it.
# Takes i, window, at; sets c, i.
_complete_TABTREE_BASE_bash_escape() {
  c="${window:i-at:1}"
  i=$((i + 1))
  case "$c" in
    a) c=$'\a' ;;
    b) c=$'\b' ;;
    e | E) c=$'\e' ;;
    f) c=$'\f' ;;
    n) c=$'\n' ;;
    r) c=$'\r' ;;
    t) c=$'\t' ;;
    v) c=$'\v' ;;
    [0-7])
      case "${window:i-at:2}" in
        [0-7][0-7]) c+="${window:i-at:2}" && i=$((i + 2)) ;;
        [0-7]*) c+="${window:i-at:1}" && i=$((i + 1)) ;;
      esac
      builtin printf -v c '%b' "\\0$c"
      ;;
    x)
      case "${window:i-at:2}" in
        [0-9A-Fa-f][0-9A-Fa-f]) builtin printf -v c %b "\\x${window:i-at:2}" && i=$((i + 2)) ;;
        [0-9A-Fa-f]*) builtin printf -v c %b "\\x${window:i-at:1}" && i=$((i + 1)) ;;
        *) c="\\x" ;;
      esac
      ;;
    "\\" | "'" | '"' | '?') ;;
    *) c="\\$c" ;;
  esac
}
