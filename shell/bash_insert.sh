# The bash adapter: the generator's lines for the typed words, and the
# words quoted for where they go in the line.

# The generator's lines for the typed words, none empty, in raw (but its
# heading, whose kinds of listing and of value go into listing and hold);
# their names in full, and without what stands before the replaced part
# in bare and trimmed (to be quoted); the first name in first, and in same
# whether every name is it.
_complete_TABTREE_BASE_bash_walk() {
  local i
  IFS=$'\n' builtin read -r -d '' -a raw <<<"$(
    # shellcheck disable=SC2034 # read by the generator
    generator_in_own_subshell=1
    _generate_TABTREE_BASE_completions "$((${#typed[@]} - 1))" "${typed[@]}"
  )" || :
  # The heading's first field: the kind of listing, and the kind of value
  # the place takes (hold) where it takes one.
  i="${raw[0]-}"
  i="${i%%$'\t'*}"
  listing="${i%% *}"
  case "$i" in *" "*) hold="${i#* }" ;; esac
  if [ "${#raw[@]}" -gt 1 ]; then
    # (bash 3.2 joins the words of such an expansion under an IFS
    # without a blank.) The walk's first line is its heading, which bash
    # does not show.
    IFS=$' \t\n'
    raw=("${raw[@]:1}")
    if [ "${#raw[@]}" -eq 1 ]; then
      # (bash 4.2 to 5.1 turn an array's one element that an expansion
      # leaves empty into none: a lone line's name may be empty, or all
      # before.)
      full=("${raw[0]%%": "*}")
      bare=("${full[0]#"$before"}")
    else
      full=("${raw[@]%%": "*}")
      bare=("${full[@]#"$before"}")
    fi
    IFS=$'\n'
  else
    raw=()
  fi
  _complete_TABTREE_BASE_bash_values
  trimmed=(${bare[@]+"${bare[@]}"})
  first="${full[0]-}"
  for ((i = 1; i < ${#full[@]}; i++)); do
    if [ "${full[i]}" != "$first" ]; then
      same=0
      break
    fi
  done
}
# Values the user types, where the place takes one (hold) and no word
# fits it, or as a flag's value beside its words: the names the shell
# lists for its kind (hosts, users, groups, commands; files and folders
# only beside words, a folder's with its "/"), added to the walk's raw,
# full and bare. Files and folders alone, and nothing for text, are left
# to the reply's end (the pick step).
_complete_TABTREE_BASE_bash_values() {
  local lead="" action=() found=() name
  if [ -z "$hold" ] || { [ "$listing" != values ] && [ "${#raw[@]}" -gt 0 ]; }; then
    return 0
  fi
  case "$hold:${#raw[@]}" in
    text:* | files:0 | dirs:0) return 0 ;;
  esac
  # After "--flag=" the names go in after the "=".
  if [ "$listing" = values ]; then
    case "$word" in ?*=*) lead="${word%%=*}=" ;; esac
  fi
  name="${word#"$lead"}"
  # (No case inside the $( ): bash 3.2 misreads its patterns' ")" there.)
  case "$hold" in
    hosts) action=(-A hostname) ;;
    users) action=(-u) ;;
    groups) action=(-g) ;;
    commands) action=(-c) ;;
    dirs) action=(-d) ;;
    *) action=(-f) ;;
  esac
  IFS=$'\n' builtin read -r -d '' -a found <<<"$(builtin compgen "${action[@]}" -- "$name")" || :
  for name in ${found[@]+"${found[@]}"}; do
    case "$hold" in
      files | dirs) if [ -d "$name" ]; then name+=/; fi ;;
    esac
    name="$lead$name"
    raw+=("$name: ") full+=("$name") bare+=("${name#"$before"}")
  done
}
# Inserted text goes in quoted for where it stands: a name such as $(cmd)
# stays one word, and a quote the user opened stays open. Quotes each word
# of bare that needs it into trimmed, as inside the quote the user opened,
# or in single quotes of our own for non-ASCII words in the two-byte
# locales (in $'...', with such bytes as \xHH: no byte of ours then joins
# the one before it).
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
