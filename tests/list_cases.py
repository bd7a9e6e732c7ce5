"""The entries a Python test file makes in the suite, a line each: a test
(Class.method), or a class whose tests share one costly set-up (Class), and
after a test run once for each of several values (locales, awks) the
variable that names one of them (VARIABLE=VALUE, a line a value). Skipped
tests are left out: TABTREE_TEST_SHELL, TABTREE_TEST_LOCALES and the like
say what is tested, as when the tests run.

    python3 tests/list_cases.py tests/shell/reply_test.py"""

import importlib.util
import sys
import unittest

import harness


def entries(path):
    spec = importlib.util.spec_from_file_location("listed", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    loader = unittest.TestLoader()
    for name, cls in vars(module).items():
        if not (isinstance(cls, type) and issubclass(cls, unittest.TestCase)
                and cls.__module__ == "listed") or getattr(cls, "__unittest_skip__", False):
            continue
        tests = [(method, getattr(cls, method)) for method in loader.getTestCaseNames(cls)]
        tests = [(method, f) for method, f in tests if not getattr(f, "__unittest_skip__", False)]
        if tests and getattr(cls, "one_entry", False):
            yield name
            continue
        for method, f in tests:
            if hasattr(f, "each"):
                variable, values = f.each
                for value in harness.chosen(variable, values):
                    yield "%s.%s %s=%s" % (name, method, variable, value)
            else:
                yield "%s.%s" % (name, method)


if __name__ == "__main__":
    for entry in entries(sys.argv[1]):
        print(entry)
