# The bash adapter: the words quoted for where they go in the line, and
# the byte-level helpers of that quoting (replacements that cost no more
# than a pass).

# Inserted text goes in quoted for where it stands: a name such as $(cmd)
# stays one word, and a quote the user opened stays open. Quotes each word
# of bare that needs it into trimmed, as inside the quote the user opened,
# or in single quotes of our own for non-ASCII words in the two-byte
# locales (in $'...', with such bytes as \xHH: no byte of ours then joins
# the one before it).
# Takes bare, quote, legacy, histchars; sets trimmed.
_complete_TABTREE_BASE_bash_insert() {
  # The user's history character (interactive bash expands it on Enter,
  # inside double quotes too) is written outside any quotes, escaped.
  local history="${histchars-!}" i c r all="${bare[*]-}" context
  history="${history:0:1}"
  case "$all" in
    *[!A-Za-z0-9_./:=@%+,$'\n'-]* | *"${history:-/}"*) ;;
    *) all="" ;;
  esac
  for ((i = 0; i < ${#bare[@]} && ${#all}; i++)); do
    word="${bare[i]}"
    case "$word" in
      *[!A-Za-z0-9_./:=@%+,-]* | *"${history:-/}"*) ;;
      *) continue ;;
    esac
    context="$quote"
    if [ "$legacy" -eq 1 ] && [ "$quote" != "'" ] && [ "$quote" != "\$'" ]; then
      case "$word" in *[$'\x80'-$'\xff']*) context="'" ;; esac
    fi
    _complete_TABTREE_BASE_bash_quote
    if [ "$context" != "$quote" ]; then
      word="'$word'"
      if [ "$quote" = '"' ]; then word="\"$word\""; fi
    fi
    trimmed[i]="$word"
  done
  # bash lets a reply that begins with the quote the user opened take that
  # quote's place, and closes no quote after one that ends with it.
  if [ -n "$quote" ] && [ "${#trimmed[@]}" -gt 0 ]; then
    c="${quote#?}"
    c="${c:-$quote}"
    r="$c$c"
    IFS=$' \t\n'
    if [ "${#trimmed[@]}" -eq 1 ]; then
      # (An empty word alone, as bash 4.2 would drop it: see the walk.)
      word="${trimmed[0]/#"$c"/$r}"
      trimmed=("${word/%"$c"/$r}")
    else
      trimmed=("${trimmed[@]/#"$c"/$r}")
      trimmed=("${trimmed[@]/%"$c"/$r}")
    fi
    IFS=$'\n'
  fi
}
# The caller's word quoted for context (a quote, or none), by the insert
# step. Each rule is a substitution over the whole word (a long name costs
# a pass a byte that needs it, not a step a byte). Each replacement is
# quoted, in an assignment not itself in quotes: in double quotes bash 3.2
# and 4.2 keep the replacement's quotes, and an unquoted one bash 5.2 reads
# "&" and "\" in.
# Takes word, quote; sets word.
_complete_TABTREE_BASE_bash_quote() {
  local c r specials
  case "$context" in
    "'")
      c="'" r="'\\''" && _complete_TABTREE_BASE_bash_replace
      ;;
    "\$'")
      # A quote as \x27: bash 3.2's history expansion reads $'...' as
      # '...', so that a \' would end it there and expose what follows.
      c="\\" r="\\\\" && _complete_TABTREE_BASE_bash_replace
      c="'" r="\\x27" && _complete_TABTREE_BASE_bash_replace
      if [ "$legacy" -eq 1 ]; then
        _complete_TABTREE_BASE_bash_specials $'\x20'-$'\x7e'
      else
        _complete_TABTREE_BASE_bash_specials $'!\x01'-$'\x1f'$'\x7f'
      fi
      # The history character as well, for a quote the user escaped
      # (unless our escapes are made of it or have taken care of it).
      case "$history" in
        [A-Za-z0-9\\\']) ;;
        *) case "$word" in *"${history:-/}"*) specials+="$history" ;; esac ;;
      esac
      while [ -n "$specials" ]; do
        c="${specials:0:1}"
        builtin printf -v r '%d' "'$c"
        builtin printf -v r '\\x%02x' "$((r & 255))"
        _complete_TABTREE_BASE_bash_replace
        specials="${specials//"$c"/}"
      done
      ;;
    '"')
      for c in "\\" '"' '$' '`'; do
        r="\\$c" && _complete_TABTREE_BASE_bash_replace
      done
      for c in "$history" '!'; do
        r="\"\\$c\"" && _complete_TABTREE_BASE_bash_replace
        if [ "$history" = '!' ]; then break; fi
      done
      ;;
    *) _complete_TABTREE_BASE_bash_backslash ;;
  esac
}
# The caller's word quoted outside quotes, by the quote step: a backslash
# before each byte that needs one, control bytes in single quotes.
# Takes word; sets word.
_complete_TABTREE_BASE_bash_backslash() {
  local c r specials
  _complete_TABTREE_BASE_bash_specials "A-Za-z0-9_./:=@%+,"$'\x80'-$'\xff'-
  case "$word" in
    *"${history:-/}"*) specials+="$history" ;;
  esac
  # Backslashes and quotes first: the others bring their own.
  for c in "\\" "'"; do
    case "$specials" in
      *"$c"*)
        r="\\$c" && _complete_TABTREE_BASE_bash_replace
        specials="${specials//"$c"/}"
        ;;
    esac
  done
  while [ -n "$specials" ]; do
    c="${specials:0:1}"
    case "$c" in
      [$'\x01'-$'\x1f'] | $'\x7f') r="'$c'" ;;
      *) r="\\$c" ;;
    esac
    _complete_TABTREE_BASE_bash_replace
    specials="${specials//"$c"/}"
  done
}
# The caller's word with each byte $c in it replaced by $r. Cut at each $c,
# never substituted: the compatibility levels read a replacement's quotes
# and backslashes each their own way (bash 5.2 at 4.2 or below drops a
# backslash of it). Before bash 5 an expansion costs the word's length for
# each match (bash 3.2: minutes on a name of 100 KB): a long word is cut
# by read instead.
# Takes word, c, r; sets word.
_complete_TABTREE_BASE_bash_replace() {
  local piece out=""
  if [ "${#word}" -lt 512 ]; then
    while :; do
      case "$word" in
        *"$c"*) ;;
        *) break ;;
      esac
      out+="${word%%"$c"*}$r"
      word="${word#*"$c"}"
    done
    word="$out$word"
    return 0
  fi
  while IFS= builtin read -r -d "$c" piece; do out+="$piece$r"; done <<<"$word"
  # The here-string's own line end: the last byte read, or a last $c.
  if [ "$c" = $'\n' ]; then word="${out%"$r"}"; else word="$out${piece%$'\n'}"; fi
}
# In specials, the bytes of the caller's word that the bracket expression
# [$1] does not match (each at least once). As above, a long word is asked
# byte by byte whether it holds it.
# Takes word, $1; sets specials.
_complete_TABTREE_BASE_bash_specials() {
  if [ "${#word}" -lt 512 ]; then
    # shellcheck disable=SC2295 # a pattern
    specials="${word//[$1]/}"
    return 0
  fi
  local i octal byte
  specials=""
  for ((i = 1; i < 256; i++)); do
    builtin printf -v octal '%03o' "$i"
    builtin printf -v byte '%b' "\\$octal"
    case "$byte" in
      [$1]) ;;
      *) case "$word" in *"$byte"*) specials+="$byte" ;; esac ;;
    esac
  done
}
