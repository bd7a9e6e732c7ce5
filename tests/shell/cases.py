"""What the completion offers, line by line, for tests/fixtures/faults.json
(command tool), tests/fixtures/tasks.json (command rake),
tests/fixtures/places.json (command kube) and tests/fixtures/prompt.json
(command odd)."""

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
TOP_WORDS = [w for w, _ in TOP]
# zsh offers a name once, with the first description.
TOP_ONCE = list(dict.fromkeys(TOP_WORDS))


def plain(words):
    """The words offered before a "-" is typed: flags come once it is."""
    return [w for w in words if not w.partition(": ")[0].startswith("-")]

RAKE_TOP = ["db:migrate", "db:rollback", "db:seed", "test", "test:units", "lint", "lint:fix",
            "build", "gen", "Deploy", "io", "a/b", "x", "--verbose"]
BUILD = ["--release", "--output", "--color=always", "--color=never",
         "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_BUILD_TYPE=Debug", "all", "docs"]
# A node a with a child b, then a sibling named a/b: that entry reads as a
# second child b of a. A sibling named x/y before x reads as itself.
KUBE_TOP = ["get", "apply", "run", "install", "a", "x/y", "x", "--context", "--help"]
GET = ["--output", "-o", "--watch", "pods", "services"]
APPLY = ["--filename", "--dry-run", "-f"]
RUN = ["--env=", "--log-level=", "--platform", "nginx", "redis", "-target=", "-chdir="]
PLATFORMS = ["linux/amd64", "linux/arm64", "windows/amd64"]
INSTALL = ["packages", "@acme/utils", "packages/api", "web-app"]
ODD_TOP = ["rel notes", "rel&more", "rel(2024)", "log", "apply", "plan"]
REL = [("rel\\ notes", "A blank in a name"), ("rel\\&more", "An ampersand in a name"),
       ("rel\\(2024\\)", "Parentheses in a name")]
PLAN = ["-var-file=", "-var=", "-input=", "-lock"]


def lines(pairs):
    return ["%s: %s" % p for p in pairs]


# (command line, with | where the cursor stands if not at the end; COMP_TYPE
#  or None;
#  bash COMPREPLY; zsh words handed to compadd, which matches the word under
#  the cursor itself, or None where zsh gives us no such line)
CASES = [
    # A Tab inserts what the words have in common; the second lists them
    # with their descriptions.
    ("tool ", 9, plain(TOP_WORDS), plain(TOP_ONCE)),
    ("tool ", 63, plain(lines(TOP)), plain(TOP_ONCE)),
    ("tool b", 9, ["build", "buildall"], plain(TOP_ONCE)),
    ("tool b", 63, ["build: Build it", "buildall: Build every target"], plain(TOP_ONCE)),
    # Only the children of a completed word, not those of a longer sibling.
    ("tool build ", 63, ["all"], ["all"]),
    ("tool build -", 63, ["--verbose"], ["--verbose", "all"]),
    # A "/" in a description makes no candidate: a word without children
    # ends its branch, and the shell's own completion follows.
    ("tool io ", 9, [], []),
    ("tool read ", 9, [], []),
    # One match: the bare word, once.
    ("tool i", 9, ["io"], plain(TOP_ONCE)),
    ("tool --h", 63, ["--help"], TOP_ONCE),
    ("tool ti", 9, ["time"], plain(TOP_ONCE)),
    ("tool caf", 9, ["café"], plain(TOP_ONCE)),
    # Two nodes of one name are one word to insert.
    ("tool d", 63, ["dup"], plain(TOP_ONCE)),
    # However the command was typed; words after the cursor do not count,
    # nor does the rest of the word under it.
    ("./tool b", 9, ["build", "buildall"], plain(TOP_ONCE)),
    ("/opt/bin/tool build a", 9, ["all"], ["all"]),
    ("tool b| x y", 9, ["build", "buildall"], plain(TOP_ONCE)),
    ("tool build | io", 9, ["all"], ["all"]),
    ("tool bu|ildXX", 9, ["build", "buildall"], plain(TOP_ONCE)),
    # Typed words are taken literally: no globbing, no echo options.
    ("tool * ", 9, [], []),
    ("tool b*", 9, [], plain(TOP_ONCE)),
    # A flag with children in the tree: its values.
    ("tool -e ", 9, ["inner"], ["inner"]),
    # A name that is shell code goes in quoted.
    ("tool quote ", 9, ["\\$\\(touch\\ canary-3\\)"], ["$(touch canary-3)"]),
    ("tool nothing", 9, [], plain(TOP_ONCE)),
    # An empty name alone, as in zsh (bash 4.2 failed on it under set -u,
    # 4.4 to 5.1 offered nothing; zsh's reply here cannot show it).
    ("tool time ", 9, [""], None),
    ("tool build all ", 9, [], []),
    # menu-complete and insert-completions insert the words themselves.
    ("tool b", 37, ["build", "buildall"], plain(TOP_ONCE)),
    ("tool b", 42, ["build", "buildall"], plain(TOP_ONCE)),
    # bash splits words at ":" and "=" and replaces only what follows.
    ("rake db:m", 9, ["migrate"], plain(RAKE_TOP)),
    ("rake db:", 9, ["migrate", "rollback", "seed"], plain(RAKE_TOP)),
    ("rake db:", 63, ["migrate: Run migrations", "rollback: Undo the last migration",
                      "seed: Load seed data"], plain(RAKE_TOP)),
    ("rake db:", 33, ["migrate: Run migrations", "rollback: Undo the last migration",
                      "seed: Load seed data"], plain(RAKE_TOP)),
    ("rake test:", 9, ["units"], plain(RAKE_TOP)),
    ("rake build --color=", 9, ["always", "never"], ["always", "never"]),
    ("rake build -DCMAKE_BUILD_TYPE=R", 9, ["Release"], ["Release", "Debug"]),
    # What is inserted never runs past what the words have in common.
    ("rake lint", 9, ["lint", "lint:fix"], plain(RAKE_TOP)),
    # Under show-all-if-ambiguous the same table: its padding keeps what
    # the lines have in common within the words.
    ("rake lint", 33, ["lint: Check style", "lint:fix: Fix style"], plain(RAKE_TOP)),
    ("rake lint", 63, ["lint: Check style", "lint:fix: Fix style"], plain(RAKE_TOP)),
    # bash 3.2 does not say which Tab it is (None: no COMP_TYPE): asked once
    # for a line, the words to insert (the table comes when asked again).
    ("tool b", None, ["build", "buildall"], plain(TOP_ONCE)),
    ("tool build", None, ["build", "buildall"], plain(TOP_ONCE)),
    ("tool d", None, ["dup"], plain(TOP_ONCE)),
    ("rake db:", None, ["migrate", "rollback", "seed"], plain(RAKE_TOP)),
    # Flags before and between the words.
    ("rake --verbose b", 9, ["build"], plain(RAKE_TOP)),
    ("rake -y i", 9, ["io"], plain(RAKE_TOP)),
    ("rake --level=3 build --release ", 9, plain(BUILD), plain(BUILD)),
    ("rake build --output ", 9, ["json", "text"], ["json", "text"]),
    ("rake build --output json ", 9, plain(BUILD), plain(BUILD)),
    ("rake -- ", 9, [], []),
    ("rake zz b", 9, [], []),
    # Quotes and backslashes: matched as the shell reads them, inserted so
    # that the line stays valid.
    ("rake 'db:m", 9, ["db:migrate"], plain(RAKE_TOP)),
    ("rake \"db:m", 9, ["db:migrate"], plain(RAKE_TOP)),
    ("rake db\\:m", 9, ["db:migrate"], plain(RAKE_TOP)),
    ("rake gen Ninja\\ ", 9, ["Ninja\\ Multi-Config"], None),
    ("rake gen 'Ninja", 9, ["Ninja Multi-Config"], None),
    ("rake gen \"it", 9, ["it's"], None),
    ("rake gen 'it", 9, ["it'\\''s"], None),
    ("rake gen it", 9, ["it\\'s"], None),
    ("rake 'gen' 'U", 9, ["Unix Makefiles"],
     ["Ninja Multi-Config", "Unix Makefiles", "it's", "a`b"]),
    # Inside double quotes \` is a backquote.
    ("rake gen \"a\\`", 9, ["a\\`b"], None),
    # A quote opened with nothing after it: the words' common beginning is
    # empty (which bash 4.2 once dropped under set -u, losing the line).
    ("rake '", 9, plain(RAKE_TOP), plain(RAKE_TOP)),
    ("rake \"", 9, plain(RAKE_TOP), plain(RAKE_TOP)),
    ("rake $'", 9, plain(RAKE_TOP), None),
    ("rake $\"", 9, plain(RAKE_TOP), None),
    # $'...' and $"..." as bash reads them (printf %q writes the first).
    ("tool $'caf\\303\\251'", 9, ["café"], None),
    ("tool $'\\x62u", 9, ["build", "buildall"], None),
    ("tool $\"b", 9, ["build", "buildall"], None),
    ("tool $'it\\'s' b", 9, [], None),
    # Redirections are no words of the command; their targets are files.
    ("rake >log b", 9, ["build"], None),
    ("rake build 2>/dev/null --r", 9, ["--release"], None),
    ("rake build >", 9, [], None),
    # A name holding ": " is offered cut there; one holding "/" whole.
    ("rake x", 9, ["x"], plain(RAKE_TOP)),
    ("rake a", 9, ["a/b"], plain(RAKE_TOP)),
    # A word that ends its branch keeps the place for its flags (once "-"
    # is typed), not for its siblings; flags the tree does not know and
    # their values keep it whole.
    ("rake db:migrate db:se", 9, [], []),
    ("rake lint test ", 9, [], []),
    ("kube get pods -o ", 9, ["json", "yaml", "wide"], ["json", "yaml", "wide"]),
    ("kube get pods ", 9, [], []),
    ("kube get pods -", 9, ["--output", "-o", "--watch"], ["--output", "-o", "--watch"]),
    ("kube --context prod get ", 9, plain(GET), plain(GET)),
    ("kube --context=prod get ", 9, plain(GET), plain(GET)),
    ("kube -n prod get ", 9, plain(GET), plain(GET)),
    ("kube get --watch pods --o", 9, ["--output"], ["--output", "-o"]),
    # A flag on the line is not offered again, unless it takes a value.
    ("kube get --watch --", 9, ["--output"], ["--output", "-o", "pods", "services"]),
    ("kube get --watch=true --w", 9, [], ["--output", "-o", "pods", "services"]),
    ("kube get -o json -", 9, ["--output", "-o", "--watch"], GET),
    ("kube run --env=A --en", 9, ["--env="], RUN),
    ("kube run -e FOO=1 ngi", 9, ["nginx"], plain(RUN)),
    ("kube run --platform linux/arm64 ngi", 9, ["nginx"], plain(RUN)),
    ("kube get -- ", 9, [], []),
    # A word the tree does not know, not after a flag, is an argument: from
    # there on only flags, and only once "-" is typed.
    ("kube notes.txt ", 9, [], []),
    ("kube notes.txt --h", 9, ["--help"], ["--context", "--help"]),
    ("kube notes.txt get ", 9, [], []),
    ("kube get pods.yaml -o ", 9, ["json", "yaml", "wide"], ["json", "yaml", "wide"]),
    # No "-" the user has not typed: where only flags would come, files.
    ("kube apply ", 9, [], []),
    ("tool buildall ", 9, [], []),
    ("kube apply -f ", 9, [], []),
    ("kube apply -", 9, APPLY, APPLY),
    ("kube apply -f x.yaml --d", 9, ["--dry-run"], ["--filename", "--dry-run"]),
    # --flag= and part of a value: the flag's values, after the "=".
    ("kube get --output=", 9, ["json", "yaml", "wide"], ["json", "yaml", "wide"]),
    ("kube get --output=y", 9, ["yaml"], ["json", "yaml", "wide"]),
    ("kube get -o=w", 9, ["wide"], ["json", "yaml", "wide"]),
    ("kube get --watch=", 9, [], []),
    ("kube run --platform=linux/", 9, ["linux/amd64", "linux/arm64"], PLATFORMS),
    ("kube run --en", 9, ["--env="], RUN),
    # A name that holds its "=": its values after it, in one word; typed
    # whole, it is done (no blank candidate), and where it has no values
    # the shell's own completion follows.
    ("kube run --log", 9, ["--log-level="], RUN),
    ("kube run --log-level=", 9, ["debug", "info"], ["debug", "info"]),
    ("kube run --log-level=d", 9, ["debug"], ["debug", "info"]),
    ("kube run -target=", 63, ["web: The web tier", "db: The database"], ["web", "db"]),
    ("kube run -chdir=", 9, [], []),
    ("kube run --env=", 9, [], []),
    # Flags once "-" is typed, where sub-commands or values come too.
    ("kube run ", 9, ["nginx", "redis"], ["nginx", "redis"]),
    ("kube run -", 9, ["--env=", "--log-level=", "--platform", "-target=", "-chdir="], RUN),
    # Names holding "/", whole.
    ("kube run --platform ", 9, PLATFORMS, PLATFORMS),
    ("kube install ", 9, INSTALL, INSTALL),
    # An "@" among bash's word breaks is replaced along with what follows.
    ("kube install @", 9, ["@acme/utils"], INSTALL),
    ("kube install packages/api ", 9, [], []),
    # A node's subtree ends where another sibling begins: packages/api is
    # no child of packages.
    ("kube install packages ", 9, [], []),
    ("kube install p", 9, ["packages", "packages/api"], INSTALL),
    ("kube ", 9, plain(KUBE_TOP), plain(KUBE_TOP)),
    ("kube a ", 9, ["b"], ["b"]),
    ("kube a b ", 9, ["deep"], ["deep"]),
    ("kube x ", 9, ["y"], ["y"]),
    ("kube x/y ", 9, [], []),
    # What a Tab inserts never ends inside a quoting sequence (the "\" of
    # "\&"): one more reply, the common beginning, keeps it out.
    ("odd rel", 9, [w for w, _ in REL] + ["rel"], plain(ODD_TOP)),
    ("odd rel", 33, lines(REL) + ["rel"], plain(ODD_TOP)),
    ("odd rel", None, [w for w, _ in REL] + ["rel"], plain(ODD_TOP)),
    ("odd rel", 37, [w for w, _ in REL], plain(ODD_TOP)),
    # A name ending in ":" keeps it, with or without a description.
    ("odd log --only ", 9, ["one:"], ["one:"]),
    ("odd log --pretty ", 9, ["format:", "oneline", "tformat:"], ["format:", "oneline", "tformat:"]),
    ("odd plan -", 9, PLAN, PLAN),
]
