# Writes an awk program into the script template in place of its marker line,
# as shell assignments of one line each (zsh reads the text too, under
# csh_junkie_quotes as well, where a quoted string may not span lines):
#   cmake -DTEMPLATE=... -DAWK=... -DMARKER=... -DOUTPUT=... -P awk_in_template.cmake
# The marker line's indentation is the assignments'; they build the variable
# program. The program's comment and empty lines are left out.
file(READ "${TEMPLATE}" template)
file(READ "${AWK}" awk)

string(REGEX REPLACE "\n[ \t]*#[^\n]*" "" awk "\n${awk}")
string(REGEX REPLACE "[ \t]+\n" "\n" awk "${awk}\n")
string(REGEX REPLACE "\n\n+" "\n" awk "${awk}")
string(STRIP "${awk}" awk)
if(awk MATCHES "'")
  message(FATAL_ERROR "${AWK}: a single quote outside a comment line; the program goes in single quotes")
endif()
if(awk MATCHES "#")
  message(FATAL_ERROR "${AWK}: a comment must stand on a line of its own")
endif()

string(REGEX MATCH "\n([ \t]*)${MARKER}\n" marker_line "${template}")
if(NOT marker_line)
  message(FATAL_ERROR "${TEMPLATE}: no line holding ${MARKER} alone")
endif()
set(indent "${CMAKE_MATCH_1}")
string(REPLACE "\n" "'\n${indent}program+=$'\\n''" lines "${awk}")
string(REPLACE "${marker_line}" "\n${indent}program='${lines}'\n" template "${template}")
file(WRITE "${OUTPUT}.tmp" "${template}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
