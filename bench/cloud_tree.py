"""Writes the document of a large cloud client's shape on standard output:
GROUPS groups (services) of 25 commands of 19 flags each, about 500 entries
a group.

    python3 bench/cloud_tree.py GROUPS"""

import json
import sys

groups = int(sys.argv[1])
print(json.dumps({"Name": "tool", "Commands": [
    {"Name": "group%d" % g, "Description": "Service %d" % g, "Commands": [
        {"Name": "command%d" % c, "Description": "Operation %d of service %d" % (c, g),
         "Args": [{"Name": "option-%d" % f, "IsFlag": True,
                   "Description": "Option %d, see the service's guide" % f} for f in range(19)]}
        for c in range(25)]} for g in range(groups)]}))
