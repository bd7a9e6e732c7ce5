"""What the completion of tests/fixtures/faults.json offers, line by line."""

TOP = [
    ("build", "Build it"),
    ("buildall", "Build every target"),
    ("io", "Input/output tools"),
    ("read", "Read a file/dir"),
    ("quote", "Runs nothing: $(touch canary-1) `touch canary-2` \"double\" 'single' "
              "back\\slash ${HOME:-x} ; & | < > !!"),
    ("café", "Non-ASCII: naïve – 中文 ✓"),
    ("time", "Colons: at 12:30: lunch"),
    ("-e", "A word echo could take for its option"),
    ("dup", "First of two"),
    ("dup", "Second of two"),
    ("--help", "Show help"),
]


def lines(pairs):
    return ["%s: %s" % p for p in pairs]


# (words, index of the word under the cursor, COMP_TYPE,
#  bash COMPREPLY, zsh words handed to compadd)
CASES = [
    (["tool", ""], 1, 9, lines(TOP), [w for w, _ in TOP]),
    (["tool", "b"], 1, 9, ["build: Build it", "buildall: Build every target"],
     ["build", "buildall"]),
    # Only the children of a completed word, not those of a longer sibling.
    (["tool", "build", ""], 2, 9, ["--verbose: Talk more", "all: Everything"],
     ["--verbose", "all"]),
    (["tool", "buildall", ""], 2, 9, ["--force"], ["--force"]),
    # A "/" in a description makes no candidate.
    (["tool", "io", ""], 2, 9, [], []),
    (["tool", "read", ""], 2, 9, [], []),
    # One match: the bare word, once.
    (["tool", "i"], 1, 9, ["io"], ["io"]),
    (["tool", "--h"], 1, 9, ["--help"], ["--help"]),
    (["tool", "ti"], 1, 9, ["time"], ["time"]),
    (["tool", "caf"], 1, 9, ["café"], ["café"]),
    # Two nodes of one name are one word to insert.
    (["tool", "d"], 1, 9, ["dup"], ["dup", "dup"]),
    # However the command was typed; words after the cursor do not count.
    (["./tool", "b"], 1, 9, ["build: Build it", "buildall: Build every target"],
     ["build", "buildall"]),
    (["/opt/bin/tool", "build", "a"], 2, 9, ["all"], ["all"]),
    (["tool", "b", "x", "y"], 1, 9, ["build: Build it", "buildall: Build every target"],
     ["build", "buildall"]),
    (["tool", "build", "", "io"], 2, 9, ["--verbose: Talk more", "all: Everything"],
     ["--verbose", "all"]),
    # Typed words are taken literally: no globbing, no echo options.
    (["tool", "*", ""], 2, 9, [], []),
    (["tool", "b*"], 1, 9, [], []),
    (["tool", "-e", ""], 2, 9, ["inner"], ["inner"]),
    # A name that is shell code goes in quoted.
    (["tool", "quote", ""], 2, 9, ["\\$\\(touch\\ canary-3\\)"], ["$(touch canary-3)"]),
    (["tool", "nothing"], 1, 9, [], []),
    (["tool", "build", "all", ""], 3, 9, [], []),
    # menu-complete and insert-completions insert the words themselves.
    (["tool", "b"], 1, 37, ["build", "buildall"], ["build", "buildall"]),
    (["tool", "b"], 1, 42, ["build", "buildall"], ["build", "buildall"]),
    (["tool", "b"], 1, 63, ["build: Build it", "buildall: Build every target"],
     ["build", "buildall"]),
]
