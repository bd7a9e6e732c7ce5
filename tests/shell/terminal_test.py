"""The script as a user meets it: sourced in interactive bash and zsh in a
pseudo-terminal, Tab pressed, the screen read back."""

import json
import os
import re
import shutil
import subprocess
import sys
import unicodedata
import unittest

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import harness  # noqa: E402
import locales  # noqa: E402
import shells  # noqa: E402
from shells import only  # noqa: E402
from terminal import Sandbox, Terminal, command_line, PROMPT, TIMEOUT, _quote  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
DOCUMENTS = {
    "tool.sh": os.path.join(ROOT, "tests", "fixtures", "faults.json"),
    "worked.sh": os.path.join(ROOT, "tests", "fixtures", "worked-example.json"),
    "revo.sh": os.path.join(ROOT, "examples", "vcs.json"),
    "hostile.sh": os.path.join(ROOT, "tests", "fixtures", "hostile.json"),
    "rake.sh": os.path.join(ROOT, "tests", "fixtures", "tasks.json"),
    "kube.sh": os.path.join(ROOT, "tests", "fixtures", "places.json"),
    "kc.sh": os.path.join(ROOT, "tests", "fixtures", "listing.json"),
    "odd.sh": os.path.join(ROOT, "tests", "fixtures", "prompt.json"),
    "vals.sh": os.path.join(ROOT, "tests", "fixtures", "values.json"),
}
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"
# (Whether the bash tested can load it, and why not.)
WITH_BASH_COMPLETION = (
    (False, "bash-completion is not installed") if not os.path.exists(BASH_COMPLETION) else
    (False, "bash-completion 2 needs bash 4.2 (macOS users of bash 3.2 have 1.x)")
    if "bash" in shells.CHOSEN and shells.version("bash") < (4, 2) else (True, ""))
# What a zsh menu may insert where the shell offers the working folder's files.
FILES = ["", "build", "sub/", "zzfile.txt"]
TABTREE = None


def described(row, shell, separator="--"):
    """A listed row as "name: description" entries: bash's "name  description";
    zsh's "name  -- description" or, where names share a description,
    "name  other  -- description"; none for a row of bare names."""
    row = row.strip()
    if shell == "zsh":
        names, found, description = row.partition(" %s " % separator)
        return ["%s: %s" % (name, description)
                for name in re.split(r"\s{2,}", names.strip())] if found else []
    parts = re.split(r"\s{2,}", row, maxsplit=1)
    return ["%s: %s" % tuple(parts)] if len(parts) == 2 else []


def columns(text):
    """How many columns `text` takes on the screen: CJK and emoji two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def description_column(screen, name, separator):
    """The screen column where the description of `name` begins in the
    listing, after the padding (and the separator, if any)."""
    for row in screen.splitlines():
        match = re.match(r"^(%s\s{2,}(?:\S.*?\s{2,})?%s)\S" % (
            re.escape(name), re.escape(separator + " ") if separator else ""), row)
        if match:
            return columns(match.group(1))
    raise AssertionError("%r is not listed with a description:\n%s" % (name, screen))


def shows(screen, entry):
    """Whether some row of `screen`, in either shell, lists `entry`, "name:
    description"."""
    return any(entry in described(row, shell) for row in screen.splitlines()
               for shell in ("bash", "zsh"))


def write_scripts(folder):
    """The script of each of DOCUMENTS, written into `folder`."""
    for name, document in DOCUMENTS.items():
        with open(document, "rb") as doc:
            script = subprocess.run([TABTREE], stdin=doc, capture_output=True, check=True).stdout
        with open(os.path.join(folder, name), "wb") as f:
            f.write(script)


class Completion:
    """The cases, run once per shell by the subclasses below."""

    one_entry = True  # one shell for all of them
    shell = None
    setup = []  # run before the scripts are sourced
    its = "it's"  # how the name it's is listed
    after_equals = ""  # what follows a name ending in "=" once it is in

    @classmethod
    def setUpClass(cls):
        cls.sandbox = Sandbox()
        write_scripts(cls.sandbox.path)
        # The shell works in a folder holding a file named build (what an
        # unquoted * among the typed words would turn into), another file and
        # a folder: what the shell offers where the tree offers nothing.
        cls.cwd = os.path.join(cls.sandbox.path, "work")
        os.mkdir(cls.cwd)
        os.mkdir(os.path.join(cls.cwd, "sub"))
        for name in ("build", "zzfile.txt"):
            open(os.path.join(cls.cwd, name), "w").close()
        cls.term = Terminal(cls.shell, cls.sandbox.path, cwd=cls.cwd)
        for command in cls.setup:
            cls.term.run(command)
        cls.term.run("source ../tool.sh; source ../revo.sh; source ../rake.sh; source ../kube.sh;"
                     " source ../kc.sh; source ../odd.sh; source ../vals.sh")

    @classmethod
    def tearDownClass(cls):
        cls.term.close()
        cls.sandbox.close()

    def tearDown(self):
        canaries = [f for f in os.listdir(self.cwd) if f.startswith("canary")]
        self.assertEqual(canaries, [], "the script ran code from the document")

    # The two shells draw a list differently: bash above a fresh prompt,
    # zsh below the line being edited.
    def listed_lines(self, screen):
        raise NotImplementedError

    def listing(self, screen):
        """The entries of the list on the screen: each column cell, and each
        row read as "name: description" (see described)."""
        shown = []
        for line in self.listed_lines(screen):
            shown += [cell for cell in re.split(r"\s{2,}", line.strip()) if cell]
            shown += described(line, self.shell)
        return shown

    def list_for(self, typed, expected, keys=None):
        """Presses `keys` (by default what lists in this shell) and returns
        the listed lines and the command line; `expected` must be listed."""
        screen = self.term.complete(typed, keys=keys or self.list_keys, then="#")
        shown = self.listing(screen)
        if expected not in shown:
            self.fail("no list holding %r after %r; the screen shows:\n%s"
                      % (expected, typed, screen))
        line = command_line(screen)
        at = line.rindex("#")
        return shown, line[:at] + line[at + 1:]

    def insert(self, typed, keys=("Tab",)):
        """The command line after `keys`, with a # typed where the cursor is."""
        return command_line(self.term.complete(typed, keys=keys, then="#"))

    def assert_listed_once(self, shown, *entries):
        for entry in entries:
            self.assertEqual(shown.count(entry), 1,
                             "%r once in %r" % (entry, shown))

    def test_lists_words_with_descriptions(self):
        shown, line = self.list_for("tool b", "build: Build it")
        self.assert_listed_once(shown, "build: Build it", "buildall: Build every target")
        self.assertEqual(line.rstrip(), "tool build")

    def test_a_single_match_goes_in_bare_with_a_space(self):
        for typed, line in [("tool i", "tool io #"), ("tool buildall --", "tool buildall --force #"),
                            ("tool d", "tool dup #"), ("tool caf", "tool café #"),
                            ("tool ti", "tool time #")]:
            with self.subTest(typed=typed):
                self.assertEqual(self.insert(typed), line)

    def test_offers_only_the_children_of_the_completed_word(self):
        # (buildall has a flag --force.) Flags once "-" is typed.
        self.assert_inserts([("tool build ", "tool build all #"),
                             ("tool build -", "tool build --verbose #")])

    def test_a_slash_in_a_description_makes_no_candidate(self):
        # Words without children end their branch: the files, not a word
        # made of the description ("Input/output tools").
        for typed in ["tool io ", "tool read "]:
            with self.subTest(typed=typed):
                shown, _ = self.list_for(typed, "zzfile.txt")
                self.assertFalse([s for s in shown if s.startswith(("output", "dir", "buildall"))],
                                 shown)

    def test_descriptions_show_as_written(self):
        shown, _ = self.list_for("tool ", "time: Colons: at 12:30: lunch")
        self.assert_listed_once(
            shown, "café: Non-ASCII: naïve – 中文 ✓", "io: Input/output tools",
            "quote: Runs nothing: $(touch canary-1) `touch canary-2` \"double\" 'single' "
            "back\\slash ${HOME:-x} ; & | < > !!")

    def test_a_name_that_is_code_goes_in_quoted(self):
        self.assertEqual(self.insert("tool quote "), "tool quote \\$\\(touch\\ canary-3\\) #")

    def test_the_command_typed_by_path(self):
        for typed in ["./tool bu", "/opt/bin/tool bu"]:
            with self.subTest(typed=typed):
                shown, line = self.list_for(typed, "buildall: Build every target")
                self.assertEqual(line.rstrip(), typed.replace("bu", "build"))
        self.assertEqual(self.insert("./tool build a"), "./tool build all #")

    def test_words_after_the_cursor_do_not_count(self):
        # bash leaves the cursor before the blank that is already there.
        self.assertIn(self.insert("tool i x", keys=("Left", "Left", "Tab")),
                      ["tool io # x", "tool io# x"])

    def test_typed_words_are_not_globbed(self):
        screen = self.term.complete("tool * ", keys=("Tab", "Tab"), then="#")
        self.assertIn(command_line(screen), ["tool * " + f + "#" for f in FILES])
        self.assertNotIn("--verbose", screen)

    def test_the_bundled_example(self):
        self.assertEqual(self.insert("revo br"), "revo branch #")
        shown, _ = self.list_for("revo branch ", "list: Show local branches (* marks the current one)")
        self.assert_listed_once(shown, "create: Start a branch at HEAD",
                                "delete: Remove a merged branch")
        shown, line = self.list_for("revo commit --a", "--all: Stage every modified file first")
        self.assert_listed_once(shown, "--amend: Replace the tip of the branch")
        self.assertEqual(line.rstrip(), "revo commit --a")


    def assert_inserts(self, cases, keys=("Tab",)):
        """(typed, the command line after Tab with # typed at the cursor)"""
        for typed, line in cases:
            with self.subTest(typed=typed):
                self.assertEqual(self.insert(typed, keys), line)

    def test_names_holding_colons_and_equals_signs(self):
        self.assert_inserts([
            ("rake db:m", "rake db:migrate #"), ("rake test:", "rake test:units #"),
            ("rake build --color=a", "rake build --color=always #"),
            ("rake build -DCMAKE_BUILD_TYPE=R", "rake build -DCMAKE_BUILD_TYPE=Release #"),
            # Never more than the words have in common: lint stays choosable.
            ("rake lint", "rake lint#")])
        shown, line = self.list_for("rake db:", self.colon_entry)
        self.assert_listed_once(shown, self.colon_entry)

    def test_flags_before_and_between_words(self):
        self.assert_inserts([
            ("rake --verbose b", "rake --verbose build #"), ("rake -y i", "rake -y io #"),
            ("rake --level=3 b", "rake --level=3 build #"),
            ("rake build --output json --r", "rake build --output json --release #")])
        for typed, entry in [("rake build --release ", "all: Everything"),
                             ("rake build --output ", "json: JSON"),
                             ("rake build --output json ", "docs: Documentation")]:
            with self.subTest(typed=typed):
                shown, _ = self.list_for(typed, entry)
                self.assertEqual("text: Plain text" in shown, typed.endswith("--output "), shown)

    def test_quoted_words(self):
        self.assert_inserts([
            ("rake 'db:m", "rake 'db:migrate' #"), ("rake db\\:m", "rake db:migrate #"),
            ("rake gen Ninja\\ ", "rake gen Ninja\\ Multi-Config #"),
            ("rake gen 'Ninja", "rake gen 'Ninja Multi-Config' #"),
            ("rake gen it", "rake gen it\\'s #")])

    def test_redirections_are_not_words(self):
        self.assert_inserts([("rake >log b", "rake >log build #"),
                             ("rake build 2>/dev/null --r", "rake build 2>/dev/null --release #")])

    def test_file_names_where_the_tree_offers_nothing(self):
        self.assert_inserts([
            ("rake zz", "rake zzfile.txt #"), ("rake build ./su", "rake build ./sub/#"),
            ("rake build --release ./su", "rake build --release ./sub/#"),
            ("rake gen Unix\\ Makefiles z", "rake gen Unix\\ Makefiles zzfile.txt #"),
            ("rake -- b", "rake -- build #")])

    def test_every_word_keeps_the_place(self):
        # A word that ends its branch keeps it for its flags, not for its
        # siblings; a flag on the line is not offered again.
        self.assert_inserts([
            ("rake db:migrate z", "rake db:migrate zzfile.txt #"),
            ("kube get pods --w", "kube get pods --watch #"),
            ("kube get --watch --w", "kube get --watch --w#"),
            ("kube --context prod get p", "kube --context prod get pods #"),
            ("kube get --watch pods --o", "kube get --watch pods --output #"),
            ("kube run -e FOO=1 ngi", "kube run -e FOO=1 nginx #"),
            ("kube notes.txt --h", "kube notes.txt --help #")])
        shown, _ = self.list_for("kube get pods -o ", "yaml: YAML")
        self.assert_listed_once(shown, "json: JSON", "wide: More columns")

    def test_no_dash_the_user_has_not_typed(self):
        # Where only flags would come, the files the user may have meant.
        for typed in ["kube apply ", "kube apply -f ", "kube notes.txt "]:
            with self.subTest(typed=typed):
                shown, line = self.list_for(typed, "zzfile.txt")
                self.assertEqual(line, typed)
                self.assertFalse([s for s in shown if s.startswith("-")], shown)
        shown, line = self.list_for("kube apply -", "--dry-run: Only show what would change")
        self.assertEqual(line, "kube apply -")
        self.assert_inserts([("kube apply --f", "kube apply --filename #")])

    def test_flags_once_a_dash_is_typed(self):
        # Where sub-commands come as well, flags wait for the "-".
        shown, _ = self.list_for("kube ", "install: Install packages")
        self.assertFalse([s for s in shown if s.startswith(("--context", "--help"))], shown)
        shown, line = self.list_for("kube --", "--context: The cluster to talk to")
        self.assertEqual(line, "kube --")
        self.assert_listed_once(shown, "--help: Show help")

    def test_values_after_an_equals_sign(self):
        self.assert_inserts([
            ("kube get --output=y", "kube get --output=yaml #"),
            ("kube run --platform=linux/am", "kube run --platform=linux/amd64 #"),
            # A name ending in "=" takes its value with no space between.
            ("kube run --en", "kube run --env=%s#" % self.after_equals)])
        shown, line = self.list_for("kube get --output=", "wide: More columns")
        self.assertEqual(line, "kube get --output=")
        # A name that holds its "=": the values after it, in the same word;
        # typed whole without values, nothing goes in (no space).
        self.assert_inserts([
            ("kube run --log-level=d", "kube run --log-level=debug #"),
            ("kube run -target=w", "kube run -target=web #"),
            ("kube run --env=", "kube run --env=#")])
        for typed, entry in [("kube run --log-level=", "info: Less"),
                             ("kube run -target=", "db: The database")]:
            with self.subTest(typed=typed):
                shown, line = self.list_for(typed, entry)
                self.assertEqual(line, typed)
                self.assertFalse([s for s in shown if not s.strip() or s.startswith(":")], shown)

    def test_after_an_equals_sign_without_values(self):
        # The shell's own completion of what follows the "=", in one word.
        self.assert_inserts([("odd apply --filename=zz", "odd apply --filename=zzfile.txt #"),
                             ("odd apply -chdir=su", "odd apply -chdir=sub/#")])

    def test_a_name_ending_in_a_colon_keeps_it(self):
        self.assert_inserts([("odd log --only ", "odd log --only one: #"),
                             ("odd log --pretty fo", "odd log --pretty format: #"),
                             ("odd log --pretty=tf", "odd log --pretty=tformat: #")])

    def test_names_holding_slashes(self):
        self.assert_inserts([
            ("kube install packages/", "kube install packages/api #"),
            ("kube install @", "kube install @acme/utils #"),
            ("kube run --platform w", "kube run --platform windows/amd64 #"),
            ("kube x/", "kube x/y #"),
            # A sibling named a/b after a node a reads as a child b of a.
            ("kube a b d", "kube a b deep #")])
        shown, _ = self.list_for("kube run --platform ", "linux/arm64: 64-bit ARM")
        self.assert_listed_once(shown, "linux/amd64: 64-bit x86")

    def test_values_the_user_types(self):
        # A placeholder never goes in: its kind does (the work folder holds
        # build, sub/ and zzfile.txt), folders alone for <DIR>; nothing at
        # all for text, where bash 3.2 can only offer files.
        older = self.shell == "bash" and shells.version("bash") < (4,)
        self.assert_inserts([
            ("vals copy zz", "vals copy zzfile.txt #"),
            ("vals copy --to s", "vals copy --to sub/#"),
            ("vals copy --to z", "vals copy --to zzfile.txt #" if older else "vals copy --to z#"),
            ("vals commit -m b", "vals commit -m build #" if older else "vals commit -m b#"),
            ("vals commit -m x a", "vals commit -m x a#"),
            ("vals commit -m x am", "vals commit -m x amend #")])

    def test_no_file_names_where_the_tree_offers_some(self):
        shown, _ = self.list_for("rake ", "gen: Generate build files")
        self.assertFalse([s for s in shown if "zzfile" in s or "sub/" in s], shown)

    def test_the_listing_reads_as_the_shells_own(self):
        # Names in a column, descriptions lined up after them, sorted by
        # name; a bare name where there is no description; a description cut
        # at the screen's edge, never wrapped; the names as they are.
        screen = self.term.complete("kc ", keys=self.list_keys, then="#")
        shown = self.listing(screen)
        self.assert_listed_once(shown, "get: Display one or many resources",
                                "cjk: 中文说明：显示资源列表", "emoji: 🚀 Launch it 🎉",
                                self.its + ": A quote in a name", "列表: A name in CJK")
        self.assertIn("alpha", shown)
        self.assertFalse([s for s in shown if s.startswith(("alpha:", "alpha --"))], shown)
        column = description_column(screen, "get", self.separator)
        for name in ["cjk", "emoji", self.its, "列表", "lint:css", "long"]:
            with self.subTest(name=name):
                self.assertEqual(description_column(screen, name, self.separator), column)
        rows = self.listed_lines(screen)
        self.assertFalse([r for r in rows if columns(r) > 150], rows)
        self.assertNotIn("and more.", screen)
        order = [next(i for i, r in enumerate(rows) if r.startswith(name + " "))
                 for name in ["lint", "lint-fix", "lint:css"]]
        self.assertEqual(order, sorted(order))
        # A flag's values, and a level of sub-commands and flags.
        shown, _ = self.list_for("kc get --output ", "wide: Plain text with more columns")
        self.assert_listed_once(shown, "json: As JSON", "yaml: As YAML")
        screen = self.term.complete("kc get ", keys=self.list_keys, then="#")
        self.assertEqual(description_column(screen, "pods", self.separator),
                         description_column(screen, "services", self.separator))
        self.assertNotIn("--output", screen)
        screen = self.term.complete("kc get -", keys=self.list_keys, then="#")
        self.assertEqual(description_column(screen, "--output", self.separator),
                         description_column(screen, "--watch", self.separator))


@only("bash")
class Bash(Completion, unittest.TestCase):
    shell = "bash"
    separator = ""
    # bash 3.2 has no compopt to keep a space out.
    if "bash" in shells.CHOSEN and shells.version("bash") < (4,):
        after_equals = " "
    # The first Tab may insert what the candidates have in common, the next
    # then inserts nothing, and the one after it lists.
    list_keys = ("Tab", "Tab", "Tab")

    def listed_lines(self, screen):
        lines = screen.splitlines()
        prompts = [i for i, l in enumerate(lines) if l.startswith(PROMPT.rstrip())]
        if len(prompts) < 2:
            return []
        return [l for l in lines[prompts[-2] + 1:prompts[-1]] if l.strip()]

    def test_words_without_descriptions_in_columns(self):
        # As readline lists any words: several to a row, not one a line.
        screen = self.term.complete("vals net ", keys=self.list_keys, then="#")
        rows = self.listed_lines(screen)
        self.assertTrue(any(len(row.split()) > 1 for row in rows), screen)
        self.assertEqual(sorted(w for row in rows for w in row.split()),
                         ["addr", "addrlabel", "link", "maddr", "monitor", "neigh", "netconf",
                          "netns", "ntable", "route", "rule", "tunnel"])

    def test_menu_complete_inserts_bare_words(self):
        term = self.term
        term.run("bind '\"\\t\": menu-complete'")
        try:
            self.assertRegex(self.insert("tool b"), r"^tool build ?#$")
            self.assertRegex(self.insert("tool b", keys=("Tab", "Tab")), r"^tool buildall ?#$")
            # A flag comes first only once "-" is typed; words alone go in,
            # never a row of the listing (bash 3.2 does not say which Tab
            # it is).
            self.assertRegex(self.insert("kube "), r"^kube a ?#$")
            self.assertRegex(self.insert("kube -"), r"^kube --context ?#$")
            self.assertEqual(self.insert("odd ", keys=("Tab", "Tab")), "odd log #")
            # A name ending in "=" takes its value next (bash 3.2 has no
            # compopt to keep the space out).
            self.assertEqual(self.insert("odd plan -var"), "odd plan -var-file=%s#" % self.after_equals)
            self.assertEqual(self.insert("odd plan -", keys=("Tab", "Tab")), "odd plan -lock #")
        finally:
            term.run("bind '\"\\t\": complete'")

    def test_a_tall_listing_fits_the_screen(self):
        # 60 candidates on a 24-row screen: the names in columns, as
        # readline lays out words, and no pager; 20 keep the table.
        script = os.path.join(self.sandbox.path, "tall.sh")
        for count, in_columns in [(60, True), (20, False)]:
            document = {"Name": "tall", "Commands": [
                {"Name": "unit%02d" % i, "Description": "Unit number %d" % i} for i in range(count)]}
            with open(script, "wb") as f:
                f.write(subprocess.run([TABTREE], input=json.dumps(document).encode(),
                                       capture_output=True, check=True).stdout)
            term = Terminal("bash", self.sandbox.path, cwd=self.cwd, width=100, height=24)
            self.addCleanup(term.close)
            for command in self.setup + ["source ../tall.sh"]:
                term.run(command)
            with self.subTest(count=count):
                screen = term.complete("tall ", keys=self.list_keys, then="#")
                rows = self.listed_lines(screen)
                self.assertNotIn("--More--", screen)
                self.assertEqual(sorted(w for r in rows for w in r.split() if w.startswith("unit")),
                                 ["unit%02d" % i for i in range(count)], screen)
                self.assertEqual("Unit number" in screen, not in_columns, screen)
                self.assertEqual(len(rows) < count, in_columns, screen)

    def test_insert_completions_inserts_bare_words(self):
        self.assertEqual(self.insert("tool b", keys=("Escape", "*")), "tool build buildall #")
        self.assertEqual(self.insert("odd ", keys=("Escape", "*")),
                         "odd apply log plan rel\\ notes rel\\&more rel\\(2024\\) #")

    def test_what_goes_in_ends_outside_a_quoting_sequence(self):
        # rel\ notes, rel\&more and rel\(2024\) begin with "rel\": a Tab
        # inserts no lone backslash (typed on, it would quote the next key).
        self.assert_inserts([("odd rel", "odd rel#"), ("odd rel\\ ", "odd rel\\ notes #")])

    colon_entry = "migrate: Run migrations"

    def test_the_cursor_inside_a_word(self):
        self.assertRegex(self.insert("rake buXX", keys=("Left", "Left", "Tab")), r"^rake build ?#XX$")

    def test_colons_removed_from_the_word_breaks(self):
        # A common setting: bash then replaces the whole word.
        term = self.term
        term.run("saved=$COMP_WORDBREAKS; COMP_WORDBREAKS=${COMP_WORDBREAKS//:}")
        try:
            self.assertEqual(self.insert("rake db:m"), "rake db:migrate #")
            shown, line = self.list_for("rake db:", "db:seed: Load seed data")
            self.assertEqual(line, "rake db:")
        finally:
            term.run("COMP_WORDBREAKS=$saved")

    def test_show_all_if_ambiguous(self):
        # A Tab both inserts and lists the same table: what goes in stays
        # within the words.
        # (bash 3.2 does not say which Tab it is: its first lists the
        # words, the next the table.)
        term = self.term
        term.run("bind 'set show-all-if-ambiguous on'")
        keys = ("Tab",) if shells.version("bash") >= (4,) else ("Tab", "Tab")
        try:
            shown, line = self.list_for("rake lint", "lint:fix: Fix style", keys=keys)
            self.assertEqual(line, "rake lint")
            shown, line = self.list_for("rake db:", "seed: Load seed data", keys=keys)
            self.assertEqual(line, "rake db:")
            shown, line = self.list_for("kc get --", "--watch: Watch for changes", keys=keys)
            self.assertEqual(line, "kc get --")
            self.assert_listed_once(shown, "--output: Output format")
            shown, line = self.list_for("odd rel", "rel\\&more", keys=("Tab",))
            self.assertEqual(line, "odd rel")
        finally:
            term.run("bind 'set show-all-if-ambiguous off'")


@unittest.skipUnless(*WITH_BASH_COMPLETION)
class BashWithBashCompletion(Bash):
    """The same with the bash-completion package loaded, as most users have it."""

    setup = ["source " + BASH_COMPLETION]


@only("zsh")
class Zsh(Completion, unittest.TestCase):
    shell = "zsh"
    separator = "--"
    # A second Tab would start menu completion; ^D lists without inserting.
    list_keys = ("Tab", "C-d")
    colon_entry = "db:migrate: Run migrations"

    def with_styles(self, *commands):
        for command in commands:
            self.term.run(command)
        self.addCleanup(self.term.run, "zstyle -d ':completion:*'; unsetopt complete_in_word")

    def test_a_message_where_the_user_types_text(self):
        # As zsh's own completions show a free value: the placeholder's
        # description under the user's format, and no file names.
        self.with_styles("zstyle ':completion:*:descriptions' format 'MSG %d'")
        screen = self.term.complete("vals commit -m ", then="#")
        self.assertIn("MSG What changed", screen)
        self.assertNotIn("zzfile", screen)
        self.assertEqual(command_line(screen), "vals commit -m #")

    def test_the_users_matcher_list(self):
        self.with_styles("zstyle ':completion:*' matcher-list 'm:{a-zA-Z}={A-Za-z}'")
        self.assert_inserts([("rake IO", "rake io #"), ("rake build --REL", "rake build --release #")])
        shown, _ = self.list_for("rake d", "Deploy: Ship it")
        self.assert_listed_once(shown, "db:seed: Load seed data")

    def test_approximate_matching(self):
        self.with_styles("zstyle ':completion:*' completer _complete _approximate")
        self.assert_inserts([("rake biuld", "rake build #")])

    def test_complete_in_word(self):
        self.with_styles("setopt complete_in_word")
        self.assertRegex(self.insert("rake bld", keys=("Left", "Left", "Tab")), r"^rake build ?#?$")

    def test_menu_completion_and_prefix_needed(self):
        # A menu puts a flag first only once "-" is typed, unless the user's
        # prefix-needed style says flags come before it too.
        self.with_styles("setopt menu_complete")
        self.addCleanup(self.term.run, "unsetopt menu_complete")
        self.assertRegex(self.insert("kube "), r"^kube a ?#$")
        self.assertRegex(self.insert("kube -"), r"^kube --context ?#$")
        self.term.run("zstyle ':completion:*' prefix-needed false")
        shown, _ = self.list_for("kube ", "--help: Show help", keys=("C-d",))
        self.assert_listed_once(shown, "get: Show resources")

    def test_the_styles_of_zsh_frameworks(self):
        # Headings that say what is offered, in groups of their own, the
        # user's separator, and a menu that inserts the bare words.
        self.with_styles("zstyle ':completion:*' group-name ''",
                         "zstyle ':completion:*' format '[%d]'",
                         "zstyle ':completion:*' list-separator '=>'",
                         "zstyle ':completion:*' menu select")
        screen = self.term.complete("kc get ", keys=self.list_keys, then="#")
        rows = self.listed_lines(screen)
        # Words that lead nowhere deeper: the place's words alone.
        self.assertLess(rows.index("[kc get]"), rows.index("pods      => Pods"))
        self.assertIn("services  => Services", rows)
        screen = self.term.complete("kc get -", keys=self.list_keys, then="#")
        rows = self.listed_lines(screen)
        self.assertLess(rows.index("[option]"), rows.index("--output      => Output format"))
        screen = self.term.complete("kc get --output ", keys=self.list_keys, then="#")
        rows = self.listed_lines(screen)
        self.assertEqual(rows[:2], ["[Output format]", "json  => As JSON"])
        self.assertRegex(self.insert("kc get --output ", keys=("Tab", "Tab")),
                         r"^kc get --output json ?#$")
        # A description in a heading reads as written (no prompt escapes),
        # on one line of the screen.
        screen = self.term.complete("odd log --pretty ", keys=self.list_keys, then="#")
        self.assertEqual(self.listed_lines(screen)[0],
                         "[Keep 10% of the rows, %Y-%m-%d %n %F{green}green%f]")
        screen = self.term.complete("odd log --level ", keys=self.list_keys, then="#")
        rows = self.listed_lines(screen)
        self.assertEqual((len(rows[0]), rows[0][:25], rows[1]),
                         (self.term.width - 1, "[A very long description ", "high  => High"))

    def listed_lines(self, screen):
        lines = screen.splitlines()
        prompts = [i for i, l in enumerate(lines) if l.startswith(PROMPT.rstrip())]
        return [l for l in lines[prompts[-1] + 1:] if l.strip()] if prompts else []


class Sessions(unittest.TestCase):
    """Shells of their own: the worked examples, and what sourcing does to the
    shell it is sourced in."""

    @classmethod
    def setUpClass(cls):
        cls.sandbox = Sandbox()
        write_scripts(cls.sandbox.path)

    @classmethod
    def tearDownClass(cls):
        cls.sandbox.close()

    def session(self, shell, setup, rc=None):
        """A shell in the sandbox; with `rc`, started on that ~/.bashrc or
        ~/.zshrc as a user's shell is."""
        if rc is not None:
            with open(os.path.join(self.sandbox.path, "." + shell + "rc"), "w") as f:
                # Start-up files may set a prompt of their own.
                f.write(rc + "\nPS1=%s\n" % _quote(PROMPT))
        term = Terminal(shell, self.sandbox.path, rc=rc is not None)
        self.addCleanup(term.close)
        for command in setup:
            term.run(command)
        return term

    def test_worked_examples(self):
        # Each candidate once, with its description; a single one bare.
        for shell in shells.chosen():
            with self.subTest(shell=shell):
                term = self.session(shell, ["source ./worked.sh"])
                self.assertEqual(command_line(term.complete("tool b", then="#")), "tool build #")
                self.assertEqual(command_line(term.complete("tool --h", then="#")),
                                 "tool --help #")
                # Flags once "-" is typed.
                self.assertEqual(command_line(term.complete("tool build ", then="#")),
                                 "tool build all #")
                self.assertEqual(command_line(term.complete("tool build -", then="#")),
                                 "tool build --verbose #")

    def test_a_hostile_document_runs_nothing(self):
        for shell in shells.chosen():
            with self.subTest(shell=shell):
                term = self.session(shell, ["source ./hostile.sh"])
                screen = term.complete("tool d", keys=("Tab", "Tab", "Tab"))
                self.assertTrue(shows(screen, "d2: $(touch canary-c)"), screen)
                self.assertTrue(shows(screen, "d3: `touch canary-d`"), screen)
                self.assertEqual(command_line(term.complete("tool --", then="#")), "tool --flag #")
                term.complete("tool ", keys=("Tab", "Tab"))
                term.run("ls")
                canaries = [f for f in os.listdir(self.sandbox.path) if f.startswith("canary")]
                self.assertEqual(canaries, [])

    def test_nounset_and_sourcing_twice(self):
        for shell, strict in [("bash", "set -u"), ("zsh", "setopt nounset")]:
            if shell not in shells.CHOSEN:
                continue
            with self.subTest(shell=shell):
                term = self.session(shell, [strict, "source ./tool.sh", "source ./tool.sh"])
                self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")
                screen = term.complete("tool b", keys=("Tab", "Tab", "Tab"))
                self.assertTrue(shows(screen, "buildall: Build every target"), screen)
                self.assertNotIn("unbound", screen)
                self.assertNotIn("parameter not set", screen)

    def test_common_user_options(self):
        for shell, options in [
                ("bash", "shopt -s nullglob failglob nocasematch extglob globstar dotglob;"
                         " set -o noclobber -o nounset; bind 'set completion-ignore-case on'"),
                ("zsh", "setopt ksh_arrays sh_word_split glob_subst nounset rc_quotes"
                        " no_case_glob extended_glob")]:
            if shell not in shells.CHOSEN:
                continue
            with self.subTest(shell=shell):
                term = self.session(shell, [options, "source ./tool.sh", "source ./rake.sh"])
                self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")
                self.assertEqual(command_line(term.complete("rake db:m", then="#")),
                                 "rake db:migrate #")
                self.assertEqual(command_line(term.complete("rake --verbose build --r",
                                                            then="#")),
                                 "rake --verbose build --release #")
                screen = term.complete("tool b", keys=("Tab", "Tab", "Tab"))
                self.assertTrue(shows(screen, "buildall: Build every target"), screen)
                for complaint in ("unbound", "parameter not set", "no match", "bad"):
                    self.assertNotIn(complaint, screen)

    @only("bash")
    def test_bash_in_posix_mode(self):
        # POSIX mode refuses function names holding "-", "." or "+": sourcing
        # such a script says so in bash's own words, once, and registers
        # nothing; the shell and the other scripts work on.
        with open(os.path.join(self.sandbox.path, "my-tool.sh"), "wb") as f:
            f.write(subprocess.run([TABTREE], input=b'{"Name": "my-tool"}', capture_output=True,
                                   check=True).stdout)
        self.addCleanup(self.clean_home, "my-tool.sh")
        term = self.session("bash", ["set -o posix"])
        term.clear()
        term.run("source ./my-tool.sh; echo status=$?")
        output = [line for line in term.screen().splitlines() if line.strip()][1:-2]
        self.assertEqual(len(output), 2, output)
        self.assertRegex(output[0], r"^bash: .*_generate_my-tool_completions.*not a valid identifier")
        self.assertEqual(output[1], "status=2")
        term.run("source ./tool.sh; complete -p my-tool >/dev/null 2>&1 || echo none-for-my-tool")
        self.assertIn("\nnone-for-my-tool\n", term.screen())
        self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")

    @only("zsh")
    def test_zsh_keeps_an_earlier_compinit_and_its_registrations(self):
        term = self.session("zsh", [
            "autoload -Uz compinit && compinit",
            "_other_cmd() { compadd from-other }; compdef _other_cmd other",
            "source ./tool.sh",
        ])
        term.run("print -r -- registered:${_comps[other]}:${_comps[tool]}")
        self.assertIn("registered:_other_cmd:_complete_tool_zsh", term.screen())
        self.assertEqual(command_line(term.complete("other f", then="#")), "other from-other #")
        self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")


    def clean_home(self, *names):
        for name in names + (".zcompdump",):
            path = os.path.join(self.sandbox.path, name)
            if os.path.isdir(path):
                shutil.rmtree(path)
            elif os.path.exists(path):
                os.remove(path)

    OTHER = "\n_other_cmd() { compadd from-other }; compdef _other_cmd other\n"
    COMPINIT = "autoload -Uz compinit && compinit"

    def start_up_files(self, rows):
        """Each row, (name, ~/.zshrc, the dump files it leaves, (typed, line)):
        zsh started on that .zshrc completes `typed` to `line`, another
        command's compdef and zsh's own completions still work."""
        for name, zshrc, dumps, (typed, line) in rows:
            with self.subTest(name):
                self.clean_home("cache")
                term = self.session("zsh", [], rc=zshrc)
                self.assertNotIn("not found", term.screen())
                self.assertEqual(command_line(term.complete(typed, then="#")), line)
                self.assertEqual(command_line(term.complete("ls ./wor", then="#")),
                                 "ls ./worked.sh #")
                if "_other_cmd" in zshrc:
                    self.assertEqual(command_line(term.complete("other f", then="#")),
                                     "other from-other #")
                found = [d for d in (".zcompdump", "cache/dump")
                         if os.path.exists(os.path.join(self.sandbox.path, d))]
                self.assertEqual(found, dumps)
                term.close()
        self.clean_home(".zshrc", "cache")

    @only("zsh")
    def test_zsh_start_up_files_in_either_order(self):
        other, compinit, ours = self.OTHER, self.COMPINIT, ("tool i", "tool io #")
        self.start_up_files([
            ("sourced before compinit", "source ~/tool.sh\n" + compinit + other, [".zcompdump"],
             ours),
            ("sourced after compinit", compinit + other + "source ~/tool.sh\n", [".zcompdump"],
             ours),
            # The user's own compinit options keep their effect.
            ("before compinit -C -d", "source ~/tool.sh\nmkdir -p ~/cache\n" + compinit +
             " -C -d ~/cache/dump" + other, ["cache/dump"], ours),
            ("no compinit of the user's", "source ~/tool.sh\n", [".zcompdump"], ours),
            # As deferred plugin managers run it: after the first prompt.
            ("compinit deferred by a precmd hook", "source ~/tool.sh\n_later() {"
             " precmd_functions=(${precmd_functions:#_later}); " + compinit + other +
             "}\nprecmd_functions+=(_later)\n", [".zcompdump"], ours),
            ("compinit deferred by sched", "source ~/tool.sh\n_later() { " + compinit + other +
             "}\nsched +0 _later\n", [".zcompdump"], ours),
            # As in bash, a later registration of the user's wins.
            ("a later compdef of the user's", compinit + "\nsource ~/tool.sh\n_my_tool() {"
             " compadd mine }; compdef _my_tool tool\n", [".zcompdump"], ("tool m", "tool mine #")),
            ("no completion system at all", "fpath=()\nsource ~/tool.sh\n", [], ("tool", "tool#")),
        ])

    @only("zsh")
    def test_zsh_compinit_only_in_a_digest(self):
        # zsh's functions may come as a digest alone, dir.zwc for the fpath
        # entry dir: the script finds compinit there too, runs it and
        # registers. (compinit autoloads only the files it finds, so a Tab
        # there completes nothing, ours or zsh's.)
        self.addCleanup(self.clean_home, ".zshrc", "functions.zwc")
        subprocess.run([shells.binary("zsh"), "-f", "-c", "setopt extendedglob;"
                        " zcompile -U ~/functions.zwc $^fpath/^*.zwc(N.)"],
                       env={"HOME": self.sandbox.path}, check=True)
        term = self.session("zsh", [], rc="fpath=(~/functions)\nsource ~/tool.sh\n")
        term.run("print -r -- registered:${_comps[tool]-}")
        self.assertIn("registered:_complete_tool_zsh", term.screen())

    @only("zsh")
    def test_zsh_sourced_under_an_emulation(self):
        # Functions autoloaded from one sourced under an emulation keep it:
        # before 5.9 zsh could then parse none of its completion system.
        other, compinit, ours = self.OTHER, self.COMPINIT, ("tool i", "tool io #")
        self.start_up_files([
            ("emulate sh, no compinit of the user's", "emulate sh -c 'source ~/tool.sh'\n",
             [".zcompdump"], ours),
            ("emulate ksh, no compinit of the user's", "emulate ksh -c 'source ~/tool.sh'\n",
             [".zcompdump"], ours),
            ("emulate sh before compinit", "emulate sh -c 'source ~/tool.sh'\n" + compinit + other,
             [".zcompdump"], ours),
            ("emulate ksh after compinit", compinit + other + "emulate ksh -c 'source ~/tool.sh'\n",
             [".zcompdump"], ours),
        ])

    def test_loaded_at_the_first_tab(self):
        # The recipes for large trees: nothing is read until the command is
        # first completed.
        completions = os.path.join(self.sandbox.path, ".local", "share", "bash-completion",
                                   "completions")
        os.makedirs(completions, exist_ok=True)
        shutil.copy(os.path.join(self.sandbox.path, "tool.sh"), os.path.join(completions, "tool"))
        self.addCleanup(self.clean_home, ".local", ".bashrc", ".zshrc")
        for shell, rc, loaded in [
            ("bash", "source " + BASH_COMPLETION + "\n",
             "command -v _generate_tool_completions"),
            ("zsh", "autoload -Uz compinit && compinit\n"
                    "_complete_tool_zsh() { source ~/tool.sh && _complete_tool_zsh \"$@\"; }\n"
                    "compdef _complete_tool_zsh tool\n",
             # Defined, not just marked for autoloading (zsh 5.1.1's compdump
             # marks every function beginning with "_" that was defined then).
             "[[ ${functions[_generate_tool_completions]-autoload -X} != *'autoload -X'* ]]"
             " && echo _generate_tool_completions"),
        ]:
            if shell not in shells.CHOSEN or (shell == "bash" and not WITH_BASH_COMPLETION[0]):
                continue
            with self.subTest(shell):
                term = self.session(shell, [], rc=rc)
                term.run("echo \"[$(%s)]\"" % loaded)
                self.assertIn("[]", term.screen())
                self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")
                term.clear()
                term.run("echo \"[$(%s)]\"" % loaded)
                self.assertIn("[_generate_tool_completions]", term.screen())
                self.assertEqual(command_line(term.complete("tool build a", then="#")),
                                 "tool build all #")
                term.close()

    @only("zsh")
    def test_zcompiled(self):
        term = self.session("zsh", ["cp tool.sh compiled.sh", "zcompile compiled.sh",
                                    "source ./compiled.sh"])
        self.addCleanup(self.clean_home, "compiled.sh", "compiled.sh.zwc")
        self.assertTrue(os.path.exists(os.path.join(self.sandbox.path, "compiled.sh.zwc")))
        self.assertEqual(command_line(term.complete("tool i", then="#")), "tool io #")

LONG_EQUALS = "=" + "a" * 1100


class InsertedWords(unittest.TestCase):
    """Tab and then Enter: the program gets the words of the tree, whatever
    they hold, in every locale, and nothing else runs. The program is a
    stand-in (a shell function) that keeps its arguments."""

    # Keys after typing the first text: "Tab", or more text to type.
    CASES = [
        (['args h1 "x', "Tab"], ["h1", "x;touch canary #!#"]),
        (['args h2 "a', "Tab"], ["h2", "a!b"]),
        (["args h2 a", "Tab"], ["h2", "a!b"]),
        (["args h3 ", "Tab"], ["h3", "!!"]),
        (['args h3 "', "Tab"], ["h3", "!!"]),
        (['args h4 "w', "Tab", "d", "Tab"], ["h4", "wow!", "deeper"]),
        (["args q1 '", "Tab"], ["q1", "'abc"]),
        (['args q1 "', "Tab"], ["q1", "'abc"]),
        (["args q1 ", "Tab"], ["q1", "'abc"]),
        (["args q2 '", "Tab"], ["q2", "abc'"]),
        (["args q2 'a", "Tab"], ["q2", "abc'"]),
        (['args q3 "', "Tab"], ["q3", 'abc"']),
        (["args q3 '", "Tab"], ["q3", 'abc"']),
        (['args q4 "', "Tab"], ["q4", 'say "hi"']),
        (['args q5 "', "Tab"], ["q5", '"abc']),
        (["args n1 c", "Tab"], ["n1", "café"]),
        (["args n2 ", "Tab"], ["n2", "中\\>x"]),
        (["args n3 ", "Tab"], ["n3", "中\\;touch canary"]),
        (["args n4 ", "Tab"], ["n4", "á\\$(touch canary)"]),
        (["args s1 ", "Tab"], ["s1", "linux/amd64"]),
        (["args e1 --e", "Tab", "X=1"], ["e1", "--env=X=1"]),
        (["args e1 --output=", "Tab"], ["e1", "--output=json"]),
        # Before bash 4.3 the cursor counts bytes: the line is cut there, not
        # inside the quotes after it.
        (["args c1 caf", "Tab", "''", "Left", "Left", "Tab"], ["c1", "café", "$(touch canary)"]),
        # zsh runs a word that begins with "=" as a command's path; one over a
        # kilobyte the script quotes itself.
        (["args e2 ", "Tab"], ["e2", "=中"]),
        (["args e3 ", "Tab"], ["e3", LONG_EQUALS]),
        # Values the user types (placeholders): folders alone for <dir>,
        # nothing for <message> (the message typed goes in as typed), then
        # the owner's words; files for <src>. (The work folder holds vt/,
        # with a file and a folder in it.)
        (["args p1 --to vt/", "Tab"], ["p1", "--to", "vt/sub/"]),
        (["args p1 --to=vt/", "Tab"], ["p1", "--to=vt/sub/"]),
        (["args p1 -m ", "Tab", "hello"], ["p1", "-m", "hello"]),
        (["args p1 -m hello ", "Tab"], ["p1", "-m", "hello", "go"]),
        (["args p2 vt/n", "Tab"], ["p2", "vt/notes.txt"]),
    ]
    KEYS = ("Tab", "Left", "Up")

    # Every quote the user may have open at the Tab, for the names that are
    # hardest to keep whole: the one child of each node goes in after the
    # quote. zsh has no $"...": there it is a "$" and a double quote.
    OPENERS = ["", "'", '"', "$'", '$"']
    HARD = {"q1": "'abc", "q4": 'say "hi"', "h3": "!!", "n1": "café", "n4": "á\\$(touch canary)",
            "n5": "中\\$(touch canary)", "n6": "中`touch canary`", "n7": '中"$(touch canary)"',
            "n8": "é'\\x", "h5": "it's!# ;touch canary #"}

    def cases(self, shell):
        openers = [o for o in self.OPENERS if shell == "bash" or o != '$"']
        cases = self.CASES
        if shell == "bash" and shells.version("bash") < (4,):
            # No compopt: a space follows a name ending in "=", and where the
            # tree offers nothing, files are offered whatever the value.
            older = {("e1", "--env=X=1"): ["e1", "--env=", "X=1"],
                     ("p1", "--to", "vt/sub/"): ["p1", "--to", "vt/"],
                     ("p1", "--to=vt/sub/"): ["p1", "--to=vt/"],
                     ("p1", "-m", "hello"): ["p1", "-m", "vt/hello"]}
            cases = [(k, older.get(tuple(e), e)) for k, e in cases]
        if shell == "zsh":
            # zsh takes back the "/" it put after a folder's name on Enter.
            cases = [(k, [w[:-1] if w.endswith("vt/sub/") else w for w in e]) for k, e in cases]
        return cases + [(["args %s %s" % (node, opener), "Tab"], [node, name])
                             for opener in openers for node, name in self.HARD.items()]

    @classmethod
    def setUpClass(cls):
        cls.sandbox = Sandbox()
        home = cls.sandbox.path
        with open(os.path.join(ROOT, "tests", "fixtures", "inserted.json"), "rb") as doc:
            document = json.load(doc)
        document["Commands"].append({"Name": "e3", "Commands": [{"Name": LONG_EQUALS}]})
        document["Commands"] += [
            {"Name": "p1", "Commands": [{"Name": "go", "Description": "Go"}],
             "Args": [{"Name": "to", "IsFlag": True, "Commands": [{"Name": "<dir>"}]},
                      {"Name": "-m", "Commands": [{"Name": "<message>"}]}]},
            {"Name": "p2", "Args": [{"Name": "<src>", "Description": "What to read"}]}]
        script = subprocess.run([TABTREE], input=json.dumps(document).encode(),
                                capture_output=True, check=True).stdout
        with open(os.path.join(home, "args.sh"), "wb") as f:
            f.write(script)
        # A function, so that a line costs the shell no process of its own: it
        # gets the same words as a program would.
        cls.log = os.path.join(home, "args.log")
        with open(os.path.join(home, "stand-in.sh"), "w") as f:
            # It counts its runs: a screen still showing the last one's mark
            # tells nothing of this one.
            f.write("args() { printf '%%s\\0' \"$@\" >'%s'; ran=$((${ran:-0} + 1));"
                    " echo \"ARGS-DONE $ran\"; }\n" % cls.log)
        cls.cwd = os.path.join(home, "work")
        os.makedirs(os.path.join(cls.cwd, "vt", "sub"))
        open(os.path.join(cls.cwd, "vt", "notes.txt"), "w").close()
        cls.locpath = locales.folder(os.path.join(home, "locales"))

    @classmethod
    def tearDownClass(cls):
        cls.sandbox.close()

    def received(self, term, keys):
        """What the program got after `keys` and Enter, or None."""
        if os.path.exists(self.log):
            os.remove(self.log)
        term.send(term.CLEAR_LINE, keys[0],
                  *[(key,) if key in self.KEYS else key for key in keys[1:]], ("Enter",))
        # The program's mark for this run, then the prompt: the shell is ready
        # for the next line.
        term.ran = getattr(term, "ran", 0) + 1
        done = "\nARGS-DONE %d\n" % term.ran
        try:
            term.wait_for(lambda s: done in "\n" + s and s.rstrip().endswith(PROMPT.rstrip()),
                          "the program's run")
        except AssertionError as failure:
            term.keys("C-c")
            if not os.path.exists(self.log):
                term.ran -= 1
            self.fail(str(failure))
        with open(self.log, "rb") as f:
            return f.read().split(b"\0")[:-1]

    def terminal(self, shell, locale="C.UTF-8", setup=()):
        """A shell in `locale` with the stand-in defined, `setup` run, the
        script sourced."""
        term = Terminal(shell, self.sandbox.path, cwd=self.cwd, env={
            "LANG": locale, "LC_ALL": locale, "LOCPATH": self.locpath})
        self.addCleanup(term.close)
        for command in list(setup) + ["source ../stand-in.sh", "source ../args.sh"]:
            term.run(command)
        return term

    def run_cases(self, term, cases, **labels):
        for keys, expected in cases:
            with self.subTest(typed=keys, **labels):
                got = self.received(term, keys)
                ran = [f for f in os.listdir(self.cwd) if f.startswith("canary")]
                for f in ran:
                    os.remove(os.path.join(self.cwd, f))
                self.assertEqual(ran, [], "the line ran code from the document")
                self.assertEqual(got, [w.encode() for w in expected])

    def check(self, shell, locale):
        self.run_cases(self.terminal(shell, locale), self.cases(shell), shell=shell,
                       locale=locale)

    @only("bash")
    def test_bash_at_each_compatibility_level(self):
        # A level changes how bash reads some expansions (bash 5.2 at 4.2 or
        # below drops a backslash of a replacement): the names that hold
        # backslashes, quotes and history characters, in every quote, at
        # every level below the shell's own.
        version = shells.version("bash")
        own = version[0] * 10 + version[1]
        term = self.terminal("bash")
        names = {node: self.HARD[node] for node in ("n4", "n8", "h5")}
        cases = [(["args %s %s" % (node, opener), "Tab"], [node, name])
                 for opener in self.OPENERS for node, name in names.items()]
        before = None
        for level in [level for level in (31, 32, 40, 41, 42, 43, 44, 50, 51) if level < own]:
            # Before 4.3 each level is a shopt of its own.
            if version >= (4, 3):
                term.run("BASH_COMPAT=%d" % level)
            elif before:
                term.run("shopt -u compat%d; shopt -s compat%d" % (before, level))
            else:
                term.run("shopt -s compat%d" % level)
            before = level
            self.run_cases(term, cases, level=level)

    @only("bash")
    def test_bash_an_open_quote_alone_under_nounset(self):
        # The words then have no common beginning, which bash 4.2 under
        # set -u failed on, losing the line.
        term = self.terminal("bash", setup=["set -u"])
        self.run_cases(term, [(["args %s" % opener, "Tab", "h1" + opener[-1]], ["h1"])
                              for opener in ["'", '"', "$'", '$"']])

    @only("bash")
    def test_bash_on_a_screen_of_any_size(self):
        # A size set by hand is data, under set -u or not: a width of 2^31
        # columns killed bash, 08 or 1e3 aborted the Tab and lost the line,
        # a subscript's $( ) ran. The Tab that lists, then Enter: the line
        # runs as typed.
        term = self.terminal("bash", setup=["shopt -u checkwinsize 2>/dev/null || :"])
        values = ["2147483648", "100000000", "99999999999999999999", "abc", "0", "08", "0999",
                  "00080", "1e3", "-5", "", "x[$(touch canary)]", None]
        for strict in ("set +u", "set -u"):
            term.run(strict)
            for variable in ("COLUMNS", "LINES"):
                for value in values:
                    term.run("unset %s" % variable if value is None
                             else "%s=%s" % (variable, _quote(value)))
                    self.run_cases(term, [(["args h", "Tab", "Tab", "1"], ["h1"])],
                                   strict=strict, variable=variable, value=value)

    # Names of 100,000 bytes (one of them shell code) and a path as deep as
    # the program takes: the Tab completes them, nothing runs and the shell
    # lives on (zsh once overflowed its stack on a long name). Each its own
    # test: zsh before 5.5 takes about 30 s to read the 25 MB script of the
    # deep path on an idle machine.
    def at_the_edge(self, document, keys, expected, history=None):
        """`history`: a line for the shell's history, for `keys` to recall
        (typed, a line of many kilobytes is redrawn at each key)."""
        script = os.path.join(self.sandbox.path, "edge.sh")
        with open(script, "wb") as f:
            f.write(subprocess.run([TABTREE], input=document.encode(), capture_output=True,
                                   check=True).stdout)
        for shell in shells.chosen():
            with self.subTest(shell=shell):
                term = Terminal(shell, self.sandbox.path, cwd=self.cwd)
                self.addCleanup(term.close)
                term.run("source ../stand-in.sh")
                term.run("source ../edge.sh", timeout=5 * TIMEOUT)
                if history:
                    with open(os.path.join(self.sandbox.path, "edge.history"), "w") as f:
                        f.write(history + "\n")
                    term.run({"bash": "history -r", "zsh": "fc -R"}[shell] + " ../edge.history")
                self.assertEqual(self.received(term, keys), expected)
                self.assertEqual([f for f in os.listdir(self.cwd) if f.startswith("canary")], [])

    def test_a_name_of_100000_bytes(self):
        self.at_the_edge(json.dumps({"Name": "args", "Commands": [
            {"Name": "a" * 100000, "Commands": [{"Name": "child"}]}, {"Name": "b"}]}),
            ["args a", "Tab"], [b"a" * 100000])

    def test_shell_code_of_100000_bytes(self):
        self.at_the_edge(json.dumps({"Name": "args", "Commands": [
            {"Name": "x" + "$(touch canary) " * 6250}, {"Name": "b"}]}),
            ["args x", "Tab"], [b"x" + b"$(touch canary) " * 6250])

    def test_the_deepest_path(self):
        levels = 4990
        self.at_the_edge('{"Name":"args","Commands":[' + '{"Name":"d","Commands":[' * levels
                         + '{"Name":"end"}' + "]}" * levels + "]}",
                         ["", "Up", " ", "Tab"], [b"d"] * levels + [b"end"],
                         history="args" + " d" * levels)

    def in_every_locale(self, shell):
        # (TCVN, where no line can be edited, the reply tables cover.)
        for locale in locales.chosen(locales.EDITED):
            with self.subTest(shell=shell, locale=locale):
                self.check(shell, locale)

    @only("bash")
    @locales.each(locales.EDITED)
    def test_bash_in_every_locale(self):
        self.in_every_locale("bash")

    @only("zsh")
    @locales.each(locales.EDITED)
    def test_zsh_in_every_locale(self):
        self.in_every_locale("zsh")

    TWO_BYTES = ["zh_CN.GBK", "zh_TW.BIG5", "ja_JP.EUC-JP", "ja_JP.SJIS"]

    @only("bash")
    @unittest.skipUnless(*WITH_BASH_COMPLETION)
    @locales.each(TWO_BYTES)
    def test_bash_with_bash_completion_in_the_two_byte_locales(self):
        # bash-completion's own functions run beside ours at each Tab and
        # read the line in the user's locale.
        for locale in locales.chosen(self.TWO_BYTES):
            with self.subTest(locale=locale):
                term = self.terminal("bash", locale, setup=["source " + BASH_COMPLETION])
                self.run_cases(term, self.cases("bash"), locale=locale)


if __name__ == "__main__":
    harness.main(globals())
