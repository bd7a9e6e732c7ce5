#!/usr/bin/env python3
"""What listing a flat level of candidates costs in zsh: a Tab on the
script's command against zsh's own _describe on the same list, both timed in
one interactive zsh under tmux (the completion function's own time, so that
drawing the list is left out), median of several. Prints figures; passes or
fails nothing.

Usage: bench/listing.py [path/to/tabtree ...] [--count 3000] [--runs 7]"""

import argparse
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "shell"))
from terminal import Sandbox, Terminal  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tabtree", nargs="*", default=[os.path.join(HERE, "..", "build", "tabtree")])
    parser.add_argument("--count", type=int, default=3000)
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    names = ["cmd%04d" % i for i in range(args.count)]
    descriptions = ["Does thing %d, see the guide" % i for i in range(args.count)]
    document = json.dumps({"Name": "tool", "Commands": [
        {"Name": n, "Description": d} for n, d in zip(names, descriptions)]}).encode()
    sandbox = Sandbox()
    try:
        with open(os.path.join(sandbox.path, "reference.zsh"), "w") as f:
            f.write("reference_items=(%s)\n" % " ".join(
                "'%s:%s'" % nd for nd in zip(names, descriptions)))
            f.write("_reference() { local t=$EPOCHREALTIME; _describe -t commands command"
                    " reference_items; print -r -- $(( (EPOCHREALTIME - t) * 1000 )) >>~/times; }\n"
                    "compdef _reference reference\n")
        print("%-40s %12s %14s %7s" % ("tabtree", "Tab ms", "_describe ms", "ratio"))
        for binary in args.tabtree:
            script = subprocess.run([binary], input=document, capture_output=True,
                                    check=True).stdout
            with open(os.path.join(sandbox.path, "tool.sh"), "wb") as f:
                f.write(script)
            times = {}
            for command, function in [("tool", "_complete_tool_zsh"), ("reference", "_reference")]:
                log = os.path.join(sandbox.path, "times")
                if os.path.exists(log):
                    os.remove(log)
                term = Terminal("zsh", sandbox.path, width=120, height=40)
                try:
                    for setup in ["zmodload zsh/datetime", "autoload -Uz compinit && compinit -u",
                                  "source ./tool.sh", "source ./reference.zsh", "LISTMAX=0",
                                  "_timed() { local t=$EPOCHREALTIME; %s; print -r --"
                                  " $(( (EPOCHREALTIME - t) * 1000 )) >>~/times; }" % function,
                                  "compdef _timed tool" if command == "tool" else ":"]:
                        term.run(setup)
                    for _ in range(args.runs):
                        # The list is asked for and left unshown ("n" to zsh's question).
                        term.complete(command + " ", keys=("Tab", "n"), then="#")
                        term.clear()
                finally:
                    term.close()
                with open(log) as f:
                    times[command] = statistics.median(float(t) for t in f.read().split())
            print("%-40s %12.2f %14.2f %7.2f" % (binary[-40:], times["tool"], times["reference"],
                                                  times["tool"] / times["reference"]))
    finally:
        sandbox.close()


if __name__ == "__main__":
    main()
