"""tools/argparse_tree.py on a real argparse parser (tests/fixtures/
argparse_tool.py): the document it writes, and what that gives at Tab in
bash and zsh through the script tabtree makes of it."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "shell"))
sys.path.insert(0, HERE)
import harness  # noqa: E402
import shells  # noqa: E402
from reply_test import COMPADD_STUB, sh_quote  # noqa: E402

EXPORTER = os.path.join(HERE, "..", "tools", "argparse_tree.py")
FIXTURES = os.path.join(HERE, "fixtures")
TABTREE = None


def export(*args):
    return subprocess.run([sys.executable, EXPORTER, *args], cwd=FIXTURES, capture_output=True,
                          text=True)


def entries(document):
    """The document as the script's entry lines read, path: description."""
    out = []

    def walk(node, path):
        for child in node.get("Args", []) + node.get("Commands", []):
            name = ("--" if child.get("IsFlag") else "") + child["Name"]
            out.append("%s/%s: %s" % (path, name, child.get("Description", "")))
            walk(child, path + "/" + name)
    walk(document, document["Name"])
    return out


class Exporter(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = export("argparse_tool:build_parser", "--name", "deploytool")
        assert result.returncode == 0, result.stderr
        cls.document = json.loads(result.stdout)
        cls.lines = entries(cls.document)

    def test_the_document(self):
        self.assertEqual(self.document["Name"], "deploytool")
        self.assertEqual(self.document["Description"], "Ship services.")
        for line in [
                # Aliases with the command's description; two levels deep.
                "deploytool/up: Start services", "deploytool/start: Start services",
                "deploytool/config/load: Read settings",
                # Long options as flags, short ones as nodes, help as shown.
                "deploytool/-v: Talk more (repeatable)", "deploytool/--verbose: Talk more (repeatable)",
                "deploytool/up/--env: Where (default: dev)", "deploytool/up/--tag: Label it; 100% safe",
                # Choices as values; a value typed as a placeholder.
                "deploytool/up/--env/dev: ", "deploytool/up/--env/prod: ",
                "deploytool/up/--tag/<TAG>: ", "deploytool/up/--port/<port>: ",
                "deploytool/up/-o/<file>: ", "deploytool/up/--output/<file>: ",
                "deploytool/config/load/<file>: A settings file",
                "deploytool/up/<services>: What to start", "deploytool/config/show/json: How",
                # A switch takes nothing.
                "deploytool/up/--quiet: Say nothing"]:
            with self.subTest(line=line):
                self.assertIn(line, self.lines)
        hidden = [line for line in self.lines if "secret" in line or "debug-dump" in line
                  or "--quiet/" in line or "--verbose/" in line]
        self.assertEqual(hidden, [])

    def test_the_name_is_never_the_exporters(self):
        # A parser made without prog takes it from sys.argv[0].
        result = export("argparse_tool:build_parser")
        self.assertEqual((result.returncode, json.loads(result.stdout)["Name"]),
                         (0, "argparse_tool"))
        result = export("argparse_tool")
        self.assertEqual((result.returncode, result.stdout), (1, ""))
        self.assertIn("MODULE:OBJECT", result.stderr)

    def test_through_the_script_in_both_shells(self):
        # (typed, what the completion offers)
        cases = [("deploytool st", ["start"]), ("deploytool up --env ", ["dev", "prod"]),
                 ("deploytool up --env dev --q", ["--quiet"]),
                 ("deploytool config show ", ["json", "yaml"]),
                 ("deploytool up --tag ", []), ("deploytool -", ["-h", "--help", "-v", "--verbose"])]
        with tempfile.TemporaryDirectory() as tmp:
            script = os.path.join(tmp, "deploytool.sh")
            with open(script, "wb") as f:
                f.write(subprocess.run([TABTREE], input=json.dumps(self.document).encode(),
                                       capture_output=True, check=True).stdout)
            bash = ["source %s" % sh_quote(script)] + [
                "COMP_LINE=%s; COMP_POINT=%d; COMP_TYPE=9; _complete_deploytool_bash;"
                " printf '%%s\\n' ${COMPREPLY[@]+\"${COMPREPLY[@]}\"}; echo ---"
                % (sh_quote(line), len(line)) for line, _ in cases]
            zsh = [COMPADD_STUB, "compadd() { compadd_options \"$@\"; local w; for w in"
                   " \"${(@P)opts[-a]}\"; do [[ $w == \"$PREFIX\"* ]] && print -r -- $w; done; }",
                   "source %s" % sh_quote(script)] + [
                "words=(%s); CURRENT=%d; PREFIX=%s; _complete_deploytool_zsh; echo ---"
                % (" ".join(sh_quote(w) for w in line.split(" ")), len(line.split(" ")),
                   sh_quote(line.split(" ")[-1])) for line, _ in cases]
            for kind, program in [("bash", bash), ("zsh", zsh)]:
                if kind not in shells.CHOSEN:
                    continue
                result = subprocess.run([shells.binary(kind), "-f" if kind == "zsh" else "--norc"],
                                        input="\n".join(program) + "\n", capture_output=True,
                                        text=True, cwd=tmp)
                self.assertEqual(result.stderr, "", kind)
                got = [block.split() for block in result.stdout.split("---\n")[:-1]]
                for (line, expected), words in zip(cases, got):
                    with self.subTest(shell=kind, line=line):
                        self.assertEqual(sorted(words), sorted(expected))


if __name__ == "__main__":
    harness.main(globals())
