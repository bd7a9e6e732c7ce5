"""The completion functions called directly, case by case: bash through
COMP_WORDS/COMP_CWORD and COMPREPLY, zsh through words/CURRENT with compadd
stood in for. Both under nounset, after sourcing the script twice, in a folder
holding a file named build, and both must leave no variable behind."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import unittest

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import harness  # noqa: E402
import locales  # noqa: E402
from cases import CASES, GET, KUBE_TOP, RUN, TOP_ONCE, plain  # noqa: E402
import shells  # noqa: E402
from shells import only  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "fixtures")
TABTREE = None
BASH, ZSH = shells.binary("bash"), shells.binary("zsh")
SCRIPTS = [("tool.sh", "faults.json"), ("rake.sh", "tasks.json"), ("kube.sh", "places.json"),
           ("odd.sh", "prompt.json")]

CASE_END, FIELD = "\x1e", "\x1f"

# compadd, compdef and _describe exist only with the completion system,
# compadd only inside a completion widget. The stand-ins below read what
# compadd is given: opts[-d] names the array shown, opts[-a] the words.
# _describe's stand-in hands each of its sets to compadd as "name: description"
# lines and words (its own words where a second array is named), and keeps
# each group's tag and description in `described`.
COMPADD_STUB = r"""zmodload zsh/zutil; typeset -gA opts; typeset -ga described
compdef() { :; }; _default() { :; }; compset() { :; }; _description() { set -A $2 -J $1; }
called() { local IFS=' '; described+=("${${:-$*}% }"); }
_files() { called _files "$@"; return 1; }; _hosts() { called _hosts; return 1; }
_users() { called _users; return 1; }; _groups() { called _groups; return 1; }
_command_names() { called _command_names "$@"; return 1; }; _message() { called _message "$@"; }
compadd_options() { opts=(); zparseopts -A opts -E -D J: d: a: S:; }
_describe() {
  emulate -L zsh -o extendedglob
  local tag=values names words line name match mbegin mend
  local -a shown got options
  [[ $1 == -O ]] && tag=options && shift
  [[ $1 == -t ]] && tag=$2 && shift 2
  [[ $1 == -- ]] && shift
  described+=("$tag:$1")
  shift
  while (($#)); do
    [[ $1 == -- ]] && shift
    names=$1 words="" shown=() got=() options=()
    shift
    if (($#)) && [[ $1 != (|-*) ]]; then words=$1; shift; fi
    while (($#)) && [[ $1 != -- ]]; do options+=("$1"); shift; done
    for line in "${(@P)names}"; do
      name=${(M)line##([^:\\]|\\?)#}
      line=${${line#$name}#:}
      name=${name//\\(#b)(?)/$match[1]}
      shown+=("$name: $line") got+=("$name")
    done
    [[ -n $words ]] && got=("${(@P)words}")
    compadd "${options[@]}" -d shown -a got
  done
}
"""


def sh_quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


def run_shell(argv, program, cwd, env=None):
    environment = {"PATH": os.environ["PATH"], "HOME": cwd, "LANG": "C.UTF-8"}
    environment.update(env or {})
    return subprocess.run(argv, input=program, capture_output=True, text=True, cwd=cwd,
                          env=environment, errors="surrogateescape")


def zsh_words(line):
    """The words of `line` as zsh's `words` holds them: split at blanks
    outside quotes, quotes and backslashes kept."""
    words, word, quote, escaped = [], "", None, False
    for c in line:
        if escaped:
            word, escaped = word + c, False
        elif c == "\\" and quote != "'":
            word, escaped = word + c, True
        elif quote:
            word += c
            quote = None if c == quote else quote
        elif c in "'\"":
            word, quote = word + c, c
        elif c == " ":
            words.append(word)
            word = ""
        else:
            word += c
    return words + [word]


def cursor(line):
    """The line without its cursor mark, and where the cursor stands."""
    at = line.find("|")
    return (line, len(line)) if at < 0 else (line[:at] + line[at + 1:], at)


class Replies(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        # The shells work in a folder holding only a file named build: what an
        # unquoted * among the typed words would turn into.
        cls.cwd = os.path.join(cls.dir.name, "work")
        os.mkdir(cls.cwd)
        open(os.path.join(cls.cwd, "build"), "w").close()
        for name, fixture in SCRIPTS:
            with open(os.path.join(FIXTURES, fixture), "rb") as doc:
                script = subprocess.run([TABTREE], stdin=doc, capture_output=True,
                                        check=True).stdout
            with open(os.path.join(cls.dir.name, name), "wb") as f:
                f.write(script)
        cls.locales = locales.folder(os.path.join(cls.dir.name, "locales"))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def check_no_canary(self):
        self.assertEqual([f for f in os.listdir(self.cwd) if f.startswith("canary")], [])

    def split(self, stdout, count):
        cases = stdout.split(CASE_END)
        self.assertEqual(len(cases), count + 1, stdout)
        return cases

    def bash_replies(self, env=None, before_sourcing=(), quote=lambda w: w, exact=True):
        """Every case through the bash adapter under `env` (more variables)
        after `before_sourcing`; `quote` gives an expected word as this
        locale inserts it."""
        # A screen wide enough for every description.
        program = ["set -u", "COLUMNS=250"] + list(before_sourcing) + ["before=$(compgen -v | sort)"]
        program += ["source ../%s; source ../%s" % (s, s) for s, _ in SCRIPTS]
        for typed, comp_type, _, _ in CASES:
            line, point = cursor(typed)
            program.append("COMP_LINE=%s; COMP_POINT=%d; COMPREPLY=()" % (sh_quote(line), point))
            program.append("unset COMP_TYPE" if comp_type is None else "COMP_TYPE=%d" % comp_type)
            program.append("_complete_%s_bash" % line.split()[0].rsplit("/", 1)[-1])
            program.append("if ((${#COMPREPLY[@]})); then builtin printf '%s\\x1f'"
                           " \"${COMPREPLY[@]}\"; fi; builtin printf '\\x1e'")
        program.append("unset COMP_LINE COMP_POINT COMP_TYPE COMPREPLY")
        # The names not there before (no process substitution: bash's POSIX
        # mode had none before 5.1), but the one the script keeps where no
        # COMP_TYPE says which Tab it is: the line it was asked for last.
        program.append("for v in $(compgen -v); do case $v in _complete_*_bash_asked) continue ;;"
                       " esac; case $'\\n'\"$before\"$'\\nbefore\\n' in"
                       " *$'\\n'\"$v\"$'\\n'*) ;; *) echo \"$v\" ;; esac; done")
        result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n", self.cwd,
                           env)
        self.assertEqual(result.stderr, "")
        self.check_no_canary()
        if not exact:
            return
        replies = self.split(result.stdout, len(CASES))
        self.assertEqual(replies[-1], "", "variables left behind")
        for (typed, comp_type, expected, _), got in zip(CASES, replies):
            with self.subTest(typed=typed, comp_type=comp_type):
                replies = got.split(FIELD)[:-1]
                if comp_type in (33, 63, None) and len(replies) > 1:
                    replies = [table_row(r) for r in replies]
                # The listing alone shows the names as they are.
                if comp_type != 63 or len(expected) == 1:
                    expected = [quote(w) for w in expected]
                self.assertEqual(replies, expected)
        self.check_no_canary()

    @only("bash")
    def test_bash(self):
        self.bash_replies()

    @only("bash")
    def test_bash_in_posix_mode(self):
        self.bash_replies(before_sourcing=["set -o posix"])

    @only("bash")
    def test_bash_with_printf_and_read_of_the_users(self):
        # Frameworks define functions of these names: the script calls the
        # builtins.
        self.bash_replies(before_sourcing=["printf() { echo 'a printf of its own' >&2; }",
                                           "read() { echo 'a read of its own' >&2; }"])

    @only("bash")
    @harness.each("TABTREE_TEST_AWKS", ["mawk", "gawk", "original-awk", "busybox"])
    def test_bash_under_each_awk(self):
        for awk in harness.chosen(*self.test_bash_under_each_awk.each):
            with self.subTest(awk=awk):
                folder = os.path.join(self.dir.name, awk)
                os.makedirs(folder, exist_ok=True)
                link = os.path.join(folder, "awk")
                if not os.path.exists(link):
                    os.symlink(shutil.which(awk), link)
                self.bash_replies({"PATH": folder + ":" + os.environ["PATH"]})

    def test_no_space_after_a_name_ending_in_equals(self):
        # Its value follows at once: bash is told so through compopt, zsh by
        # an empty suffix; a name that does not end so keeps its space.
        # Under menu-complete, where several match, none gets a space and
        # the names that do not end so bring their own.
        bash = ["source ../kube.sh", "compopt() { echo \"compopt $1 $2\"; }"] + [
            "COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=%d; _complete_kube_bash;"
            " printf '[%%s]' \"${COMPREPLY[@]}\"; echo" % (sh_quote(line), len(line), kind)
            for line, kind in [("kube run --en", 9), ("kube run --pl", 9), ("kube run -", 9),
                               ("kube run -", 37), ("kube get -", 37)]]
        if "bash" in shells.CHOSEN:
            # (bash 3.2 has no compopt: the space goes in there.)
            told = "compopt -o nospace\n" if shells.version("bash") >= (4,) else ""
            space = " " if told else ""
            result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(bash) + "\n", self.cwd)
            self.assertEqual((result.stdout, result.stderr), (
                told + "[--env=]\n[--platform]\n"
                "[--env=][--log-level=][--platform][-target=][-chdir=]\n" + told +
                "[--env=][--log-level=][--platform%s][-target=][-chdir=]\n" % space +
                "[--output][-o][--watch]\n", ""))
        zsh = [COMPADD_STUB, "compadd() { compadd_options \"$@\"; local w; for w in"
               " \"${(@P)opts[-a]}\"; do print -rn -- \"$w${opts[-S]+(no space)} \"; done; }",
               "source ../kube.sh", "words=(kube run --en); CURRENT=3; PREFIX=--en; _complete_kube_zsh"]
        if "zsh" in shells.CHOSEN:
            result = run_shell([ZSH, "-f"], "\n".join(zsh) + "\n", self.cwd)
            self.assertEqual((result.stdout, result.stderr),
                             ("nginx redis --platform --env=(no space) --log-level=(no space)"
                              " -target=(no space) -chdir=(no space) ", ""))

    @only("bash")
    def test_bash_without_a_kind_of_tab(self):
        # No COMP_TYPE (bash 3.2): the words to insert, and the table only
        # when the same line is asked for again (the Tabs that list); never
        # the table where menu-complete is bound (a menu inserts each reply
        # whole).
        def program(*before):
            return list(before) + ["source ../tool.sh"] + [
                "COMP_LINE='tool build'; COMP_POINT=10; _complete_tool_bash;"
                " printf '%s|' \"${COMPREPLY[@]}\"; echo"] * 3
        words = ["build", "buildall"]
        table = ["build: Build it", "buildall: Build every target"]
        for before, expected in [((), [words, table, table]),
                                 (("bind() { [ \"$*\" != '-q menu-complete' ]; }",),
                                  [words, words, words])]:
            with self.subTest(before=before):
                result = run_shell([BASH, "--norc", "--noprofile"],
                                   "\n".join(program(*before)) + "\n", self.cwd)
                self.assertEqual(result.stderr, "")
                self.assertEqual([[table_row(r) for r in line.split("|")[:-1]]
                                  for line in result.stdout.splitlines()], expected)

    @only("bash")
    def test_bash_table(self):
        # One candidate a line (the first as wide as the screen but one, so
        # that readline lists one a row), names in a column counted in
        # columns (a CJK character two), descriptions cut at the screen's
        # edge, never inside a character; a bare name where there is none.
        script = os.path.join(self.dir.name, "kc.sh")
        with open(os.path.join(FIXTURES, "listing.json"), "rb") as doc, open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], stdin=doc, capture_output=True, check=True).stdout)
        # (the line, COLUMNS, rows the table holds)
        tables = [
            ("kc ", 30, ["get" + " " * 7 + "Display one or many", "cjk" + " " * 7 + "中文说明：显",
                         "列表" + " " * 6 + "A name in CJK", "it's" + " " * 6 + "A quote in a name",
                         "alpha"]),
            ("kc -", 40, ["--help", "--all-namespaces  If present, list the "]),
        ]
        for line, columns, expected in tables:
            program = ["source ../kc.sh", "COLUMNS=%d COMP_LINE='%s' COMP_POINT=%d COMP_TYPE=63"
                       % (columns, line, len(line)),
                       "_complete_kc_bash", "printf '%s\\n' \"${COMPREPLY[@]}\""]
            result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n",
                               self.cwd)
            rows = result.stdout.splitlines()
            self.assertEqual(result.stderr, "")
            self.assertEqual(len(rows[0].encode()), columns - 1)
            for row in expected:
                with self.subTest(line=line, row=row):
                    self.assertIn(row.rstrip(), [r.rstrip() for r in rows])

    @only("bash")
    def test_bash_table_cuts_whole_characters(self):
        # At three widths in a row one cut falls between characters of a CJK
        # description (three bytes each) and two inside one: each shows the
        # whole characters that fit in the bytes left, and no stray byte.
        script = os.path.join(self.dir.name, "kc.sh")
        with open(os.path.join(FIXTURES, "listing.json"), "rb") as doc, open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], stdin=doc, capture_output=True, check=True).stdout)
        description = "中文说明：显示资源列表".encode()
        for columns in (30, 31, 32):
            program = ["source ../kc.sh", "COLUMNS=%d COMP_LINE='kc ' COMP_POINT=3 COMP_TYPE=63"
                       % columns, "_complete_kc_bash", "printf '%s\\n' \"${COMPREPLY[@]}\""]
            result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n",
                               self.cwd)
            with self.subTest(columns=columns):
                self.assertEqual(result.stderr, "")
                row = [r for r in result.stdout.splitlines() if r.startswith("cjk ")][0]
                row = row.encode("utf-8", "surrogateescape")
                shown = re.sub(rb"^cjk +", b"", row)
                left = columns - 1 - (len(row) - len(shown))
                fits = description[:left].decode("utf-8", "ignore").encode()
                self.assertEqual(shown, fits)
                self.assertGreater(len(fits), left - 3)

    # (the line; the words a flag's listed values or the place's, and the
    #  names bash lists for the kind; what bash is told to do where nothing
    #  is offered, in bash 4 and later: nothing for files, which complete -o
    #  default gives; zsh's completers called, and their words)
    VALUES = [
        ("vals copy ", [], "", ["_files"], []),
        # Never a word, even where the user has typed its "<".
        ("vals copy '<", [], "", ["_files"], []),
        ("vals copy --to ", [], "+o default -o dirnames", ["_files -/"], []),
        ("vals copy --to=", [], "+o default -o dirnames", ["_files -/"], []),
        ("vals copy --to out ", [], "", ["_files"], []),
        ("vals commit -m ", [], "+o default", ["_message -e values What changed"], []),
        ("vals commit -m hello ", ["all", "amend"], "", [], ["all", "amend"]),
        # A description is data in a message too: a "%" is no prompt escape.
        ("vals commit --trailer ", [], "+o default",
         ["_message -e values 100%% $(touch canary-v) `touch canary-w` %%F{red}"], []),
        ("vals commit --author=ro", ["root"], "", ["_users"], []),
        ("vals copy --wait ", ["never"], "", ["_message -e values A number of seconds"],
         ["never"]),
        ("vals copy --wait x", [], "+o default", ["_message -e values A number of seconds"],
         ["never"]),
        ("vals copy --config ", ["default", "notes.txt", "sub/"], "", ["_files"], ["default"]),
        ("vals ssh my", ["myhost.example"], "", ["_hosts"], []),
        ("vals ssh zz", [], "+o default", ["_hosts"], []),
        ("vals chgrp ro", ["root"], "", ["_groups"], []),
        ("vals watch ech", ["echo"], "", ["_command_names -e"], []),
        # A place's words where one fits, the kind where none does.
        ("vals commit ", ["all", "amend"], "", [], ["all", "amend"]),
        ("vals open ", ["recent"], "", [], ["recent"]),
        ("vals open zz", [], "", ["_files"], ["recent"]),
        ("vals commit -m hello a", ["all", "amend"], "", [], ["all", "amend"]),
    ]

    def values_folder(self):
        """A folder with a file, a folder and a hosts file, for the kinds."""
        folder = os.path.join(self.dir.name, "values")
        if not os.path.isdir(folder):
            os.makedirs(os.path.join(folder, "sub"))
            open(os.path.join(folder, "notes.txt"), "w").close()
            with open(os.path.join(self.dir.name, "hosts"), "w") as f:
                f.write("127.0.0.1 myhost.example\n")
            with open(os.path.join(FIXTURES, "values.json"), "rb") as doc, \
                    open(os.path.join(self.dir.name, "vals.sh"), "wb") as f:
                f.write(subprocess.run([TABTREE], stdin=doc, capture_output=True,
                                       check=True).stdout)
        return folder

    def values_replies(self, argv, program, folder):
        """What `program` prints in `folder`, a reply for each of VALUES;
        nothing on standard error, and nothing run."""
        result = run_shell(argv, "\n".join(program) + "\n", folder)
        self.assertEqual(result.stderr, "")
        self.assertEqual([f for f in os.listdir(folder) if f.startswith("canary")], [])
        return self.split(result.stdout, len(self.VALUES))

    @only("bash")
    def test_bash_values_the_user_types(self):
        # A placeholder is never a word: its kind completes in its place,
        # listed by bash's own compgen, left to bash (files; folders alone,
        # through compopt), or nothing (text). bash 3.2 has no compopt:
        # there such a place offers files.
        folder = self.values_folder()
        told = shells.version("bash") >= (4,)
        program = ["set -u; HOSTFILE=../hosts; source ../vals.sh", "compopt() { local IFS=' '; echo \"$*\"; }"]
        for line, _, _, _, _ in self.VALUES:
            program.append("COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=9; _complete_vals_bash;"
                           " for w in ${COMPREPLY[@]+\"${COMPREPLY[@]}\"}; do printf '%%s\\x1f' \"$w\";"
                           " done; printf '\\x1e'" % (sh_quote(line), len(line)))
        replies = self.values_replies([BASH, "--norc", "--noprofile"], program, folder)
        for (line, words, compopt, _, _), got in zip(self.VALUES, replies):
            with self.subTest(line=line):
                said, _, got = got.rpartition("\n")
                self.assertEqual(sorted(got.split(FIELD)[:-1]), sorted(words))
                self.assertEqual(said, compopt if told else "")

    @only("zsh")
    def test_zsh_values_the_user_types(self):
        # zsh's own completers (the user's styles apply to them), beside a
        # flag's values or where no word was added; a message for text, and
        # never the default's files there.
        folder = self.values_folder()
        # (compadd's stand-in adds what begins with PREFIX, as zsh would.)
        program = ["setopt nounset", COMPADD_STUB, "typeset -ga offered; compadd() { compadd_options \"$@\";"
                   " offered+=(\"${(@P)opts[-a]}\"); local w; for w in \"${(@P)opts[-a]}\"; do"
                   " [[ $w == \"$PREFIX\"* ]] && return 0; done; return 1; }", "source ../vals.sh"]
        for line, _, _, _, _ in self.VALUES:
            words = zsh_words(line)
            program.append("described=() offered=(); words=(%s); CURRENT=%d; PREFIX=%s;"
                           " _complete_vals_zsh; print -rn -- \"${(pj:\\x1f:)described}\""
                           " $'\\x1d' \"${(pj:\\x1f:)offered}\" $'\\x1e'"
                           % (" ".join(sh_quote(w) for w in words), len(words),
                              sh_quote(_without_open_quote(words[-1]))))
        replies = self.values_replies([ZSH, "-f"], program, folder)
        for (line, _, _, completers, words), got in zip(self.VALUES, replies):
            with self.subTest(line=line):
                called, _, got = got.partition(" \x1d ")
                called = [c for c in called.split(FIELD) if c.startswith("_")]
                self.assertEqual(called, completers)
                self.assertEqual(sorted(w for w in got[:-1].split(FIELD) if w), sorted(words))

    @only("bash")
    def test_bash_listing_without_descriptions(self):
        # Words that have none are listed bare, which readline lays out in
        # columns; one description keeps the table.
        self.values_folder()
        program = ["source ../vals.sh"] + [
            "COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=63; _complete_vals_bash;"
            " printf '%%s\\x1f' \"${COMPREPLY[@]}\"; printf '\\x1e'" % (sh_quote(line), len(line))
            for line in ("vals net ", "vals net a", "vals commit ")]
        result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n", self.cwd)
        self.assertEqual(result.stderr, "")
        net, addr, commit = [r.split(FIELD)[:-1] for r in self.split(result.stdout, 3)[:-1]]
        self.assertEqual(net, ["addr", "addrlabel", "link", "maddr", "monitor", "neigh",
                               "netconf", "netns", "ntable", "route", "rule", "tunnel"])
        self.assertEqual(addr, ["addr", "addrlabel"])
        self.assertEqual([table_row(r) for r in commit],
                         ["all: Every change", "amend: The last commit again"])

    @only("bash")
    def test_bash_listing_taller_than_the_screen(self):
        # A table that would page (as many rows as the screen's lines but
        # one) is listed as the words alone, which readline lays out in
        # columns; one row fewer keeps the table.
        words = plain(KUBE_TOP)
        for lines, comp_type, table in [(len(words) + 1, 63, False), (len(words) + 1, 33, False),
                                        (len(words) + 2, 63, True), (len(words) + 2, 33, True)]:
            program = ["source ../kube.sh", "LINES=%d COMP_LINE='kube ' COMP_POINT=5 COMP_TYPE=%d"
                       % (lines, comp_type), "_complete_kube_bash",
                       "printf '%s\\n' \"${COMPREPLY[@]}\""]
            result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n",
                               self.cwd)
            with self.subTest(lines=lines, comp_type=comp_type):
                rows = result.stdout.splitlines()
                self.assertEqual(result.stderr, "")
                if table:
                    rows = [table_row(r).partition(": ") for r in rows]
                    self.assertTrue(all(description for _, _, description in rows), rows)
                    rows = [name for name, _, _ in rows]
                self.assertEqual(rows, words)

    @only("bash")
    def test_bash_numbers_from_outside(self):
        # LINES and COLUMNS are data, whatever they hold: decimal digits are
        # read in base 10 (010 is ten, 08 eight), anything else, 0 or nothing
        # stands for 80 columns and 24 lines, and more than 1,000 for 1,000;
        # nothing in them runs, under set -u or not. Each reply is the one
        # for the number the value stands for. (kube lists 7 words: with 8
        # lines they are listed bare, with 10 in a table.)
        values = [("x[$(touch canary-n)]", 80, 24), ("08", 8, 8), ("0999", 999, 999),
                  ("00080", 80, 80), ("010", 10, 10), ("1e3", 80, 24), ("-5", 80, 24),
                  ("abc", 80, 24), ("", 80, 24), (None, 80, 24), ("0", 80, 24),
                  ("5000", 1000, 1000)]
        for strict in ["set -u", "set +u"]:
            for variable, meaning in [("COLUMNS", 1), ("LINES", 2)]:
                settings = ["unset %s" % variable if v is None else "%s=%s" % (variable, sh_quote(v))
                            for v, *_ in values]
                settings += ["%s=%d" % (variable, m[meaning]) for m in values]
                program = [strict, "source ../kube.sh"] + [
                    "(%s; COMP_LINE='kube '; COMP_POINT=5; COMP_TYPE=63; _complete_kube_bash;"
                    " builtin printf '%%s\\x1f' \"${COMPREPLY[@]}\"); builtin printf '\\x1e'"
                    % setting for setting in settings]
                result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n",
                                   self.cwd)
                with self.subTest(strict=strict, variable=variable):
                    self.assertEqual(result.stderr, "")
                    self.check_no_canary()
                    replies = self.split(result.stdout, 2 * len(values))[:-1]
                    got, expected = replies[:len(values)], replies[len(values):]
                    for (value, *_), reply, wanted in zip(values, got, expected):
                        self.assertEqual(reply, wanted, "%s=%r" % (variable, value))

    @only("zsh")
    def test_zsh_groups(self):
        # Sub-commands, flags and a flag's values each under a heading that
        # says what they are; a flag's values under its description; words
        # that lead nowhere deeper under the place's words alone.
        program = [COMPADD_STUB, "compadd() { :; }", "source ../kube.sh"]
        for line in ["kube ", "kube -", "kube get ", "kube get --output ", "kube get --output=",
                     "kube apply -", "kube install ", "kube a "]:
            words = line.split(" ")
            program.append("described=(); words=(%s); CURRENT=%d; PREFIX=%s; _complete_kube_zsh;"
                           " print -r -- \"${(j:|:)described}\""
                           % (" ".join(sh_quote(w) for w in words), len(words), sh_quote(words[-1])))
        result = run_shell([ZSH, "-f"], "\n".join(program) + "\n", self.cwd)
        self.assertEqual((result.stdout.splitlines(), result.stderr), ([
            "commands:kube command", "commands:kube command|options:option",
            "commands:kube get",
            "values:Output format", "values:Output format", "options:option",
            "commands:kube install", "commands:kube a command"], ""))

    @only("zsh")
    def test_zsh_columns_from_outside(self):
        # zsh's own COLUMNS is a number; one a caller has made text (local
        # -h) is read as bash reads it: digits in base 10, else 80, and run
        # never. A heading under a format style is cut to one line of it.
        program = [COMPADD_STUB, "compadd() { :; }", "source ../kube.sh",
                   "zstyle ':completion:*' format '%d'",
                   "heading() { local -h COLUMNS=$1; described=(); words=(kube ''); CURRENT=2;"
                   " PREFIX=''; _complete_kube_zsh; print -r -- \"${described[1]}\"; }"]
        values = [("x[$(touch canary-z)]", "kube command"), ("08", "kube co"),
                  ("010", "kube comm"), ("00080", "kube command"), ("abc", "kube command"),
                  ("0", "kube command"), ("-5", "kube command")]
        program += ["heading %s" % sh_quote(v) for v, _ in values]
        result = run_shell([ZSH, "-f"], "\n".join(program) + "\n", self.cwd)
        self.assertEqual(result.stderr, "")
        self.check_no_canary()
        self.assertEqual(result.stdout.splitlines(), ["commands:" + h for _, h in values])

    @only("bash")
    def test_bash_variables_of_its_own(self):
        # Under localvar_inherit a local would take the caller's attributes:
        # an integer variable of the same name would evaluate a name as
        # arithmetic, running what its subscript holds.
        if not run_shell([BASH, "-c", "shopt -p localvar_inherit"], "", self.cwd).stdout:
            self.skipTest("this bash has no localvar_inherit (it came in bash 5.0)")
        names = ["x[$(touch canary-a)]", "y[`touch canary-b`]"]
        script = os.path.join(self.dir.name, "own.sh")
        document = '{"Name": "own", "Commands": [%s]}' % ", ".join(
            '{"Name": "%s"}' % n for n in names)
        with open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], input=document.encode(), capture_output=True,
                                   check=True).stdout)
        program = ["shopt -s localvar_inherit", "declare -i " + " ".join(
            "line name word rest c i n idx input program first raw trimmed full bare".split()),
            "source ../own.sh", "COMP_LINE='own '; COMP_POINT=4; COMP_TYPE=63; _complete_own_bash",
            "printf '%s\n' \"${COMPREPLY[@]}\"; shopt -p localvar_inherit"]
        result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n", self.cwd)
        self.check_no_canary()
        self.assertEqual((sorted(table_row(r) for r in result.stdout.splitlines()[:-1]),
                          result.stdout.splitlines()[-1:]),
                         (sorted(names), ["shopt -s localvar_inherit"]))

    @only("bash")
    def test_bash_long_words(self):
        # A word of 512 bytes or more is quoted another way (cut by read, a
        # byte at a time: substitutions cost its length a match before bash
        # 5): it goes in as its short unit does, repeated.
        units = ["á\\$(touch canary) ", "中`touch canary` \"q\" 'y' !h\x01\t;x"]
        document = json.dumps({"Name": "t", "Commands": [
            {"Name": "%s%d" % (kind, i), "Commands": [{"Name": unit * (40 if kind == "l" else 1)}]}
            for i, unit in enumerate(units) for kind in "sl"]})
        script = os.path.join(self.dir.name, "long.sh")
        with open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], input=document.encode(), capture_output=True,
                                   check=True).stdout)
        # (In GBK outside quotes and in "..." such a word goes in whole in
        # single quotes of its own.)
        for locale, openers in [("C.UTF-8", ["", "'", '"', "$'"]), ("C", ["", "'", '"', "$'"]),
                                ("zh_CN.GBK", ["'", "$'"])]:
            if not locales.chosen([locale]):
                continue
            program = ["source ../long.sh"]
            for opener in openers:
                for node in ["%s%d" % (kind, i) for i in range(len(units)) for kind in "sl"]:
                    line = "t %s %s" % (node, opener)
                    program.append("COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=9; _complete_t_bash;"
                                   " printf '%%s\\x1e' \"${COMPREPLY[*]}\""
                                   % (sh_quote(line), len(line)))
            with self.subTest(locale=locale):
                result = run_shell([BASH, "--norc", "--noprofile"], "\n".join(program) + "\n",
                                   self.cwd, {"LC_ALL": locale, "LOCPATH": self.locales})
                self.assertEqual(result.stderr, "")
                got = result.stdout.split(CASE_END)[:-1]
                self.assertEqual(len(got), len(openers) * 2 * len(units))
                for short, long in zip(got[0::2], got[1::2]):
                    self.assertEqual(long, short * 40)
                self.check_no_canary()

    @only("bash")
    def test_bash_without_awk(self):
        # Quietly nothing: bash then offers file names.
        program = ["source ../tool.sh"] + [
            "COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=9; _complete_tool_bash; echo ${#COMPREPLY[@]}"
            % (sh_quote(line), len(line)) for line in ["tool ", "tool b", "tool build "]]
        result = run_shell([BASH, "--norc", "--noprofile"],
                           "\n".join(program) + "\n", self.cwd, {"PATH": "/nonexistent"})
        self.assertEqual((result.stdout, result.stderr), ("0\n0\n0\n", ""))

    @only("bash")
    @locales.each(locales.EVERY)
    def test_bash_in_each_locale(self):
        # Where a character's second byte may look like ASCII, a word holding
        # such characters goes in single-quoted. In TCVN, where glibc's own
        # functions fail bash, only that nothing runs or breaks.
        for locale in locales.chosen(locales.EVERY):
            legacy = locale not in ("C", "POSIX")
            with self.subTest(locale=locale):
                self.bash_replies(
                    {"LC_ALL": locale, "LOCPATH": self.locales},
                    quote=lambda w: (_single_quoted_name(w)
                                     if legacy and not w.isascii() else w),
                    exact=locale != "vi_VN.TCVN")

    def zsh_replies(self, env=None, source="source ../%s", quote=lambda w: w, exact=True,
                    cases=CASES):
        """Every case (of `cases`) through the zsh adapter, with compadd stood
        in for; `source` says how the scripts are sourced."""
        cases = [c for c in cases if c[3] is not None]
        program = [
            "setopt nounset",
            COMPADD_STUB,
            "typeset -a before; before=(${(ko)parameters})",
            "typeset -ga got_words got_shown",
            "compadd() { compadd_options \"$@\"; got_words+=(\"${(@P)opts[-a]}\");"
            " got_shown+=(\"${(@P)opts[-d]}\"); }",
            # The cases may run under other options: the report keeps zsh's own.
            # (In C: zsh 5.1.1 misreads the separator in TCVN.)
            "report() { emulate -L zsh; local LC_ALL=C; print -rn -- \"${(pj:\\x1f:)got_words}\" $'\\x1d'"
            " \"${(pj:\\x1f:)got_shown}\" $'\\x1e'; got_words=() got_shown=(); }",
        ]
        program += [source % s for s, _ in SCRIPTS]
        for typed, _, _, _ in cases:
            line, point = cursor(typed)
            words = zsh_words(line)
            before = zsh_words(line[:point])
            program.append("words=(%s); CURRENT=%d; PREFIX=%s"
                           % (" ".join(sh_quote(w) for w in words), len(before),
                              sh_quote(_without_open_quote(before[-1]))))
            program.append("_complete_%s_zsh; report" % words[0].rsplit("/", 1)[-1])
        program.append("unset words CURRENT PREFIX got_words got_shown")
        # The names not there before, but the top of each tree, which the
        # script keeps for the next Tab.
        program.append("emulate zsh -c 'print -rn --"
                       " ${${${(ko)parameters}:|before}:#_generate_*_zsh_top(|kids)}'")
        result = run_shell([ZSH, "-f"], "\n".join(program) + "\n", self.cwd, env)
        self.assertEqual(result.stderr, "")
        self.check_no_canary()
        if not exact:
            return
        replies = self.split(result.stdout, len(cases))
        self.assertEqual(replies[-1], "", "variables left behind")
        # zsh sorts each group itself: the order handed over is not seen.
        arrange = sorted
        for (typed, _, _, expected), got in zip(cases, replies):
            with self.subTest(typed=typed):
                inserted, _, shown = got.partition(" \x1d ")
                inserted = inserted.split(FIELD) if inserted else []
                # (Each report ends in the blank before its mark.)
                shown = shown[:-1].split(FIELD) if shown[:-1] else []
                self.assertEqual(arrange(inserted), arrange([quote(w) for w in expected]))
                # Every word is shown with its own description.
                self.assertEqual(arrange([s.partition(": ")[0] for s in shown]),
                                 arrange(expected))
        self.check_no_canary()

    @only("zsh")
    def test_zsh(self):
        self.zsh_replies()

    @only("zsh")
    @locales.each(locales.EDITED)
    def test_zsh_names_of_any_bytes(self):
        # zsh takes some bytes (0x84 to 0xa2 of UTF-8) for tokens of its own
        # in a pattern: names holding each byte that UTF-8 has, first, in
        # the middle and last, each with a child, are listed as themselves
        # and lead to their child, in every locale.
        names = [n for c in dict.fromkeys(_every_utf8_byte())
                 for n in (c + "y", "x" + c + "y", "x" + c)]
        script = os.path.join(self.dir.name, "bytes.sh")
        document = json.dumps({"Name": "t", "Commands": [
            {"Name": n, "Commands": [{"Name": "kid%d" % i}]} for i, n in enumerate(names)]})
        with open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], input=document.encode(), capture_output=True,
                                   check=True).stdout)
        program = [COMPADD_STUB, "typeset -ga test_captured; compadd() { compadd_options \"$@\";"
                   " test_captured+=(\"${(@P)opts[-a]}\"); }", "source ../bytes.sh",
                   "report() { print -rn -- \"${(pj:\\x1f:)test_captured}\"$'\\x1e'; test_captured=(); }",
                   "words=(t ''); CURRENT=2; PREFIX=''; _complete_t_zsh; report"]
        program += ["words=(t %s ''); CURRENT=3; PREFIX=''; _complete_t_zsh; report" % sh_quote(n)
                    for n in names]
        expected = [sorted(names)] + [["kid%d" % i] for i in range(len(names))]
        for locale in locales.chosen(locales.EDITED):
            with self.subTest(locale=locale):
                result = run_shell([ZSH, "-f"], "\n".join(program) + "\n", self.cwd,
                                   {"LC_ALL": locale, "LOCPATH": self.locales})
                self.assertEqual(result.stderr, "")
                got = [sorted(r.split(FIELD)) if r else [] for r in
                       result.stdout.split(CASE_END)[:-1]]
                self.assertEqual(got[0], expected[0])
                self.assertEqual(got[1:], expected[1:])

    @only("zsh")
    def test_zsh_in_other_emulations(self):
        for source in ["emulate sh -c 'source ../%s'", "emulate ksh -c 'source ../%s'",
                       "setopt csh_junkie_quotes ksh_arrays sh_word_split; source ../%s"]:
            with self.subTest(source=source):
                self.zsh_replies(source=source)

    @only("zsh")
    def test_zsh_prefix_needed_false(self):
        # The user's style set false: flags before a "-" is typed too; where
        # only flags would come, still the files.
        self.zsh_replies(source="zstyle ':completion:*' prefix-needed false; source ../%s",
                         cases=[("tool ", 9, None, TOP_ONCE), ("kube run ", 9, None, RUN),
                                ("kube get ", 9, None, GET), ("kube get pods ", 9, None, []),
                                ("kube apply ", 9, None, [])])

    @only("zsh")
    @locales.each(locales.EVERY)
    def test_zsh_in_each_locale(self):
        # Where a character's second byte may look like ASCII, zsh's parser
        # reads bytes: a word holding such characters goes in with every
        # ASCII byte that is not plain escaped on its own. TCVN as in bash.
        for locale in locales.chosen(locales.EVERY):
            legacy = locale not in ("C", "POSIX")
            with self.subTest(locale=locale):
                self.zsh_replies({"LC_ALL": locale, "LOCPATH": self.locales},
                                 quote=lambda w: (_escaped_bytes(w)
                                                  if legacy and not w.isascii() else w),
                                 exact=locale != "vi_VN.TCVN")


def _every_utf8_byte():
    """A printable character for each byte 0x80 to 0xf4 that such a
    character can hold: the continuation bytes in U+00C0 to U+00FF, each
    first byte in the first letter, mark, number, punctuation or symbol
    that begins with it. (0xc0, 0xc1 and 0xf5 up never stand in UTF-8; 0xee
    and 0xf1 to 0xf4 begin only private or unassigned characters, which the
    script holds as escapes.)"""
    for b in range(0x80, 0xc0):
        yield chr(0xc0 + b - 0x80)
    for b in range(0xc2, 0xf5):
        first = {0xe0: 0x800, 0xf0: 0x10000}.get(
            b, ((b - 0xc0) << 6) if b < 0xe0 else ((b - 0xe0) << 12) if b < 0xf0
            else ((b - 0xf0) << 18))
        for cp in range(first, first + 4096):
            if unicodedata.category(chr(cp))[0] in "LMNPS" and chr(cp).encode()[0] == b:
                yield chr(cp)
                break


def table_row(row):
    """A row of bash's listing, "name  description" padded, as "name:
    description"."""
    return re.sub(r"\s{2,}", ": ", row.rstrip(), count=1)


def _without_open_quote(word):
    """The word under the cursor as zsh's PREFIX holds it: a quote the user
    opened and has not closed is not part of it."""
    for quote in "'\"":
        if word.count(quote) % 2:
            return word.replace(quote, "", 1)
    return word


def _single_quoted_name(line):
    name, sep, description = line.partition(": ")
    return "'%s'%s%s" % (name.replace("'", "'\\''"), sep, description)


def _escaped_bytes(word):
    return re.sub(r"[^A-Za-z0-9_./:=@%+,\x80-\U0010ffff-]", lambda m: "\\" + m.group(), word)


class HostileDocument(unittest.TestCase):
    """Descriptions and names built to break out of their quotes run nothing,
    neither when sourced nor when completing, and read back as written."""

    META = ";|&<>()$`\\\"' *?[]#~=%!{}^"

    def test_nothing_runs(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(HERE, "..", "fixtures", "hostile.json"), "rb") as doc:
                script = subprocess.run([TABTREE], stdin=doc, capture_output=True,
                                        check=True).stdout
            with open(os.path.join(tmp, "tool.sh"), "wb") as f:
                f.write(script)
            lines = [["tool", ""], ["tool", "d"], ["tool", "numbers", ""], ["tool", "s"],
                     ["tool", "-"], ["tool", "--"]]
            bash = ["set -u", "source ./tool.sh", "source ./tool.sh"]
            zsh = ["setopt nounset", "compdef() { :; }",
                   COMPADD_STUB,
                   "compadd() { compadd_options \"$@\"; print -rl -- \"${(@P)opts[-a]}\"; }",
                   "source ./tool.sh", "source ./tool.sh"]
            for words in lines:
                quoted = " ".join(sh_quote(w) for w in words)
                bash.append("COMP_WORDS=(%s); COMP_CWORD=%d; COMP_TYPE=63; _complete_tool_bash;"
                            " printf '%%s\\n' ${COMPREPLY[@]+\"${COMPREPLY[@]}\"}"
                            % (quoted, len(words) - 1))
                zsh.append("words=(%s); CURRENT=%d; PREFIX=%s; _complete_tool_zsh"
                           % (quoted, len(words), sh_quote(words[-1])))
            out = {"bash": [], "zsh": []}
            for shell in shells.chosen():
                with self.subTest(shell=shell):
                    program = {"bash": bash, "zsh": zsh}[shell]
                    result = run_shell([shells.binary(shell), "-f" if shell == "zsh" else "--norc"],
                                       "\n".join(program) + "\n", tmp)
                    self.assertEqual(result.stderr, "", shell)
                    out[shell] = result.stdout.splitlines()
                    if shell == "bash":
                        out[shell] = [table_row(r) for r in out[shell]]
                    self.assertEqual([f for f in os.listdir(tmp) if f.startswith("canary")], [], shell)
            if "bash" in shells.CHOSEN:
                self.assertIn("d2: $(touch canary-c)", out["bash"])
                self.assertIn("d5: line\\nend touch canary-f\\r\\n; touch canary-f2",
                              out["bash"])
                # A listing that inserts nothing shows the names as they are.
                self.assertIn(self.META + ": every shell metacharacter in a name", out["bash"])
            if "zsh" in shells.CHOSEN:
                self.assertIn(self.META, out["zsh"])
                self.assertIn("--flag", out["zsh"])


class EntriesReadBack(unittest.TestCase):
    """Each entry line of every bundled document reads back in the shell as
    the same value with the empty quotes after its word (which keep zsh's
    string tree from a chain) as without them; in zsh under rc_quotes too,
    where two pairs of single quotes in a row would read as a quote."""

    COMPARE = {
        "bash": 'for ((i = 0; i < ${#padded[@]}; i++)); do [[ "${padded[i]}" == "${plain[i]}" ]]'
                ' || echo "$f: entry $i differs"; done',
        "zsh": 'for ((i = 1; i <= ${#padded}; i++)); do [[ "${padded[i]}" == "${plain[i]}" ]]'
               ' || echo "$f: entry $i differs"; done',
    }

    def test_the_same_values(self):
        folders = [FIXTURES, os.path.join(HERE, "..", "..", "examples")]
        documents = sorted(os.path.join(d, f) for d in folders for f in os.listdir(d)
                           if f.endswith(".json"))
        with tempfile.TemporaryDirectory() as tmp:
            for i, document in enumerate(documents):
                with open(document, "rb") as doc:
                    lines = subprocess.run([TABTREE], stdin=doc, capture_output=True,
                                           check=True).stdout.split(b"\n")
                entries = lines[lines.index(b"  local array=(") + 1:lines.index(b"  )")]
                self.assertTrue([e for e in entries if harness.without_zsh_pads(e) != e],
                                document)
                for name, each in [("padded", entries),
                                   ("plain", [harness.without_zsh_pads(e) for e in entries])]:
                    with open(os.path.join(tmp, "%s%d.sh" % (name, i)), "wb") as f:
                        f.write(b"%s=(\n%s\n)\n" % (name.encode(), b"\n".join(each)))
            for shell in shells.chosen():
                for options in ([""] if shell == "bash" else ["", "setopt rc_quotes"]):
                    program = [options] + [
                        "f=%d; source ./padded%d.sh; source ./plain%d.sh; (( ${#padded[@]} =="
                        " ${#plain[@]} )) || echo \"$f: counts differ\"; %s"
                        % (i, i, i, self.COMPARE[shell]) for i in range(len(documents))]
                    with self.subTest(shell=shell, options=options):
                        result = run_shell([shells.binary(shell)], "\n".join(program) + "\n", tmp)
                        self.assertEqual((result.stdout, result.stderr), ("", ""))


@only("zsh")
class OddBaseNames(unittest.TestCase):
    """Sourcing a script registers its own command and touches no other
    entry of zsh's completion table, whatever the accepted base name; names
    compdef would read as a switch or a context are refused."""

    ACCEPTED = [".", "..", "+", "_", "1", "a.b+c-d", "x-", "g++"]
    REFUSED = ["-p", "-P", "-N", "-default-", "-command-", "-redirect-", "-"]

    def test_zsh_completion_table(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name in self.REFUSED:
                result = subprocess.run([TABTREE], input=('{"Name":"%s"}' % name).encode(),
                                        capture_output=True)
                self.assertEqual((result.returncode, result.stdout), (1, b""), name)
            for i, name in enumerate(self.ACCEPTED):
                with open(os.path.join(tmp, "s%d.sh" % i), "wb") as f:
                    f.write(subprocess.run([TABTREE], input=('{"Name":"%s"}' % name).encode(),
                                           capture_output=True, check=True).stdout)
            program = ["autoload -Uz compinit && compinit -u -D", "typeset -A before"]
            for i, name in enumerate(self.ACCEPTED):
                program += [
                    'before=("${(@kv)_comps}")', "source ./s%d.sh" % i,
                    'for k in ${(k)_comps}; do [[ ${_comps[$k]} == ${before[$k]-} ]] ||'
                    ' print -r -- "%d changed $k"; done' % i,
                    'for k in ${(k)before}; do (( ${+_comps[$k]} )) || print -r -- "%d lost $k";'
                    ' done' % i]
            result = run_shell([ZSH, "-f"], "\n".join(program) + "\n", tmp)
            self.assertEqual(result.stderr, "")
            self.assertEqual(result.stdout.splitlines(),
                             ["%d changed %s" % (i, name) for i, name in enumerate(self.ACCEPTED)])


class ProcessCount(unittest.TestCase):
    """A Tab starts the same few processes however many entries match: one
    awk in bash, none in zsh."""

    def test_processes_per_tab(self):
        with tempfile.TemporaryDirectory() as tmp:
            shims = os.path.join(tmp, "bin")
            os.mkdir(shims)
            log = os.path.join(tmp, "started")
            for tool in ("awk", "cut", "tr", "sed", "grep", "sort", "cat"):
                real = subprocess.run(["sh", "-c", "command -v " + tool], capture_output=True,
                                      text=True, check=True).stdout.strip()
                with open(os.path.join(shims, tool), "w") as f:
                    f.write('#!/bin/sh\necho %s >>%s\nexec %s "$@"\n' % (tool, log, real))
                os.chmod(os.path.join(shims, tool), 0o755)
            commands = ",".join('{"Name":"c%d","Commands":[{"Name":"s"}]}' % i for i in range(300))
            script = subprocess.run([TABTREE], input=('{"Name":"tool","Commands":[%s]}' % commands)
                                    .encode(), capture_output=True, check=True).stdout
            with open(os.path.join(tmp, "tool.sh"), "wb") as f:
                f.write(script)
            env = {"PATH": shims + ":" + os.environ["PATH"], "HOME": tmp, "LANG": "C.UTF-8"}
            for shell, call, started in [
                ("bash", "COMP_LINE='tool c'; COMP_POINT=6; _complete_tool_bash;"
                         " echo ${#COMPREPLY[@]}", ["awk"]),
                ("zsh", COMPADD_STUB + "; compadd() { compadd_options \"$@\"; echo ${#${(P)opts[-a]}}; };"
                        " words=(tool c); CURRENT=2; _complete_tool_zsh", []),
            ]:
                if shell not in shells.CHOSEN:
                    continue
                with self.subTest(shell):
                    if os.path.exists(log):
                        os.remove(log)
                    program = "compdef() { :; }; source %s/tool.sh; %s" % (tmp, call)
                    result = subprocess.run([shells.binary(shell), "-c", program], capture_output=True,
                                            text=True, env=env)
                    self.assertEqual((result.stdout, result.stderr), ("300\n", ""))
                    self.assertEqual(open(log).read().split() if os.path.exists(log) else [],
                                     started)


if __name__ == "__main__":
    harness.main(globals())
