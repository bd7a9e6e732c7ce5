# The bash adapter: the candidates for the typed words, the generator's
# lines and the names the shell lists for a value the user types.

# The generator's lines for the typed words, none empty, in raw (but its
# heading, whose kinds of listing and of value go into listing and hold);
# their names in full, and without what stands before the replaced part
# in bare and trimmed (to be quoted); the first name in first, and in same
# whether every name is it.
# Takes typed, before; sets raw, listing, hold, full, bare, trimmed, first,
# same.
_complete_TABTREE_BASE_bash_candidates() {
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
# Takes hold, listing, raw, word, before; sets raw, full, bare.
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
