"""Both walks of the tree on one table of cases: bash's, shell/walk.awk,
run on its own by each awk the script may meet, and zsh's, shell/zsh_walk.sh,
run in zsh: typed words in, the heading and the lines offered out. The reply
tables test them again through the script."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "shell"))
import shells  # noqa: E402

SHELL_SIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell")
WALK = os.path.join(SHELL_SIDE, "walk.awk")
ZSH_WALK = os.path.join(SHELL_SIDE, "zsh_walk.sh")
AWKS = [["mawk"], ["gawk"], ["original-awk"], ["busybox", "awk"]]

# A node's subtree follows it. "a/b" is one name holding "/"; two nodes are
# named dup, the second with a child; a line without ": " is no entry.
TREE = """tool/build: Build it
tool/build/--level: Level
tool/build/--level/debug: Debug
tool/build/--level/info: Info
tool/build/junk
tool/build/--verbose: Talk more
tool/build/fast: Fast
tool/a/b: Slash name
tool/dup: First
tool/dup: Second
tool/dup/x: Under the second
tool/deploy: Deploy
tool/deploy/--log-level=: How much
tool/deploy/--log-level=/debug: Debug
tool/deploy/--out=: Where to
tool/deploy/-target=: Target
tool/deploy/-target=/web: Web tier
tool/deploy/env=: A variable
tool/deploy/env=/dev: Development
tool/deploy/now: At once
tool/copy: Copy
tool/copy/<src>: Source
tool/copy/--to: Where
tool/copy/--to/<DIRS>...: A folder
tool/commit: Record
tool/commit/-m: The message
tool/commit/-m/<message>: What changed
tool/commit/--author=: Who
tool/commit/--author=/<user>: 
tool/commit/all: Everything
tool/ssh: Log in
tool/ssh/<host>...: 
tool/ssh/<z: q>: A name cut at ": " is no placeholder
tool/ssh/--mode: How
tool/ssh/--mode/fast: Fast
tool/ssh/--mode/<Seconds>: 
tool/--help: Show help"""

# Flags once "-" is typed, where anything else comes.
BUILD = ["fast: Fast"]
BUILD_FLAGS = ["--level: Level", "--verbose: Talk more"]



# The heading both walks hand back: the place's words where a word offered
# leads deeper (or at the top), its words alone where none does, a flag's
# description over its values; none after a bare --.
def C(words):
    return "commands\t" + words


def A(words):
    return "arguments\t" + words


def V(description):
    return "values\t" + description


# (completed words, the word under the cursor, the heading, the lines offered)
CASES = [
    ([], "", C("tool"), ["build: Build it", "a/b: Slash name", "dup: First", "dup: Second",
                         "deploy: Deploy", "copy: Copy", "commit: Record", "ssh: Log in"]),
    ([], "-", C("tool"), ["--help: Show help"]),
    ([], "b", C("tool"), ["build: Build it"]),
    ([], "a/", C("tool"), ["a/b: Slash name"]),
    (["build"], "", A("tool build"), BUILD),
    (["build"], "-", A("tool build"), BUILD_FLAGS),
    (["build"], "--l", A("tool build"), ["--level: Level"]),
    # A flag's children are its values: the next word is one, then its owner
    # goes on.
    (["build", "--level"], "", V("Level"), ["debug: Debug", "info: Info"]),
    (["build", "--level", "debug"], "", A("tool build"), BUILD),
    (["build", "--level=debug"], "", A("tool build"), BUILD),
    (["build"], "--level=", V("Level"), ["--level=debug: Debug", "--level=info: Info"]),
    (["build"], "--level=i", V("Level"), ["--level=info: Info"]),
    # A name that holds its "=": its values after it; typed whole, it is done.
    (["deploy"], "", C("tool deploy"), ["env=: A variable", "now: At once"]),
    (["deploy"], "-", C("tool deploy"),
     ["--log-level=: How much", "--out=: Where to", "-target=: Target"]),
    (["deploy"], "--log-level=", V("How much"), ["--log-level=debug: Debug"]),
    (["deploy"], "--log-level=d", V("How much"), ["--log-level=debug: Debug"]),
    (["deploy"], "-target=", V("Target"), ["-target=web: Web tier"]),
    (["deploy"], "env", C("tool deploy"), ["env=: A variable"]),
    (["deploy"], "env=", V("A variable"), ["env=dev: Development"]),
    (["deploy"], "--out=", C("tool deploy"), []),
    # A word after a flag without values may be its value; the next unknown
    # one is an argument: only flags from then on, and those once "-" is typed.
    (["build", "--verbose", "file"], "", A("tool build"), BUILD),
    # One that holds its value after "=" takes no other: the word after it
    # is an argument.
    (["build", "--verbose=yes", "file"], "", A("tool build"), []),
    (["build", "file"], "", A("tool build"), []),
    (["build", "file"], "-", A("tool build"), BUILD_FLAGS),
    (["build", "file", "--level"], "", V("Level"), ["debug: Debug", "info: Info"]),
    # A known word that ends its branch: its place's flags, no siblings.
    (["build", "fast"], "", A("tool build"), []),
    (["build", "fast"], "-", A("tool build"), BUILD_FLAGS),
    (["build", "--verbose", "fast"], "", A("tool build"), []),
    # A flag on the line once is not offered again, unless it takes a value.
    (["build", "--verbose"], "-", A("tool build"), ["--level: Level"]),
    (["build", "--verbose=yes"], "--v", A("tool build"), []),
    (["build", "--level", "info"], "--l", A("tool build"), ["--level: Level"]),
    (["build", "--level=info"], "--level=", V("Level"),
     ["--level=debug: Debug", "--level=info: Info"]),
    (["deploy", "--out=x"], "--o", C("tool deploy"), ["--out=: Where to"]),
    (["build", "--"], "", "", []),
    (["build", "--", "fast"], "", "", []),
    # Of two nodes of one name, the one with children is gone into.
    (["dup"], "", A("tool dup"), ["x: Under the second"]),
    (["nothing"], "", C("tool"), []),
    # A placeholder is a value the user types: never a line, its kind (from
    # the word inside, in any case, a plural s or a "..." allowed; a file
    # for any other word) in the heading, after the listing's kind.
    (["copy"], "", "arguments files\ttool copy", []),
    (["copy"], "-", "arguments files\ttool copy", ["--to: Where"]),
    (["copy"], "<", "arguments files\ttool copy", []),
    (["copy", "--to"], "", "values dirs\tWhere", []),
    (["copy", "--to", "out"], "", "arguments files\ttool copy", []),
    (["copy", "a.txt"], "", A("tool copy"), []),
    (["commit", "-m"], "", "values text\tThe message", []),
    (["commit", "-m", "hello"], "", A("tool commit"), ["all: Everything"]),
    (["commit"], "--author=", "values users\tWho", []),
    (["ssh"], "", "arguments hosts\ttool ssh", ["<z: q>: A name cut at \": \" is no placeholder"]),
    (["ssh", "--mode"], "", "values text\tHow", ["fast: Fast"]),
]


def walk(awk, completed, word):
    text = "\n".join([str(len(completed))] + completed + [word, TREE]) + "\n"
    return subprocess.run(awk + ["-v", "base=tool", "-f", WALK], input=text,
                          capture_output=True, text=True)


# Lines after the tree's: the zsh walk cuts the array to a place it goes
# into where the place stands far into the array; after these none does.
# The last two are a top-level name holding "/" and its child, nothing of
# the place "ssh"'s.
FILLER = (["tool/~filler%d: Filler" % i for i in range(400)]
          + ["tool/ssh/~late: Late", "tool/ssh/~late/deeper: Deeper"])
FILLER_CASES = [(["ssh", "~late"], "", "arguments\ttool ssh", [])]


def zsh_walks(cases, after=()):
    """The heading and lines of zsh's walk for each case, in one zsh: the
    walk's own file sourced, the tree (then the lines after) as the
    generator's array. (The program writes no line without ": ".)"""
    with open(ZSH_WALK) as f:
        functions = f.read().replace("TABTREE_BASE", "tool")
    # The walk cuts the array, as the generator's own local array.
    lines = [line for line in TREE.splitlines() if ": " in line] + list(after)
    program = ["zmodload zsh/zutil", functions, "typeset -a words reply",
               "walk() { local array=(%s); _generate_tool_zsh_walk; }"
               % " ".join(quote(line) for line in lines)]
    for completed, word, _, _ in cases:
        typed = ["tool"] + completed + [word]
        program.append("words=(%s); idx=%d; walk;"
                       " print -rn -- \"$REPLY\"$'\\n'${(pj:\\n:)reply}$'\\x1e'"
                       % (" ".join(quote(w) for w in typed), len(typed)))
    result = subprocess.run([shells.binary("zsh"), "-f"], input="\n".join(program) + "\n",
                            capture_output=True, text=True)
    return result, result.stdout.split("\x1e")[:-1]


def quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


class Walk(unittest.TestCase):
    def test_cases_in_every_awk(self):
        for awk in AWKS:
            if not shutil.which(awk[0]):
                self.fail("%s is missing" % awk[0])
            for completed, word, heading, expected in CASES:
                with self.subTest(awk=awk[0], typed=completed + [word]):
                    result = walk(awk, completed, word)
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    lines = result.stdout.splitlines()
                    self.assertEqual((lines[:1], lines[1:]), ([heading] if heading else [], expected))

    def test_cases_in_zsh(self):
        # zsh matches the rest of the word under the cursor itself (its
        # matchers): the lines stand in for that by the word's beginning.
        for after, cases in (((), CASES), (FILLER, CASES + FILLER_CASES)):
            result, replies = zsh_walks(cases, after)
            self.assertEqual(result.stderr, "")
            self.assertEqual(len(replies), len(cases), result.stdout)
            for (completed, word, heading, expected), reply in zip(cases, replies):
                with self.subTest(typed=completed + [word], lines_after=len(after)):
                    got, _, lines = reply.partition("\n")
                    lines = [line for line in lines.split("\n")
                             if line and line.startswith(word)
                             and not line.startswith(("~filler", "ssh/~late"))]
                    self.assertEqual((got, lines), (heading, expected))

    def test_zsh_top_kept_for_its_own_tree(self):
        # zsh keeps the top's children from its first Tab: a script of the
        # same command sourced again (a newer tree) must not be answered
        # from the old one's, nor one command from another's whose name
        # keeps its top in the same variable ("a.b" and "a-b").
        with open(ZSH_WALK) as f:
            text = f.read()
        program = ["zmodload zsh/zutil", "typeset -a words reply", "idx=2"]
        for base, child, tabs in (("a.b", "old", ["a.b", "a.b"]), ("a.b", "new", ["a.b"]),
                                  ("a-b", "other", ["a-b", "a.b", "a-b"])):
            program += [text.replace("TABTREE_BASE", base),
                        "walk_%s() { local array=(%s); words=(%s ''); _generate_%s_zsh_walk; }"
                        % (base, quote("%s/%s: %s" % (base, child, child)), base, base)]
            program += ["walk_%s; print -r -- ${(j:,:)reply}" % tab for tab in tabs]
        result = subprocess.run([shells.binary("zsh"), "-f"], input="\n".join(program) + "\n",
                                capture_output=True, text=True)
        self.assertEqual((result.stdout.splitlines(), result.stderr),
                         (["old: old", "old: old", "new: new",
                           "other: other", "new: new", "other: other"], ""))

    def test_gawk_lint_finds_nothing(self):
        for completed, word, _, _ in CASES:
            with self.subTest(typed=completed + [word]):
                result = walk(["gawk", "--lint"], completed, word)
                self.assertEqual(result.stderr, "")


if __name__ == "__main__":
    unittest.main()
