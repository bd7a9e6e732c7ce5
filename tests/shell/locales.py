"""Legacy multibyte locales, built with localedef into a folder of the
test's own (LOCPATH points there), so that no machine set-up is needed."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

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


def chosen(names):
    """The locales of `names` to test: all of them, or those that
    TABTREE_TEST_LOCALES names (a list with commas; the matrix of older
    shells runs a few)."""
    wanted = os.environ.get("TABTREE_TEST_LOCALES")
    return [n for n in names if n in wanted.split(",")] if wanted else list(names)


def build(folder, locales=ALL):
    """Builds those of `locales` that are tested into `folder`; fails rather
    than skips if one cannot be built (is the locales package there?)."""
    os.makedirs(folder, exist_ok=True)
    locales = [entry for entry in locales if chosen([entry[0]])]

    def one(entry):
        name, source, charmap = entry
        # localedef warns (and exits 1) for charmaps that are not ASCII-compatible.
        subprocess.run(["localedef", "-f", charmap, "-i", source, os.path.join(folder, name)],
                       capture_output=True)
        return name, os.path.isdir(os.path.join(folder, name))

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for name, built in pool.map(one, locales):
            if not built:
                raise AssertionError("localedef could not build %s (is the locales package"
                                     " there?)" % name)
