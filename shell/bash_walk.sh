# bash's walk of the tree: one awk over the typed words and the entries.
# The build writes walk.awk in place of the TABTREE_WALK line.

# bash's walk: one awk over the generator's words up to idx and every
# entry, its lines on standard output. Fed from a group command, the
# here-string is written by this shell; a here-string of the awk command
# itself would be expanded after the fork, in a copy of this large shell,
# at twice the cost. Without awk, nothing: the shell's own file names.
_generate_TABTREE_BASE_bash_walk() {
  builtin command -v awk >/dev/null 2>&1 || return 0
  local IFS=$'\n' input="$((idx - 2))" i program
  # A word at a time: a slice of the array is one joined word in bash 3.2
  # under this IFS, and no word at all in 4.2 where it holds one empty one.
  for ((i = 1; i < idx; i++)); do
    input+=$'\n'"${words[i]}"
  done
  # shellcheck disable=SC2016 # an awk program
  {
    TABTREE_WALK
  }
  {
    # From the adapter, awk is all that is left to run in its subshell: it
    # takes the subshell's place rather than start from a copy of it.
    if [ -n "${generator_in_own_subshell-}" ]; then
      exec awk -v base="TABTREE_BASE" "$program"
    fi
    builtin command awk -v base="TABTREE_BASE" "$program"
  } <<<"$input"$'\n'"${array[*]-}"
}
