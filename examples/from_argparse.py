"""Writes the command-tree document of a Python program's argparse parser, so
that tabtree can make its completion script:

    python3 examples/from_argparse.py | build/tabtree > mytool-completion.sh

Replace build_parser() with the program's own."""

import argparse
import json
import sys


def build_parser():
    parser = argparse.ArgumentParser(prog="mytool", description="An example program")
    parser.add_argument("--verbose", action="store_true", help="Talk more")
    commands = parser.add_subparsers(dest="command")
    serve = commands.add_parser("serve", help="Start the server")
    serve.add_argument("--port", type=int, help="Port to listen on")
    commands.add_parser("check", help="Check the configuration")
    return parser


def node(name, parser, description=""):
    flags, subcommands = [], []
    for action in parser._actions:
        if isinstance(action, argparse._SubParsersAction):
            helps = {choice.dest: choice.help for choice in action._choices_actions}
            for sub_name, sub_parser in action.choices.items():
                subcommands.append(node(sub_name, sub_parser, helps.get(sub_name) or ""))
        else:
            for option in action.option_strings:
                if option.startswith("--"):
                    flags.append({"Name": option[2:], "IsFlag": True,
                                  "Description": action.help or ""})
    return {"Name": name, "Description": description, "Args": flags, "Commands": subcommands}


parser = build_parser()
json.dump(node(parser.prog, parser), sys.stdout, indent=2)
print()
