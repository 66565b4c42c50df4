#!/usr/bin/env python3
"""Reads the --help of korvane-cli and of each of its commands and writes

  --man FILE         a help2man include file with the section COMMANDS: one subsection per
                     command with its usage, arguments and options;
  --completion FILE  the bash completion of the commands and their options.

Usage: cli_docs.py KORVANE_CLI [--man FILE] [--completion FILE]

The build runs it on the korvane-cli it has just linked, so both follow the program's own help.
"""

import argparse
import os
import re
import subprocess
import sys

# Option values that are numbers: nothing to complete after them. Any other value may be a file.
NUMBER_TYPES = re.compile(r"^(INT|UINT|FLOAT|NUMBER)\b")


class Entry:
    """One line of a help section: names ("--offset", "-y"), the value ("INT"), the text."""

    def __init__(self, head, text):
        self.head = head.strip()
        self.text = text.strip()
        words = self.head.split()
        self.names = []
        self.value = ""
        if words and words[0].startswith("-"):
            self.names = [n for n in words[0].split(",") if n]
            rest = words[1:]
            if rest and not rest[0].endswith(":") and not rest[0].startswith("-"):
                self.value = rest[0]
        elif words:
            self.names = [words[0]]
            self.value = " ".join(words[1:])


class Help:
    """A parsed CLI11 help text: the description, the usage and the entries of each section."""

    def __init__(self, text):
        self.description = []
        self.usage = ""
        self.sections = {}
        section = None
        entry = None
        for line in text.splitlines():
            if not line.strip():
                entry = None
                continue
            if line.startswith("Usage:"):
                self.usage = line[len("Usage:"):].strip()
                section = None
                continue
            if not line.startswith(" ") and line.rstrip().endswith(":") and self.usage:
                section = line.strip()[:-1]
                self.sections[section] = []
                entry = None
                continue
            if section is None:
                if not self.usage:
                    self.description.append(line.strip())
                continue
            indent = len(line) - len(line.lstrip())
            if indent <= 2:
                parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
                entry = Entry(parts[0], parts[1] if len(parts) > 1 else "")
                self.sections[section].append(entry)
            elif entry is not None:
                entry.text = (entry.text + " " + line.strip()).strip()


def run_help(cli, args):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    out = subprocess.run([cli, *args, "--help"], check=True, capture_output=True, env=env)
    return Help(out.stdout.decode("utf-8"))


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith(".") or text.startswith("'"):
        text = "\\&" + text
    return text


def bold_names(entry):
    return ", ".join("\\fB" + roff(n) + "\\fR" for n in entry.names)


def man_include(main, commands):
    lines = ["[COMMANDS]",
             "Each command takes the global options before its name and its own after it."]
    for name, help_ in commands:
        lines.append('.SS "%s"' % roff(name))
        lines.append(roff(" ".join(help_.description)))
        usage = help_.usage.replace("[OPTIONS]", "[OPTIONS]", 1)
        lines.append(".PP")
        lines.append("\\fBUsage:\\fR " + roff(usage))
        for section, entries in help_.sections.items():
            shown = [e for e in entries if "--help" not in e.names]
            for e in shown:
                lines.append(".TP")
                head = bold_names(e)
                if e.value:
                    head += " \\fI" + roff(e.value) + "\\fR"
                lines.append(head)
                lines.append(roff(e.text))
    return "\n".join(lines) + "\n"


def completion(main, commands):
    global_entries = main.sections.get("Options", [])
    global_words = sorted({n for e in global_entries for n in e.names})
    global_values = sorted({n for e in global_entries if e.value for n in e.names})
    out = []
    out.append("# bash completion of korvane-cli, made by the build from the program's --help.")
    out.append("_korvane_cli() {")
    out.append("  local cur prev words cword")
    out.append("  _init_completion || return")
    out.append('  local commands="%s"' % " ".join(name for name, _ in commands))
    out.append('  local global_options="%s"' % " ".join(global_words))
    out.append("  local i command=''")
    out.append("  for ((i = 1; i < cword; i++)); do")
    out.append('    case "${words[i]}" in')
    if global_values:
        out.append("      %s) ((i++)) ;;" % "|".join(global_values))
    out.append("      -*) ;;")
    out.append('      *) command=${words[i]}; break ;;')
    out.append("    esac")
    out.append("  done")
    out.append('  case "$prev" in')
    for e in global_entries:
        if e.value:
            out.append("    %s) _filedir -d; return ;;" % "|".join(e.names))
    out.append("  esac")
    out.append('  if [[ -z $command ]]; then')
    out.append('    if [[ $cur == -* ]]; then')
    out.append('      COMPREPLY=($(compgen -W "$global_options" -- "$cur"))')
    out.append("    else")
    out.append('      COMPREPLY=($(compgen -W "$commands" -- "$cur"))')
    out.append("    fi")
    out.append("    return")
    out.append("  fi")
    out.append("  local options='' numbers='' values='' files=1")
    out.append('  case "$command" in')
    for name, help_ in commands:
        options = [e for e in help_.sections.get("Options", [])]
        words = sorted({n for e in options for n in e.names})
        numbers = sorted({n for e in options if NUMBER_TYPES.match(e.value) for n in e.names})
        values = sorted({n for e in options if e.value and not NUMBER_TYPES.match(e.value)
                         for n in e.names})
        has_positionals = bool(help_.sections.get("Positionals"))
        out.append("    %s)" % name)
        out.append('      options="%s"' % " ".join(words))
        out.append('      numbers="%s"' % " ".join(numbers))
        out.append('      values="%s"' % " ".join(values))
        if not has_positionals:
            out.append("      files=0")
        out.append("      ;;")
    out.append("  esac")
    out.append('  if [[ " $numbers " == *" $prev "* ]]; then return; fi')
    out.append('  if [[ " $values " == *" $prev "* ]]; then _filedir; return; fi')
    out.append('  if [[ $cur == -* || $files == 0 ]]; then')
    out.append('    COMPREPLY=($(compgen -W "$options" -- "$cur"))')
    out.append("  else")
    out.append("    _filedir")
    out.append("  fi")
    out.append("}")
    out.append("complete -F _korvane_cli korvane-cli")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cli")
    parser.add_argument("--man")
    parser.add_argument("--completion")
    args = parser.parse_args()
    main_help = run_help(args.cli, [])
    names = [e.names[0] for e in main_help.sections.get("Subcommands", []) if e.names]
    if not names:
        sys.exit("cli_docs: no command found in the help of " + args.cli)
    commands = [(name, run_help(args.cli, [name])) for name in names]
    if args.man:
        with open(args.man, "w", encoding="utf-8") as f:
            f.write(man_include(main_help, commands))
    if args.completion:
        with open(args.completion, "w", encoding="utf-8") as f:
            f.write(completion(main_help, commands))


if __name__ == "__main__":
    main()
