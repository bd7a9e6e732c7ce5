"""What the Python test files share: they take the built program as
--tabtree PATH and run their unittest cases against it."""

import argparse
import os
import sys
import unittest


def main(module_globals):
    """Sets TABTREE in the calling test module and runs its tests; other
    arguments (a test name, -v) go to unittest."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--tabtree", required=True)
    args, rest = parser.parse_known_args()
    module_globals["TABTREE"] = os.path.abspath(args.tabtree)
    unittest.main(module=module_globals["__name__"], argv=[sys.argv[0]] + rest)


def chosen(variable, values):
    """Those of `values` to test: all, or those that the environment
    variable `variable` names (a list with commas)."""
    wanted = os.environ.get(variable)
    return [v for v in values if v in wanted.split(",")] if wanted else list(values)


def each(variable, values):
    """Marks a test that runs once for each of `values` (those chosen): the
    suite gives it an entry a value, each naming its value in `variable`."""
    def mark(test):
        test.each = (variable, list(values))
        return test
    return mark


def without_zsh_pads(script):
    """The script (bytes) with each entry line's word as the entry list's
    format has it: without the empty quotes after it ('' and "") that keep
    zsh's string tree from a chain."""
    return b"\n".join(_unpadded(line) if line.startswith(b'    "') else line
                      for line in script.split(b"\n"))


def _unpadded(line):
    """An entry line up to its last quoted piece that holds something."""
    i, kept = 4, len(line)
    while i < len(line):
        quote = line[i:i + 1]
        if quote not in (b'"', b"'"):
            return line
        j = i + 1
        while j < len(line) and line[j:j + 1] != quote:
            j += 2 if quote == b'"' and line[j:j + 1] == b"\\" else 1
        if j >= len(line):
            return line
        if j > i + 1:
            kept = j + 1
        i = j + 1
    return line[:kept]
