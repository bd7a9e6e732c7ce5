"""Writes the generation benchmark's documents into a folder:
wide.json (100,000+ nodes, about 100 MB), deep.json (a Commands chain at the
nesting limit), mixed.json (shaped like a large real command-line tool) and
escaped.json (144,000 nodes, about 12 MB, whose every name and description
needs JSON escapes and shell quoting)."""

import json
import os
import random
import sys

out = sys.argv[1]
scale = float(sys.argv[2]) if len(sys.argv) > 2 else 1.0
random.seed(7)
WORDS = ("the a of to and in for on with by from as at an or is be this that it run build test "
         "deploy fetch push pull merge rebase status log show list create delete update config "
         "init clean resource group cluster node image volume network secret key policy role "
         "user project region zone bucket object queue topic stream table index (default: none) "
         "e.g. see --help/--verbose: caf\u00e9 na\u00efve").split()


def text(n):
    return " ".join(random.choice(WORDS) for _ in range(n)).capitalize()


def write(name, doc, indent=1, ascii=False):
    with open(os.path.join(out, name), "w") as f:
        json.dump(doc, f, ensure_ascii=ascii, indent=indent)


# Wide: many commands, each with flags and a level of sub-commands, long help.
nodes, top = 0, []
while nodes < 125_000 * scale:
    cmd = {"Name": "cmd%d" % len(top), "Description": text(150),
           "Args": [{"Name": "opt%d" % i, "IsFlag": True, "Description": text(130)} for i in range(6)],
           "Commands": [{"Name": "sub%d" % j, "Description": text(150),
                         "Args": [{"Name": "x%d" % k, "IsFlag": True, "Description": text(110)}
                                  for k in range(3)]} for j in range(4)]}
    top.append(cmd)
    nodes += 1 + 6 + 4 * 4
write("wide.json", {"Name": "/usr/bin/wide", "Commands": top,
                    "Args": [{"Name": "help", "IsFlag": True, "Description": "Show help"}]})

# Deep: the longest Commands chain the nesting limit admits.
depth = 4999
chain = {"Name": "n", "Description": "level %d" % depth}
for level in range(depth - 1, 0, -1):
    chain = {"Name": "n", "Description": "level %d" % level, "Commands": [chain]}
sys.setrecursionlimit(100_000)
write("deep.json", {"Name": "deep", "Commands": [chain]}, indent=None)

# Mixed: services, each with resource groups and verbs, common and own flags.
common = [{"Name": n, "IsFlag": True, "Description": text(8)}
          for n in ("output", "query", "verbose", "debug", "region", "profile")]
services = []
for s in range(int(150 * scale) or 1):
    groups = []
    for g in range(random.randint(2, 8)):
        verbs = [{"Name": v, "Description": text(random.randint(6, 20)),
                  "Args": common + [{"Name": "%s-%d" % (v, i), "IsFlag": True,
                                     "Description": text(random.randint(4, 16))}
                                    for i in range(random.randint(1, 12))]}
                 for v in random.sample(["list", "show", "create", "delete", "update", "wait",
                                         "start", "stop", "restart", "scale", "tag", "export"],
                                        random.randint(3, 9))]
        groups.append({"Name": "group%d" % g, "Description": text(12), "Commands": verbs})
    services.append({"Name": "svc%d" % s, "Description": text(15), "Commands": groups})
write("mixed.json", {"Name": "/usr/local/bin/cloud", "Commands": services, "Args": common})

# Escaped: every string holds escapes (quotes, \\u, control characters) and
# bytes the shell must quote.
commands = [{"Name": 'cmd-%d "q"' % c, "Description": 'Does "things" \u2013 caf\u00e9 $(x) %d\n' % c,
             "Args": [{"Name": "flag-%d-%d" % (c, f), "IsFlag": True,
                       "Description": 'Flag "%d" \u00e9\t`x`' % f} for f in range(35)]}
            for c in range(int(4000 * scale) or 1)]
write("escaped.json", {"Name": "esc", "Commands": commands}, indent=None, ascii=True)
