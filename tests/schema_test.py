"""The document's JSON Schema (schema/command-tree.schema.json), as an
editor uses it: every bundled document passes, and the near misses of the
five keys, which the program reads as no key at all, are marked."""

import glob
import json
import os
import shutil
import subprocess
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCHEMA = os.path.join(ROOT, "schema", "command-tree.schema.json")

# Run by a Python that has the library (Debian's python3-jsonschema is
# Debian's Python's): for each document on standard input, a line of the
# problems found, as JSON.
VALIDATE = """
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
for line in sys.stdin:
    document = json.loads(json.loads(line))
    print(json.dumps(sorted(e.message for e in validator.iter_errors(document))))
"""


def validator():
    """A Python that can import jsonschema."""
    for python in dict.fromkeys([shutil.which("python3"), "/usr/bin/python3"]):
        if python and subprocess.run([python, "-c", "import jsonschema"],
                                     capture_output=True).returncode == 0:
            return python
    raise AssertionError("no Python here has jsonschema (Debian: python3-jsonschema)")


def problems(texts):
    """The schema's problems with each document text."""
    result = subprocess.run([validator(), "-c", VALIDATE, SCHEMA],
                            input="".join(json.dumps(t) + "\n" for t in texts),
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise AssertionError(result.stderr)
    return [json.loads(line) for line in result.stdout.splitlines()]


class Schema(unittest.TestCase):
    def test_every_bundled_document_passes(self):
        files = sorted(glob.glob(os.path.join(ROOT, "tests", "fixtures", "*.json")) +
                       glob.glob(os.path.join(ROOT, "examples", "*.json")))
        # (Bytes that are not UTF-8 stand for themselves; the program reads them.)
        texts = [open(f, "rb").read().decode("utf-8", "surrogateescape") for f in files]
        for f, found in zip(files, problems(texts)):
            with self.subTest(os.path.basename(f)):
                self.assertEqual(found, [])

    def test_near_misses_of_the_keys_are_marked(self):
        # (document, whether the schema marks it)
        cases = [
            ({"Name": "t", "commands": []}, True),
            ({"Name": "t", "Commands": [{"Name": "a", "Flags": []}]}, True),
            ({"Name": "t", "Commands": [{"Name": "a", "isFlag": True}]}, True),
            ({"Name": "t", "Commands": [{"Name": "a", "description": "x"}]}, True),
            ({"Name": "t", "Args": [{"Name": "a", "Subcommands": []}]}, True),
            ({"Name": "t", "Commands": {"x": {"Name": "a", "Options": []}}}, True),
            ({"NAME": "t"}, True),
            ({"Name": "t", "Commands": [{"Description": "no name"}]}, True),
            ({"Name": "t", "Commands": "build"}, True),
            # Keys that are no near miss are the writer's own.
            ({"Name": "t", "Version": "1.0", "Commands": [{"Name": "a", "Hidden": True}]}, False),
            ({"Name": "t", "Args": [{"IsFlag": True, "Name": 7}]}, False),
        ]
        for (document, marked), found in zip(cases, problems([json.dumps(c) for c, _ in cases])):
            with self.subTest(document=document):
                self.assertEqual(bool(found), marked, found)


if __name__ == "__main__":
    unittest.main()
