"""Legacy multibyte locales, built with localedef into a folder of the
test's own (LOCPATH points there), so that no machine set-up is needed."""

import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402

# (locale name, source, charmap). In the first five a byte of 0x40 and up
# after a non-ASCII byte is read as part of one character (Shift-JIS is
# not even ASCII-compatible); in the EUC sets, GB2312 and CP949 the lead
# byte of a character may end a line; in Shift-JIS X0213 and Johab a
# character's second byte may be ":" or " "-like ASCII; TCVN is one that
# glibc's own functions stumble over.
CJK = [
    ("zh_TW.BIG5", "zh_TW", "BIG5"),
    ("zh_HK.BIG5-HKSCS", "zh_HK", "BIG5-HKSCS"),
    ("zh_CN.GBK", "zh_CN", "GBK"),
    ("zh_CN.GB18030", "zh_CN", "GB18030"),
    ("ja_JP.SJIS", "ja_JP", "SHIFT_JIS"),
]
OTHERS = [
    ("ja_JP.EUC-JP", "ja_JP", "EUC-JP"),
    ("ko_KR.EUC-KR", "ko_KR", "EUC-KR"),
    ("zh_TW.EUC-TW", "zh_TW", "EUC-TW"),
    ("zh_CN.GB2312", "zh_CN", "GB2312"),
    ("ko_KR.CP949", "ko_KR", "CP949"),
    ("ja_JP.SHIFT_JISX0213", "ja_JP", "SHIFT_JISX0213"),
    ("ko_KR.JOHAB", "ko_KR", "JOHAB"),
    ("vi_VN.TCVN", "vi_VN", "TCVN5712-1"),
]
ALL = CJK + OTHERS
# Every locale with C and POSIX; and those a line can be edited in (neither
# shell edits one in TCVN: bash shows no prompt, zsh garbles the line).
EVERY = ["C", "POSIX"] + [name for name, _, _ in ALL]
EDITED = ["C.UTF-8", "C"] + [name for name, _, _ in ALL if name != "vi_VN.TCVN"]


def chosen(names):
    """The locales of `names` to test: all of them, or those that
    TABTREE_TEST_LOCALES names (a list with commas; the matrix of older
    shells runs a few)."""
    return harness.chosen("TABTREE_TEST_LOCALES", names)


def each(names):
    """Marks a test that runs once in each of the locales `names` (those
    chosen), an entry a locale."""
    return harness.each("TABTREE_TEST_LOCALES", names)


def folder(own, locales=ALL):
    """The folder of the built locales: the one that TABTREE_TEST_LOCPATH
    names (built once for the whole suite), or else `own`, with `locales`
    built now."""
    shared = os.environ.get("TABTREE_TEST_LOCPATH")
    if shared:
        return shared
    build(own, locales)
    return own


def build(folder, locales=ALL):
    """Builds those of `locales` that are tested and not built yet into
    `folder`; fails rather than skips if one cannot be built (is the locales
    package there?)."""
    os.makedirs(folder, exist_ok=True)
    locales = [entry for entry in locales
               if chosen([entry[0]]) and not os.path.isdir(os.path.join(folder, entry[0]))]

    def one(entry):
        name, source, charmap = entry
        # Built aside and moved in whole: a locale there is a complete one.
        aside = os.path.join(folder, ".%s.%d" % (name, os.getpid()))
        # localedef warns (and exits 1) for charmaps that are not ASCII-compatible.
        subprocess.run(["localedef", "-f", charmap, "-i", source, aside], capture_output=True)
        try:
            os.rename(aside, os.path.join(folder, name))
        except OSError:
            # Not built, or built meanwhile by another run.
            shutil.rmtree(aside, ignore_errors=True)
        return name, os.path.isdir(os.path.join(folder, name))

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name, built in pool.map(one, locales):
            if not built:
                raise AssertionError("localedef could not build %s (is the locales package"
                                     " there?)" % name)


if __name__ == "__main__":
    # The suite's set-up: every locale into the folder named.
    build(sys.argv[1])
