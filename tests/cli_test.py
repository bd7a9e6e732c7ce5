"""The built program from outside: standard input in; standard output,
standard error and exit status out."""

import os
import signal
import subprocess
import tempfile
import time
import unittest

import harness

HERE = os.path.dirname(os.path.abspath(__file__))
TABTREE = None

WORKED = os.path.join(HERE, "fixtures", "worked-example.json")
# The documents the suites run the program on.
BUNDLED = sorted(os.path.join(d, f) for d in (os.path.join(HERE, "fixtures"),
                                              os.path.join(HERE, "..", "examples"))
                 for f in os.listdir(d) if f.endswith(".json"))

# (name, standard input, expected standard error, exit status); standard
# output is empty whenever the status is 1.
FAILURES = [
    ("empty input", b"", "error parsing the input data: byte 0 (line 1, column 1): unexpected end of input"),
    ("not JSON", b"build it",
     "error parsing the input data: byte 0 (line 1, column 1): invalid character 'b' looking for a value"),
    ("top-level list", b'[{"Name":"tool"}]',
     "error parsing the input data: byte 0: the top-level value is a list, not an object"),
    ("top-level text", b' "tool"',
     "error parsing the input data: byte 1: the top-level value is text, not an object"),
    ("second value", b'{"Name":"tool"} {}',
     "error parsing the input data: byte 16 (line 1, column 17): invalid character '{' after top-level value"),
    ("byte-order mark", b'\xef\xbb\xbf{"Name":"tool"}',
     "error parsing the input data: byte 0 (line 1, column 1): invalid character '\\xef' looking for a value"),
    ("too large a number", b'{"Name":"tool","Args":[{"Name":"x","Description":1e400}]}',
     "error parsing the input data: byte 49 (line 1, column 50): number 1e400 is too large"),
    ("top-level null", b"null", "error parsing the input data: the top-level Name is missing"),
    ("Name not text", b'{"Name":["tool"]}',
     "error parsing the input data: the top-level Name must be text, not a list"),
    ("blank in the base name", b'{"Name":"/opt/my tool"}',
     'error parsing the input data: the base name "my tool" cannot serve as a shell command name'),
    ("base name /", b'{"Name":"/"}',
     'error parsing the input data: the base name "/" cannot serve as a shell command name'),
    ("dollar in the base name", b'{"Name":"a$b"}',
     'error parsing the input data: the base name "a\\$b" cannot serve as a shell command name'),
    ("base name read as an option", b'{"Name":"/bin/-p"}',
     'error parsing the input data: the base name "-p" cannot serve as a shell command name'),
    ("base name of a zsh context", b'{"Name":"-default-"}',
     'error parsing the input data: the base name "-default-" cannot serve as a shell command '
     'name'),
    ("element not an object", b'{"Name":"tool","Commands":[{"Name":"a","Args":[1]}]}',
     "error parsing the input data: tool/a/Args[0] must be an object, not a number"),
    ("list place holding text", b'{"Name":"tool","Commands":[{"Name":"a","Commands":"b"}]}',
     "error parsing the input data: tool/a: Commands must be a list, not text"),
    ("plain node without a Name", b'{"Name":"tool","Args":[{"Name":"a"},{"IsFlag":false}]}',
     "error parsing the input data: tool/Args[1]: the Name is missing"),
]


def run(stdin=b"", args=(), **kwargs):
    return subprocess.run([TABTREE, *args], input=stdin, capture_output=True, **kwargs)




def _zsh_hash(word):
    """zsh's hash (h = h * 33 + c) of a word as its lexer leaves it: quotes
    as null tokens (outside double quotes ' too), a backslash before $, `, "
    or \\ as one, and a byte of 0x83 to 0xa2 kept escaped as two."""
    h, i, inside = 0, 0, False
    lexed = bytearray()
    while i < len(word):
        c = word[i]
        if c == 0x22:
            lexed.append(0x9e)
            inside = not inside
        elif c == 0x27 and not inside:
            lexed.append(0x9d)
        elif c == 0x5c and inside and i + 1 < len(word) and word[i + 1] in b'$`"\\':
            lexed += bytes([0x9f, word[i + 1]])
            i += 1
        elif 0x83 <= c <= 0xa2:
            lexed += bytes([0x83, c ^ 32])
        else:
            lexed.append(c)
        i += 1
    for c in lexed:
        h = (h + (h << 5) + c) & 0xFFFFFFFF
    return h


class Program(unittest.TestCase):
    def test_failures_write_one_message_and_no_script(self):
        for name, stdin, message in FAILURES:
            with self.subTest(name):
                result = run(stdin)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), message)

    def test_a_file_named_and_nothing_on_standard_input(self):
        # As a Makefile rule run with standard input at /dev/null would: the
        # message says where the document is read from.
        for args, suffix in [(["vcs.json"], " (the document is read from standard input, and the"
                              " arguments are ignored: tabtree <FILE)"), ([], "")]:
            with self.subTest(args=args):
                result = run(b"", args=args)
                self.assertEqual((result.returncode, result.stdout), (1, b""))
                self.assertEqual(result.stderr.decode(), "error parsing the input data: byte 0"
                                 " (line 1, column 1): unexpected end of input" + suffix)

    def test_a_good_document_gives_the_script_and_nothing_else(self):
        with open(WORKED, "rb") as f:
            doc = f.read()
        result = run(doc)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.startswith(b"_generate_tool_completions() {\n"))
        self.assertIn(b'\n    "tool/build: Build it"\n    "tool/build/--verbose: Talk more"\n'
                      b'    "tool/build/all: Everything"\n    "tool/--help: Show help"\n  )\n',
                      harness.without_zsh_pads(result.stdout))
        # Arguments change nothing.
        self.assertEqual(run(doc, args=["--help", "-x", "file.json"]).stdout, result.stdout)

    def test_at_a_terminal_it_says_what_it_reads(self):
        # One line on standard error, then the document is read as ever.
        import pty
        master, slave = pty.openpty()
        try:
            process = subprocess.Popen([TABTREE], stdin=slave, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE)
            os.write(master, b'{"Name": "tool"}\n\x04')
            out, err = process.communicate(timeout=60)
        finally:
            os.close(master)
            os.close(slave)
        self.assertEqual((process.returncode, err), (0, b"tabtree: reading the document (JSON) "
                                                         b"from standard input; end it with Ctrl-D\n"))
        self.assertTrue(out.startswith(b"_generate_tool_completions() {\n"))

    def test_unreadable_standard_input(self):
        for name, redirect, reason in [("a directory", "<" + HERE, "Is a directory"),
                                       ("closed", "<&-", "Bad file descriptor")]:
            with self.subTest(name):
                result = subprocess.run("exec %s %s" % (TABTREE, redirect), shell=True,
                                        capture_output=True)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(),
                                 "error parsing the input data: reading standard input: " + reason)

    def test_unwritable_standard_output(self):
        for name, redirect, reason in [("full", ">/dev/full", "No space left on device"),
                                       ("closed", ">&-", "Bad file descriptor")]:
            with self.subTest(name):
                result = subprocess.run("exec %s <%s %s" % (TABTREE, WORKED, redirect),
                                        shell=True, capture_output=True)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode(), "error writing the script: " + reason)

    def test_non_blocking_descriptors_with_slow_ends(self):
        # A parent may leave either pipe non-blocking; a slow other end is
        # waited for, not reported.
        entries = ",".join('{"Name":"c%d","Description":"%s"}' % (i, "d" * 100)
                           for i in range(5000))
        doc = ('{"Name":"tool","Commands":[%s]}' % entries).encode()
        whole = run(doc).stdout
        self.assertGreater(len(whole), 4 * 65536)
        for slow in ("stdin", "stdout"):
            with self.subTest(slow):
                in_r, in_w = os.pipe()
                out_r, out_w = os.pipe()
                os.set_blocking(in_r if slow == "stdin" else out_w, False)
                proc = subprocess.Popen([TABTREE], stdin=in_r, stdout=out_w,
                                        stderr=subprocess.PIPE)
                os.close(in_r)
                os.close(out_w)
                for at in range(0, len(doc), 65536):
                    if slow == "stdin":
                        time.sleep(0.01)
                    os.write(in_w, doc[at:at + 65536])
                os.close(in_w)
                got = []
                while True:
                    if slow == "stdout":
                        time.sleep(0.01)
                    chunk = os.read(out_r, 65536)
                    if not chunk:
                        break
                    got.append(chunk)
                os.close(out_r)
                self.assertEqual((proc.wait(), proc.stderr.read()), (0, b""))
                self.assertTrue(b"".join(got) == whole)

    def test_past_the_file_size_limit(self):
        entries = ",".join('{"Name":"c%d"}' % i for i in range(2000))
        with tempfile.TemporaryDirectory() as tmp:
            result = subprocess.run(["bash", "-c", "ulimit -f 8; exec \"$0\" >%s/out" % tmp,
                                     TABTREE], capture_output=True,
                                    input=('{"Name":"tool","Commands":[%s]}' % entries).encode())
        self.assertEqual((result.returncode, result.stderr.decode()),
                         (1, "error writing the script: File too large"))

    def test_entry_lines_keep_zshs_string_tree_from_a_chain(self):
        # zsh 5.8 and 5.9 file each entry under a hash of its lexed bytes and
        # send every one whose hash has bit 31 set the same way (sourcing
        # then costs the square of the entries): the empty quotes after each
        # word clear that bit, by this model of zsh's lexer, in every bundled
        # document and across the output buffer's ends.
        big = ",".join('{"Name":"c%d","Description":"%s \u00e9\u3042 \\"$x\\""}' % (i, "d" * (i % 97))
                       for i in range(20000))
        docs = [open(f, "rb").read() for f in BUNDLED] + [
            ('{"Name":"tool","Commands":[%s]}' % big).encode()]
        for doc in docs:
            script = run(doc, check=True).stdout
            lines = script.split(b"\n")
            entries = lines[lines.index(b"  local array=(") + 1:lines.index(b"  )")]
            chained = [e for e in entries if _zsh_hash(e[4:]) >> 31]
            with self.subTest(doc=doc[:60]):
                self.assertEqual(chained, [])
                # (Unpadded, about half would be.)
                self.assertGreater(sum(_zsh_hash(harness.without_zsh_pads(e)[4:]) >> 31
                                       for e in entries), len(entries) // 4)

    def test_a_big_script_streams_whole(self):
        # Far more than one buffer of output: all of it arrives, in order.
        entries = ",".join('{"Name":"c%d","Description":"%s"}' % (i, "d" * 100)
                           for i in range(20000))
        result = run(('{"Name":"tool","Commands":[%s]}' % entries).encode())
        self.assertEqual(result.returncode, 0)
        lines = [l for l in harness.without_zsh_pads(result.stdout).split(b"\n")
                 if l.startswith(b'    "tool/')]
        self.assertEqual(len(lines), 20000)
        self.assertEqual(lines[-1], b'    "tool/c19999: ' + b"d" * 100 + b'"')

    def test_nesting_at_the_limit_in_a_small_stack(self):
        # Top object 1, Args list 2, node 3: a Description nested from level 4
        # reaches the limit with 9997 levels; one more is refused.
        def described(value):
            return '{"Name":"t","Args":[{"Name":"x","Description":%s}]}' % value

        def chain(innermost):
            nodes = 4999  # a Commands chain takes two levels a node
            return ('{"Name":"t","Commands":' + '[{"Name":"n","Commands":' * (nodes - 1)
                    + "[%s]" % innermost + "}]" * (nodes - 1) + "}")

        def nested_list(n):
            return "[" * n + "]" * n

        def nested_object(n):
            return '{"k":' * (n - 1) + "{}" + "}" * (n - 1)

        cases = [
            ("lists", described(nested_list(9997)), described(nested_list(9998)),
             ['    "t/x: %s"' % nested_list(9997)]),
            ("objects", described(nested_object(9997)), described(nested_object(9998)),
             ['    "t/x: %s"' % nested_object(9997).replace('"', '\\"')]),
            ("a Commands chain", chain('{"Name":"n"}'), chain('{"Name":"n","Args":[[]]}'),
             ['    "t%s: "' % ("/n" * (i + 1)) for i in range(4999)]),
        ]
        for stack in ("", "ulimit -s 1024; "):
            for name, doc, deeper, entries in cases:
                with self.subTest(name, stack=stack or "default"):
                    result = subprocess.run(["bash", "-c", stack + 'exec "$0"', TABTREE],
                                            input=doc.encode(), capture_output=True)
                    self.assertEqual((result.returncode, result.stderr), (0, b""))
                    lines = harness.without_zsh_pads(result.stdout).decode().split("\n")
                    start = lines.index("  local array=(")
                    self.assertEqual(lines[start + 1:start + 2 + len(entries)], entries + ["  )"])
                    result = subprocess.run(["bash", "-c", stack + 'exec "$0"', TABTREE],
                                            input=deeper.encode(), capture_output=True)
                    self.assertEqual((result.returncode, result.stdout), (1, b""))
                    self.assertRegex(result.stderr.decode(), r"^error parsing the input data: "
                                     r"byte \d+ \(line 1, column \d+\): nesting deeper than 10000 levels$")

    def test_a_reader_that_goes_away(self):
        entries = ",".join('{"Name":"c%d"}' % i for i in range(200000))
        proc = subprocess.Popen([TABTREE], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)
        proc.stdin.write(('{"Name":"tool","Commands":[%s]}' % entries).encode())
        proc.stdin.close()
        proc.stdout.read(100)
        proc.stdout.close()
        self.assertEqual(proc.wait(), -signal.SIGPIPE)
        self.assertEqual(proc.stderr.read(), b"")

    def test_an_input_file_that_shrinks_meanwhile(self):
        # Whenever the truncation lands, the run either finishes whole or
        # fails with a message: it never dies of the signal.
        entries = ",".join('{"Name":"c%d","Description":"%s"}' % (i, "d" * 200)
                           for i in range(100000))
        with tempfile.NamedTemporaryFile() as doc:
            doc.write(('{"Name":"tool","Commands":[%s]}' % entries).encode())
            doc.flush()
            for delay in (0.0, 0.01, 0.03):
                with self.subTest(delay=delay), open(doc.name, "rb") as stdin:
                    proc = subprocess.Popen([TABTREE], stdin=stdin, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE)
                    time.sleep(delay)
                    os.truncate(doc.name, 1000)
                    err = proc.communicate()[1].decode()
                    self.assertIn(proc.returncode, (0, 1))
                    if proc.returncode == 1:
                        self.assertTrue(err.startswith("error parsing the input data: "), err)
                doc.seek(0)
                doc.write(('{"Name":"tool","Commands":[%s]}' % entries).encode())
                doc.flush()

    @unittest.skipIf(os.environ.get("TABTREE_SANITIZED"), "the sanitizers need more address space")
    def test_running_out_of_memory(self):
        # Short of memory at reading, at decoding or not at all: a message and
        # no output, or the whole script; never a crash.
        entries = ",".join('{"Name":"c%d","Description":"%s"}' % (i, "d" * 300)
                           for i in range(100000))
        doc = ('{"Name":"tool","Commands":[%s]}' % entries).encode()
        seen = set()
        for kib in (40000, 60000, 200000):
            with self.subTest(kib=kib):
                result = subprocess.run(["bash", "-c", "ulimit -v %d; exec \"$0\"" % kib, TABTREE],
                                        input=doc, capture_output=True)
                if result.returncode == 0:
                    self.assertTrue(result.stdout.endswith(b"fi\n"))
                else:
                    self.assertEqual((result.returncode, result.stdout), (1, b""))
                    self.assertRegex(result.stderr.decode(), "^error parsing the input data: "
                                     "(reading standard input: )?out of memory$")
                seen.add(result.returncode)
        self.assertEqual(seen, {0, 1})

    @unittest.skipIf(os.environ.get("TABTREE_SANITIZED"), "the sanitizers need more address space")
    def test_short_of_memory_nothing_is_half_written(self):
        # Many small entries, then one large text: a description, a rendered
        # one, a name that each path below it repeats. At every limit the run
        # writes the whole script or nothing.
        small = ",".join('{"Name":"c%d","Description":"%s"}' % (i, "d" * 100) for i in range(3000))
        large = "x\\\"" * (4 << 20)
        for name, node in [
                ("description", '{"Name":"big","Description":"%s"}' % large),
                ("rendered description", '{"Name":"big","Description":{"k":"%s"}}' % large),
                ("name", '{"Name":"%s","Commands":[{"Name":"a"},{"Name":"b"}]}' % large)]:
            doc = ('{"Name":"tool","Commands":[%s,%s]}' % (small, node)).encode()
            whole = run(doc).stdout
            seen = set()
            for kib in range(20000, 140001, 8000):
                with self.subTest(name, kib=kib):
                    result = subprocess.run(["bash", "-c", "ulimit -v %d; exec \"$0\"" % kib,
                                             TABTREE], input=doc, capture_output=True)
                    if result.returncode == 0:
                        self.assertTrue(result.stdout == whole)
                    else:
                        self.assertEqual((result.returncode, len(result.stdout)), (1, 0))
                        self.assertRegex(result.stderr.decode(), "^error parsing the input "
                                         "data: (reading standard input: )?out of memory$")
                    seen.add(result.returncode)
            self.assertEqual(seen, {0, 1}, name)

    def test_an_input_pipe_cut_short(self):
        with open(WORKED, "rb") as f:
            doc = f.read()
        result = run(doc[:len(doc) // 2])
        self.assertEqual((result.returncode, result.stdout), (1, b""))
        self.assertTrue(result.stderr.startswith(b"error parsing the input data: byte "))

    def test_every_bundled_document_gives_a_script(self):
        # The documents the shell suites run the program on: where it is built
        # with sanitizers, these runs stand for theirs (the script is the same
        # bytes whichever build wrote it).
        for doc in BUNDLED:
            with self.subTest(os.path.basename(doc)), open(doc, "rb") as f:
                result = run(f.read())
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.assertIn(b"complete -o default -F _complete_", result.stdout)

    def test_the_script_passes_the_shells_own_checks(self):
        docs = [WORKED] + [os.path.join(HERE, "fixtures", f) for f in ("faults.json", "hostile.json")]
        examples = os.path.join(HERE, "..", "examples")
        docs += [os.path.join(examples, f) for f in sorted(os.listdir(examples))
                 if f.endswith(".json")]
        for doc in docs:
            with self.subTest(os.path.basename(doc)), tempfile.NamedTemporaryFile(
                    suffix=".sh") as script:
                with open(doc, "rb") as f:
                    script.write(run(f.read(), check=True).stdout)
                script.flush()
                for check in (["bash", "-n"], ["zsh", "-n"], ["shellcheck", "-s", "bash"]):
                    result = subprocess.run(check + [script.name], capture_output=True, text=True)
                    self.assertEqual(result.returncode, 0, "%s: %s%s" % (check, result.stdout,
                                                                         result.stderr))


if __name__ == "__main__":
    harness.main(globals())
