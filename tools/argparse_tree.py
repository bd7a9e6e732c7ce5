#!/usr/bin/env python3
"""Writes the command-tree document of a Python program's argparse parser on
standard output, for tabtree to make its completion script from:

    python3 tools/argparse_tree.py mytool.cli:build_parser | tabtree >mytool.sh

MODULE:OBJECT names a module (imported from the current folder or the
module path) and in it an ArgumentParser, or a function that returns one when
called without arguments. The program's name is --name, or else the parser's
prog. Sub-commands (and their aliases, with the command's description),
options (long ones as flags, short ones as nodes such as -v), an option's
choices as its values, or else a placeholder for the value typed (<file> for
a FileType or an option named like a file, else <METAVAR>), positionals as
their choices or a placeholder; help as argparse shows it, its first line.
What argparse hides (SUPPRESS) is left out."""

import argparse
import importlib
import json
import os
import re
import sys

# Options whose value is a file, by their name.
FILE_OPTIONS = re.compile(r"(^|[-_])(file|files|path|paths|output|input|config|log)$")


def one_line(text):
    """A help text as one line: its first paragraph's words."""
    return " ".join((text or "").strip().split("\n\n")[0].split())


def help_of(parser, action):
    """The action's help as argparse shows it: %(default)s and the like
    filled in, %% as %."""
    if not action.help:
        return ""
    try:
        return one_line(parser._get_formatter()._expand_help(action))
    except (KeyError, TypeError, ValueError):
        return one_line(action.help.replace("%%", "%"))


def placeholder(action):
    """A node for the value an action takes: <file>, or <METAVAR>."""
    if isinstance(action.type, argparse.FileType) or any(
            FILE_OPTIONS.search(option.lstrip("-")) for option in action.option_strings):
        return {"Name": "<file>"}
    metavar = action.metavar
    if isinstance(metavar, tuple):
        metavar = metavar[0] if metavar else None
    word = metavar or action.dest or "value"
    return {"Name": "<%s>" % re.sub(r"[<>\s]+", "-", str(word)).strip("-")}


def takes_value(action):
    return action.nargs != 0 and not isinstance(
        action, (argparse._HelpAction, argparse._VersionAction, argparse._CountAction,
                 argparse._StoreConstAction))


def values(action):
    """The nodes for what an action takes: its choices, or a placeholder."""
    if action.choices is not None and not isinstance(action.choices, range):
        return [{"Name": str(choice)} for choice in action.choices]
    return [placeholder(action)]


def node(name, parser, description=""):
    """The document node of a parser named `name`."""
    args, commands = [], []
    for action in parser._actions:
        if action.help == argparse.SUPPRESS:
            continue
        if isinstance(action, argparse._SubParsersAction):
            helps = {id(parser): "" for parser in action.choices.values()}
            for pseudo in action._choices_actions:
                if pseudo.help != argparse.SUPPRESS:
                    helps[id(action.choices[pseudo.dest])] = one_line(pseudo.help)
                else:
                    helps.pop(id(action.choices[pseudo.dest]), None)
            # Each name, aliases too, with its command's description.
            for sub_name, sub_parser in action.choices.items():
                if id(sub_parser) in helps:
                    commands.append(node(sub_name, sub_parser, helps[id(sub_parser)]))
            continue
        text = help_of(parser, action)
        if not action.option_strings:
            if action.choices is not None:
                args += [dict(value, Description=text) for value in values(action)]
            else:
                args.append(dict(placeholder(action), Description=text))
            continue
        for option in action.option_strings:
            entry = ({"Name": option[2:], "IsFlag": True} if option.startswith("--")
                     else {"Name": option})
            entry["Description"] = text
            if takes_value(action):
                entry["Commands"] = values(action)
            args.append(entry)
    result = {"Name": name, "Description": description}
    if args:
        result["Args"] = args
    if commands:
        result["Commands"] = commands
    return result


def load(target):
    """The parser MODULE:OBJECT names."""
    module_name, _, object_name = target.partition(":")
    if not module_name or not object_name:
        raise SystemExit("argparse_tree.py: give MODULE:OBJECT, such as mytool.cli:build_parser")
    sys.path.insert(0, os.getcwd())
    found = getattr(importlib.import_module(module_name), object_name)
    parser = found if isinstance(found, argparse.ArgumentParser) else found()
    if not isinstance(parser, argparse.ArgumentParser):
        raise SystemExit("argparse_tree.py: %s is no ArgumentParser" % target)
    return parser


def main():
    options = argparse.ArgumentParser(
        prog="argparse_tree.py", description=__doc__.split("\n\n")[0])
    options.add_argument("target", metavar="MODULE:OBJECT",
                         help="the module and its parser, or a function returning one")
    options.add_argument("--name", help="the program's name (default: the parser's prog)")
    arguments = options.parse_args()
    # A parser made without prog takes it from sys.argv[0]: the program's
    # name there, not this file's.
    sys.argv = [arguments.name or arguments.target.partition(":")[0].split(".")[0]]
    parser = load(arguments.target)
    tree = node(arguments.name or parser.prog, parser, one_line(parser.description))
    json.dump(tree, sys.stdout, indent=1, ensure_ascii=False)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
