"""The entry lines of a document, as a Python script a user might write: the
alternative the generation benchmark compares against."""

import json
import sys
import unicodedata

sys.setrecursionlimit(100_000)
SHOWN = set("L M N P S".split())
SHORT = {'"': '\\"', "\\": "\\\\", "$": "\\$", "`": "\\`", "\a": "\\a", "\b": "\\b",
         "\f": "\\f", "\n": "\\n", "\r": "\\r", "\t": "\\t", "\v": "\\v"}


def quote(text):
    out = []
    for c in text:
        o = ord(c)
        if c in SHORT:
            out.append(SHORT[c])
        elif o < 0x20 or o == 0x7F:
            out.append("\\x%02x" % o)
        elif c == " " or unicodedata.category(c)[0] in SHOWN:
            out.append(c)
        elif o < 0x10000:
            out.append("\\u%04x" % o)
        else:
            out.append("\\U%08x" % o)
    return "".join(out)


def rendered(value):
    if value is None:
        return ""
    if isinstance(value, str):
        return value
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def items(place):
    if isinstance(place, dict):
        return [place[k] for k in sorted(place, key=lambda k: k.encode())]
    return place or []


doc = json.load(sys.stdin)
base = doc["Name"].rstrip("/").rsplit("/", 1)[-1] or "/"
out = sys.stdout
stack = [(base, n) for n in reversed(items(doc.get("Commands")) + items(doc.get("Args")))]
while stack:
    parent, node = stack.pop()
    word = "--" + rendered(node.get("Name")) if node.get("IsFlag") else node["Name"]
    path = parent + "/" + word
    out.write('    "%s"\n' % quote(path + ": " + rendered(node.get("Description"))))
    for child in reversed(items(node.get("Args")) + items(node.get("Commands"))):
        stack.append((path, child))
