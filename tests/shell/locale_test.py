"""The script under legacy multibyte locales. In Big5, Big5-HKSCS, GBK and
GB18030 a shell reads a byte of 0x40 and up after a non-ASCII byte as part of
one character, so a backslash there could escape nothing. Names and
descriptions that put such a character before each special byte must run
nothing when sourced or completed, and read back as in UTF-8. Shift-JIS is
not even ASCII-compatible: there we ask only that nothing runs."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import harness  # noqa: E402
import locales  # noqa: E402
import shells  # noqa: E402

TABTREE = None

# The locales, and whether the words must read back as in UTF-8.
LOCALES = [(name, charmap != "SHIFT_JIS") for name, _, charmap in locales.CJK]

# A CJK character whose last UTF-8 byte is a lead byte in all of them, and
# Latin-1 ones (Á ends in 0x81, a Shift-JIS lead byte).
LEADS = ["中", "é", "Á", "ü"]


def tails(n):
    """What follows the character: each special byte, code, and nothing."""
    return ['"', "$", "`", "\\", "\\\\\"", "$(touch canary-%d)" % n, "`touch canary-%d`" % n,
            '"); }; touch canary-%d; _x() { y=(中"' % n, ""]


def documents():
    """A document per lead and tail, so that no break-out hides behind another
    that fails to parse."""
    docs, n = [], 0
    for lead in LEADS:
        for tail in tails(n):
            n += 1
            docs.append({"Name": "tool", "Commands": [
                {"Name": "c", "Description": lead + tail,
                 "Commands": [{"Name": "s" + lead + tail.replace(" ", ""),
                               "Description": lead + tail + lead}]},
                {"Name": "d", "Description": tail + lead}]})
    return docs


class LegacyLocales(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="tabtree-locale-")
        cls.locales = locales.folder(os.path.join(cls.dir, "locales"), locales.CJK)
        cls.count = 0
        for doc in documents():
            cls.count += 1
            with open(os.path.join(cls.dir, "tool-%d.sh" % cls.count), "wb") as f:
                f.write(subprocess.run([TABTREE], input=json.dumps(doc).encode(),
                                       capture_output=True, check=True).stdout)
        cls.work = os.path.join(cls.dir, "work")
        os.mkdir(cls.work)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir, ignore_errors=True)

    def replies(self, shell, locale):
        """What the generator hands back at the top and below the command
        (a heading and the lines), as bytes, after each script was sourced
        twice in a subshell of its own."""
        offset = 0 if shell == "bash" else 1
        # Each walk's heading, then its lines: zsh's generator hands them
        # back in REPLY and reply.
        show = "" if shell == "bash" else \
            "; print -r -- \"$REPLY\"; ((${#reply})) && print -rl -- \"${reply[@]}\""
        # A stand-in compdef: the script then leaves compinit alone.
        program = ["compdef() { :; }"] + ["(source ../tool-%d.sh; source ../tool-%d.sh;"
                   " _generate_tool_completions %d tool ''%s; _generate_tool_completions %d tool c ''%s)"
                   % (n, n, 1 + offset, show, 2 + offset, show) for n in range(1, self.count + 1)]
        env = {"PATH": os.environ["PATH"], "HOME": self.work, "LOCPATH": self.locales,
               "LC_ALL": locale}
        argv = {"bash": ["--norc", "--noprofile"], "zsh": ["-f"]}[shell]
        result = subprocess.run([shells.binary(shell)] + argv,
                                input="\n".join(program).encode() + b"\n",
                                capture_output=True, cwd=self.work, env=env)
        return result

    @locales.each([name for name, _ in LOCALES])
    def test_nothing_runs_and_words_read_back(self):
        for shell in shells.chosen():
            with self.subTest(shell=shell):
                expected = self.replies(shell, "C.UTF-8")
                self.assertEqual(expected.stderr, b"")
                self.assertEqual(len(expected.stdout.splitlines()), 5 * self.count)
                for locale, exact in [l for l in LOCALES if locales.chosen([l[0]])]:
                    with self.subTest(shell=shell, locale=locale):
                        got = self.replies(shell, locale)
                        ran = sorted(os.listdir(self.work))
                        for f in ran:
                            os.remove(os.path.join(self.work, f))
                        self.assertEqual(ran, [], "the script ran code from the document")
                        if exact:
                            self.assertEqual(got.stderr, b"")
                            self.assertEqual(got.stdout, expected.stdout)


if __name__ == "__main__":
    harness.main(globals())
