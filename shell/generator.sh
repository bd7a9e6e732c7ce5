# The half of tabtree that runs at Tab: the completion script's template, in
# parts that the build joins (their order: shell_parts in CMakeLists.txt),
# this one first. No comment line is written out but shellcheck's directives
# and the version's line (each part's leading comment goes up to its first
# empty line).
# TABTREE_BASE stands for the base name, TABTREE_ENTRIES for the entry lines
# (each begins with its own line end), and the build writes walk.awk in
# place of TABTREE_WALK and the project's version for TABTREE_VERSION.
# Kept to bash 3.2 (no associative arrays, mapfile, namerefs or `local -`);
# `local array=(...)` needs zsh 5.1. Under `set -u` arrays that may be empty
# are expanded as ${a[@]+"${a[@]}"}. zsh-only expansions stand in functions
# and branches that bash never runs; bash parses them without reading them.
# A helper's comment says what it takes and what it leaves: helpers share
# their caller's locals (both shells scope variables so), named there.
# Lint: shellcheck -s bash on the script tabtree writes.

_generate_TABTREE_BASE_completions() {
  # Written by tabtree TABTREE_VERSION.
  # Bytes as bytes, here and in awk: the entries are matched as bytes, and
  # both shells read them faster so.
  local -x LC_ALL=C
  local idx="$1"
  shift
  local words=("$@")
  local array=(TABTREE_ENTRIES
  )
  # The index as digits, read in base 10: both shells' arithmetic would
  # run what a subscript in other text holds.
  case "$idx" in
    '' | *[!0123456789]* | ??????????*) return 0 ;;
  esac
  idx=$((10#$idx))
  if [ -n "${BASH_VERSINFO:-}" ]; then
    idx=$((idx + 1))
  fi
  # The command word itself is the shell's to complete.
  if [ "$idx" -lt 2 ]; then
    return 0
  fi
  # The walk, in zsh in the shell and for bash in awk (both below), by one
  # set of rules. The typed words keep the place in the tree, whatever path
  # the command was typed by. A word naming a child that has children moves
  # there; a flag's children are its values, so the word after it is one and
  # then the flag's owner goes on. Any other flag leaves the place as it is,
  # and so does an unknown word straight after such a flag (its value). Any
  # other word ends the branch (a child without children, or an unknown
  # word, an argument): from then on only the place's flags are offered. A
  # flag on the line is not offered again unless it takes a value (it has
  # children, or its name ends in "="). A bare -- leaves nothing to offer.
  # Offered: the place's children ("word: description" lines) that begin
  # with the word under the cursor, and after "--flag=" the flag's as
  # "--flag=child", or else after a name ending in "=" (a flag "flag=",
  # "-x=", "x=") that node's as "name=child"; such a name typed whole is
  # done, and is not offered again. Flags once that word begins with "-";
  # where it does not and only flags would come, nothing does: the user
  # means a file. In zsh the word's own beginning is zsh's to match (the
  # user's matchers), and flags come before a "-" too where the user sets
  # the prefix-needed style false.
  # A placeholder, a name "<word>" or "<word>..." (usage lines' way of
  # writing a value the user types), is never offered: it moves the walk
  # as any child does (a flag with one takes the next word as its value),
  # and the first one the place would offer gives the place its kind of
  # value, from the word inside (any case, a plural "s" allowed): "dirs"
  # (dir, directory, folder), "hosts" (host, hostname), "users" (user,
  # username), "groups" (group), "commands" (command, cmd, program),
  # "text" (message, name, number, id, value, url, version, date and the
  # like: nothing on the machine) and "files" for any other word.
  # Both walks hand back the same: a heading, "values", a tab and the
  # flag's description (or the flag), or "commands" (at the top, or where
  # a word offered has words of its own) or else "arguments", a tab and the
  # place's words, with the kind of value after the first word where the
  # place has one ("values dirs", "arguments files"); and the lines
  # offered. (The test table of both walks is tests/walk_test.py.)
  # Paths alone cannot tell a name holding "/" from a deeper node; the order
  # can: a node's subtree follows it, every line under the node's path. So
  # a node's children are found one after another, each past the subtree of
  # the one before; a line that could be either is a deeper node's.
  if [ -n "${ZSH_VERSION:-}" ]; then
    _generate_TABTREE_BASE_zsh_walk
    return 0
  fi
  _generate_TABTREE_BASE_bash_walk
}
# bash in POSIX mode (set -o posix, bash run as sh) refuses a function name
# holding "-", "." or "+", and has said so once for the generator: the rest
# of the script would only say it again for each function.
if ! builtin type _generate_TABTREE_BASE_completions >/dev/null 2>&1; then
  return 2
fi
# The kind of the user's locale, for both adapters. Takes nothing; sets
# utf8 (1 in UTF-8) and legacy (1 where a character's second byte may be an
# ASCII one: Big5, GBK, GB18030, Shift-JIS, ...; a backslash or quote beside
# it could join it). Told by how many characters the three bytes of a UTF-8
# character make: one in UTF-8, three where every byte is one, two in those
# locales.
_complete_TABTREE_BASE_locale() {
  local probe=$'\xe4\xb8\xad'
  utf8=0 legacy=0
  case "${#probe}" in
    1) utf8=1 ;;
    3) ;;
    *) legacy=1 ;;
  esac
}
