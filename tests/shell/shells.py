"""The shells the tests run in. By default the bash and zsh found on PATH;
TABTREE_TEST_SHELL names one shell binary instead (any bash or zsh, such as
an older release), and the tests of the other kind are then skipped."""

import functools
import os
import shutil
import subprocess
import unittest

KINDS = ("bash", "zsh")


@functools.lru_cache(maxsize=None)
def _ask(binary):
    """(kind, version tuple) of the shell at `binary`, asked of the shell."""
    out = subprocess.run([binary, "-c", 'echo "${ZSH_VERSION:-}|${BASH_VERSION:-}"'],
                         capture_output=True, text=True, check=True, env={}).stdout.strip()
    zsh, _, bash = out.partition("|")
    kind, version = ("zsh", zsh) if zsh else ("bash", bash)
    numbers = []
    for part in version.replace("(", ".").split("."):
        if not part.isdigit():
            break
        numbers.append(int(part))
    return kind, tuple(numbers)


def _chosen():
    binary = os.environ.get("TABTREE_TEST_SHELL")
    if not binary:
        # By path: a test may run a shell with another PATH.
        return {kind: shutil.which(kind) or kind for kind in KINDS}
    binary = os.path.abspath(binary if os.sep in binary else shutil.which(binary) or binary)
    return {_ask(binary)[0]: binary}


CHOSEN = _chosen()


def chosen(kinds=KINDS):
    """The kinds of `kinds` ("bash", "zsh") among the shells tested."""
    return [kind for kind in kinds if kind in CHOSEN]


def binary(kind):
    """The binary to run for `kind` ("bash" or "zsh"); the system's where
    that kind was not chosen (for tests that need one only as a tool)."""
    return CHOSEN.get(kind, kind)


def version(kind):
    return _ask(binary(kind))[1]


def only(kind):
    """Skips a test or class unless `kind` is among the shells tested."""
    return unittest.skipUnless(kind in CHOSEN, "%s is not among the shells tested" % kind)
