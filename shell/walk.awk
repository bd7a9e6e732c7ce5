# The walk of the tree for bash: the typed words move a place in the tree;
# printed are the heading, then the place's children that fit the word under
# the cursor, a line each, as "name: description". Its rules and what it
# hands back are written in the generator (generator.sh), which the zsh walk
# (zsh_walk.sh) follows too.
#
#   awk -v base=NAME -f walk.awk
#
# Input: a line with the count n of completed words; those n words and the
# word under the cursor, a line each; then the entries, "path: description"
# a line (lines without ": " are none). Paths begin with base.
#
# The build writes this program into the script a line at a time (zsh reads
# that text too, also under csh_junkie_quotes): comments stand on lines of
# their own, and no line holds a single quote. Only what mawk, gawk,
# original-awk and BusyBox awk agree on: BusyBox finds no empty string in
# index(), so prefixes are compared with substr().
#
# Node i is entry i, node 0 the base. The children of a node are found one
# after another, each past the subtree of the one before: a node's subtree
# follows it, every line under the node's path.

# The path of node i (remembered: each is asked for many times).
function path(i) {
  if (!(i in paths))
    paths[i] = substr(entry[i], 1, index(entry[i], ": ") - 1)
  return paths[i]
}

# Whether s begins with prefix, for any awk and without lint warnings.
function begins(s, prefix) {
  return prefix == "" || (length(prefix) <= length(s) && substr(s, 1, length(prefix)) == prefix)
}

# The child of node p after its child i (the first where i is p), 0 past
# the last.
function after(p, i,    under) {
  if (i == p) {
    i++
  } else {
    under = path(i) "/"
    do
      i++
    while (i <= entries && index(entry[i], under) == 1)
  }
  return i <= entries && index(entry[i], path(p) "/") == 1 ? i : 0
}

# Whether node i has children.
function haskids(i) {
  return i < entries && index(entry[i + 1], path(i) "/") == 1
}

# The first child of p named w, or rather the first such with children of
# its own if one has (then kids is 1); 0 where none is named so.
function child(p, w,    i, found, from) {
  kids = 0
  found = 0
  from = length(path(p)) + 2
  for (i = after(p, p); i; i = after(p, i)) {
    if (substr(path(i), from) == w) {
      if (!found)
        found = i
      if (haskids(i)) {
        kids = 1
        return i
      }
    }
  }
  return found
}

# What a completed word does to the place (at), to the owner of a flag
# whose value comes next (owner, -1 where none), to whether the place's
# words are done (args: a word that ends its branch or an argument has
# been typed) or a flag may take the next word as its value (pending), and
# to the flags used (used, by name, and by the name before a "=").
function step(w,    flag, c) {
  if (owner >= 0) {
    at = owner
    owner = -1
    return
  }
  flag = (length(w) > 1 && index(w, "-") == 1)
  if (flag) {
    used[w] = 1
    if (index(w, "=") > 1)
      used[substr(w, 1, index(w, "=") - 1)] = 1
  }
  c = child(at, w)
  if (kids && flag) {
    owner = at
    at = c
    pending = 0
  } else if (kids && !args) {
    at = c
    pending = 0
  } else if (flag) {
    pending = (index(w, "=") == 0)
  } else {
    # A known word that ends its branch, or a word not after a flag that
    # may take it as its value.
    if (c || !pending)
      args = 1
    pending = 0
  }
}

# The kind of value a placeholder name stands for (<file>, <dir>...,
# <Message>: the word inside, in any case, a plural s allowed); "" for a
# name that is no placeholder.
function kindof(name,    w) {
  if (name !~ /^<.*>(\.\.\.)?$/)
    return ""
  w = tolower(name)
  sub(/\.\.\.$/, "", w)
  w = substr(w, 2, length(w) - 2)
  if (!(w in kinds) && w ~ /s$/)
    w = substr(w, 1, length(w) - 1)
  return (w in kinds) ? kinds[w] : "files"
}

# Keeps the children of node p that begin with word (as lead, then the
# name) in out, counting the flags among them, and among all the place's
# children (lead empty) those not flags with children of their own
# (branches). A placeholder is no word: the first one that the place
# takes gives its kind to hold.
function offer(p, lead, word,    from, i, line, name, isflag, kind) {
  from = length(path(p)) + 2
  for (i = after(p, p); i; i = after(p, i)) {
    line = lead substr(entry[i], from)
    name = substr(line, 1, index(line, ": ") - 1)
    kind = kindof(substr(name, length(lead) + 1))
    if (kind != "") {
      if (hold == "" && (index(lead, "-") == 1 || owner >= 0 || !args))
        hold = kind
      continue
    }
    if (lead == "" && index(name, "-") != 1 && haskids(i))
      branches++
    if (!begins(name, word))
      continue
    # A name ending in "=" that is typed whole is done: its values follow.
    if (name == word && word ~ /=$/)
      continue
    isflag = (index(name, "-") == 1)
    # A flag on the line already, unless it takes a value: once is enough.
    if (isflag && lead == "" && owner < 0 && (name in used) && name !~ /=$/ && !haskids(i))
      continue
    if (isflag || owner >= 0 || !args) {
      out[++count] = line
      flags += isflag
    }
  }
}

BEGIN {
  paths[0] = base
  n = entries = count = flags = branches = 0
  at = args = pending = 0
  owner = -1
  hold = ""
  # The words of placeholders that name something the shell can list;
  # every other word is a file.
  kindwords("dirs", "dir directory directories folder")
  kindwords("hosts", "host hostname")
  kindwords("users", "user username")
  kindwords("groups", "group")
  kindwords("commands", "command cmd program")
  kindwords("text", "message msg text string name title comment description label word")
  kindwords("text", "number num n count int integer size seconds timeout duration port")
  kindwords("text", "id key value pattern regex query url email version tag date time format")
}

# Files the words w (blank-separated) under the kind k.
function kindwords(k, w,    all, i, m) {
  m = split(w, all, " ")
  for (i = 1; i <= m; i++)
    kinds[all[i]] = k
}

NR == 1 {
  n = $0 + 0
  next
}

NR <= n + 2 {
  typed[NR - 1] = $0
  next
}

index($0, ": ") {
  entry[++entries] = $0
}

END {
  complete()
}

# The description of node i, or else its name under node p.
function described(i, p,    text) {
  text = substr(entry[i], index(entry[i], ": ") + 2)
  return text != "" ? text : substr(path(i), length(path(p)) + 2)
}

# Walks the completed words, then prints the heading and what fits the
# word under the cursor.
function complete(    j, word, k, c, i, dash, heading) {
  for (j = 1; j <= n; j++) {
    if (typed[j] == "--")
      return
    step(typed[j])
  }
  word = typed[n + 1]
  offer(at, "", word)
  # After "--flag=" the values of that flag as well, after the "=", or
  # else those of a name that holds the "=" (a flag "flag=", "-x=", "x=").
  k = index(word, "=")
  if (owner < 0 && k > 1) {
    kids = 0
    if (k > 2 && index(word, "-") == 1)
      c = child(at, substr(word, 1, k - 1))
    if (!kids)
      c = child(at, substr(word, 1, k))
    if (kids) {
      hold = ""
      offer(c, substr(word, 1, k), word)
    }
  }
  if (owner >= 0) {
    heading = "values\t" described(at, owner)
  } else if (k > 1 && kids) {
    heading = "values\t" described(c, at)
  } else {
    heading = (at && !branches ? "arguments" : "commands") "\t" path(at)
    gsub("/", " ", heading)
  }
  if (hold != "")
    sub(/\t/, " " hold "\t", heading)
  print heading
  # Flags once "-" is typed, where anything else comes; where only flags
  # would come and no "-" is typed: nothing.
  dash = (index(word, "-") == 1)
  if (dash || flags < count)
    for (i = 1; i <= count; i++)
      if (dash || index(out[i], "-") != 1)
        print out[i]
}
