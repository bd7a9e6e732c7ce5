# Joins the parts of the script template into one, in the order given: each
# part without its leading comment (up to its first empty line), and an
# empty line where the list holds "|" (between the script's blocks); no
# comment line but shellcheck's directives and the version's; and the
# project's version in place of TABTREE_VERSION:
#   cmake -DPARTS="a.sh;b.sh;|;c.sh" -DVERSION=1.0 -DOUTPUT=... -P join_parts.cmake
set(joined "")
foreach(part IN LISTS PARTS)
  if(part STREQUAL "|")
    string(APPEND joined "\n")
    continue()
  endif()
  file(READ "${part}" text)
  string(FIND "${text}" "\n\n" end)
  if(end EQUAL -1 OR NOT text MATCHES "^#")
    message(FATAL_ERROR "${part}: no leading comment ended by an empty line")
  endif()
  math(EXPR end "${end} + 2")
  string(SUBSTRING "${text}" ${end} -1 text)
  string(APPEND joined "${text}")
endforeach()
# The comment lines are for readers of shell/, not for every user's shell to
# read at each start: all but shellcheck's directives (the script is linted
# as written) and the version's line.
string(REGEX REPLACE "\n([ \t]*)# (shellcheck |Written by )" "\n\\1@KEPT@\\2" joined "${joined}")
string(REGEX REPLACE "\n[ \t]*#[^\n]*" "" joined "${joined}")
string(REPLACE "@KEPT@" "# " joined "${joined}")
string(REPLACE "TABTREE_VERSION" "${VERSION}" joined "${joined}")
file(WRITE "${OUTPUT}.tmp" "${joined}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
