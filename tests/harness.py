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
