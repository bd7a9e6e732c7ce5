# The bash adapter: the listing laid out as a table.

# The listing of names, in shown: one candidate a line (one line as wide as
# the screen makes readline put one in a row), the names in a column and
# beside them their descriptions from raw, each cut at the screen's edge.
# bash cannot measure what a character takes on the screen: a byte counts a
# column, in UTF-8 a continuation byte none and the first byte of a CJK or
# emoji character two (near enough).
# Takes names, raw, full, COLUMNS, utf8; sets shown.
_complete_TABTREE_BASE_bash_table() {
  local widths=() most=0 columns name rest pad c i n number
  # A width set by hand may be any text: padding to 2^31 columns kills bash.
  _complete_TABTREE_BASE_bash_number "${COLUMNS-}" 80 1 1000
  columns="$number"
  for name in ${names[@]+"${names[@]}"}; do
    n="${#name}"
    if [ "$utf8" -eq 1 ]; then
      c="${name//[$'\x80'-$'\xbf']/}" && n="${#c}"
      c="${name//[$'\xe3'-$'\xe9'$'\xeb'-$'\xed']/}" && n=$((n + ${#name} - ${#c}))
      c="${name//$'\xf0'[$'\x9f'-$'\xbf']/}" && n=$((n + (${#name} - ${#c}) / 2))
    fi
    widths+=("$n")
    if [ "$n" -gt "$most" ]; then most="$n"; fi
  done
  n=$((columns - 1 - most - 2))
  for ((i = 0; i < ${#names[@]}; i++)); do
    # The description: what follows the name and ": " (bash cuts a
    # shortest match from the front a byte at a time, each costing the
    # length before it).
    rest="${raw[i]:${#full[i]}+2}" pad=""
    if [ "$n" -lt 1 ]; then rest=""; fi
    if [ -n "$rest" ]; then
      builtin printf -v pad '%*s' $((most - widths[i] + 2)) ''
      _complete_TABTREE_BASE_bash_cut
    fi
    shown+=("${names[i]}$pad$rest")
  done
  if [ "${#shown[@]}" -gt 0 ] && [ "${#shown[0]}" -lt $((columns - 1)) ]; then
    builtin printf -v pad '%*s' $((columns - 1 - ${#shown[0]})) ''
    shown[0]+="$pad"
  fi
}
# The table's description rest cut to n bytes where it is longer (as many
# bytes as there are columns left, never more), not inside a character of
# UTF-8, and not in the two-byte locales, whose characters a byte cannot be
# told in.
# Takes rest, n, utf8, legacy; sets rest.
_complete_TABTREE_BASE_bash_cut() {
  local tail head bytes
  if [ "${#rest}" -le "$n" ] || [ "$legacy" -eq 1 ]; then return 0; fi
  rest="${rest:0:n}"
  if [ "$utf8" -eq 1 ]; then
    # Not part of a character: the bytes that follow the last first byte,
    # and how many it needs.
    tail="${rest##*[!$'\x80'-$'\xbf']}" head="${rest%"$tail"}"
    case "${head: -1}" in
      [$'\xf0'-$'\xf7']) bytes=3 ;;
      [$'\xe0'-$'\xef']) bytes=2 ;;
      [$'\xc0'-$'\xdf']) bytes=1 ;;
      *) bytes=0 ;;
    esac
    if [ "${#tail}" -lt "$bytes" ]; then rest="${head%?}"; fi
  fi
}
