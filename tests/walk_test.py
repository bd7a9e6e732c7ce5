"""bash's walk of the tree, shell/walk.awk, run on its own by each awk the
script may meet: typed words in, the lines offered out. The reply tables
test it again through the script, beside zsh's walk."""

import os
import shutil
import subprocess
import unittest

WALK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "shell", "walk.awk")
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
tool/--help: Show help"""

# Flags once "-" is typed, where anything else comes.
BUILD = ["fast: Fast"]
BUILD_FLAGS = ["--level: Level", "--verbose: Talk more"]

# (completed words, the word under the cursor, the lines offered)
CASES = [
    ([], "", ["build: Build it", "a/b: Slash name", "dup: First", "dup: Second",
              "deploy: Deploy"]),
    ([], "-", ["--help: Show help"]),
    ([], "b", ["build: Build it"]),
    ([], "a/", ["a/b: Slash name"]),
    (["build"], "", BUILD),
    (["build"], "-", BUILD_FLAGS),
    (["build"], "--l", ["--level: Level"]),
    # A flag's children are its values: the next word is one, then its owner
    # goes on.
    (["build", "--level"], "", ["debug: Debug", "info: Info"]),
    (["build", "--level", "debug"], "", BUILD),
    (["build", "--level=debug"], "", BUILD),
    (["build"], "--level=", ["--level=debug: Debug", "--level=info: Info"]),
    (["build"], "--level=i", ["--level=info: Info"]),
    # A name that holds its "=": its values after it; typed whole, it is done.
    (["deploy"], "", ["env=: A variable", "now: At once"]),
    (["deploy"], "-", ["--log-level=: How much", "--out=: Where to", "-target=: Target"]),
    (["deploy"], "--log-level=", ["--log-level=debug: Debug"]),
    (["deploy"], "--log-level=d", ["--log-level=debug: Debug"]),
    (["deploy"], "-target=", ["-target=web: Web tier"]),
    (["deploy"], "env", ["env=: A variable"]),
    (["deploy"], "env=", ["env=dev: Development"]),
    (["deploy"], "--out=", []),
    # A word after a flag without values may be its value; the next unknown
    # one is an argument: only flags from then on, and those once "-" is typed.
    (["build", "--verbose", "file"], "", BUILD),
    (["build", "file"], "", []),
    (["build", "file"], "-", BUILD_FLAGS),
    (["build", "file", "--level"], "", ["debug: Debug", "info: Info"]),
    # A known word that ends its branch: its place's flags, no siblings.
    (["build", "fast"], "", []),
    (["build", "fast"], "-", BUILD_FLAGS),
    (["build", "--verbose", "fast"], "", []),
    # A flag on the line once is not offered again, unless it takes a value.
    (["build", "--verbose"], "-", ["--level: Level"]),
    (["build", "--verbose=yes"], "--v", []),
    (["build", "--level", "info"], "--l", ["--level: Level"]),
    (["build", "--level=info"], "--level=", ["--level=debug: Debug", "--level=info: Info"]),
    (["deploy", "--out=x"], "--o", ["--out=: Where to"]),
    (["build", "--"], "", []),
    (["build", "--", "fast"], "", []),
    # Of two nodes of one name, the one with children is gone into.
    (["dup"], "", ["x: Under the second"]),
    (["nothing"], "", []),
]


def walk(awk, completed, word):
    text = "\n".join([str(len(completed))] + completed + [word, TREE]) + "\n"
    return subprocess.run(awk + ["-v", "base=tool", "-f", WALK], input=text,
                          capture_output=True, text=True)


class Walk(unittest.TestCase):
    def test_cases_in_every_awk(self):
        for awk in AWKS:
            if not shutil.which(awk[0]):
                self.fail("%s is missing" % awk[0])
            for completed, word, expected in CASES:
                with self.subTest(awk=awk[0], typed=completed + [word]):
                    result = walk(awk, completed, word)
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    self.assertEqual(result.stdout.splitlines(), expected)

    def test_gawk_lint_finds_nothing(self):
        for completed, word, _ in CASES:
            with self.subTest(typed=completed + [word]):
                result = walk(["gawk", "--lint"], completed, word)
                self.assertEqual(result.stderr, "")


if __name__ == "__main__":
    unittest.main()
