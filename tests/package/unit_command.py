#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one command line of a systemd user unit as the user's service manager would, for a
machine without a running systemd: the unit's specifiers for the instance, its Environment=
and EnvironmentFile= settings, systemd's quoting and escapes, and its $VAR / ${VAR} / $$
substitution; then the command is executed in place of this process.

  unit_command.py UNIT_FILE INSTANCE KEY     (KEY: ExecStart, ExecStop, ...)

Only what the cat940 unit uses is done: the specifiers %i %I %E %h %t %%, one command per key,
no prefixes (-, @, +, ...)."""

import os
import re
import sys


def unescape_instance(instance):
    """%I: the instance with systemd's escapes undone ("-" is "/", \\xNN a character)."""
    text = instance.replace("-", "/")
    return re.sub(r"\\x([0-9a-fA-F]{2})", lambda m: chr(int(m.group(1), 16)), text)


def specifiers(text, instance):
    home = os.environ["HOME"]
    values = {
        "i": instance,
        "I": unescape_instance(instance),
        "E": os.environ.get("XDG_CONFIG_HOME", os.path.join(home, ".config")),
        "h": home,
        "t": os.environ["XDG_RUNTIME_DIR"],
        "%": "%",
    }
    return re.sub(r"%(.)", lambda m: values[m.group(1)], text)


ESCAPES = {"\\": "\\", '"': '"', "'": "'", "n": "\n", "t": "\t", " ": " ", ";": ";"}


def words(line):
    """systemd's splitting: blanks separate words, either quote groups, and a backslash
    escape is undone inside and outside quotes alike."""
    result, word, quote, in_word, i = [], "", None, False, 0
    while i < len(line):
        ch = line[i]
        if ch == "\\" and i + 1 < len(line):
            word += ESCAPES.get(line[i + 1], "\\" + line[i + 1])
            in_word = True
            i += 2
            continue
        if quote:
            if ch == quote:
                quote = None
            else:
                word += ch
        elif ch in "'\"":
            quote = ch
            in_word = True
        elif ch.isspace():
            if in_word:
                result.append(word)
            word, in_word = "", False
        else:
            word += ch
            in_word = True
        i += 1
    if quote:
        sys.exit(f"unit_command: unbalanced quote in: {line}")
    if in_word:
        result.append(word)
    return result


def substitute(argv, env):
    """$VAR as a word of its own is split at blanks; ${VAR} anywhere is one piece; $$ is $."""
    result = []
    for word in argv:
        whole = re.fullmatch(r"\$([A-Za-z_][A-Za-z0-9_]*)", word)
        if whole:
            result.extend(env.get(whole.group(1), "").split())
            continue
        result.append(re.sub(r"\$\$|\$\{([A-Za-z_][A-Za-z0-9_]*)\}",
                             lambda m: "$" if m.group(0) == "$$" else env.get(m.group(1), ""),
                             word))
    return result


def environment_file(path, env):
    try:
        with open(path) as lines:
            for line in lines:
                line = line.strip()
                if not line or line[0] in "#;":
                    continue
                name, _, value = line.partition("=")
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] and value[0] in "'\"":
                    value = value[1:-1]
                env[name.strip()] = value
    except FileNotFoundError:
        return False
    return True


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    unit, instance, key = sys.argv[1:]
    env = dict(os.environ)
    command = None
    with open(unit) as lines:
        for raw in lines:
            line = raw.strip()
            if not line or line[0] in "#;" or "=" not in line:
                continue
            name, _, value = line.partition("=")
            value = specifiers(value, instance)
            if name == "Environment":
                for assignment in words(value):
                    variable, _, setting = assignment.partition("=")
                    env[variable] = setting
            elif name == "EnvironmentFile":
                optional = value.startswith("-")
                path = value[1:] if optional else value
                if not environment_file(path, env) and not optional:
                    sys.exit(f"unit_command: no environment file {path}")
            elif name == key:
                command = value
    if command is None:
        sys.exit(f"unit_command: {unit} has no {key}=")
    argv = substitute(words(command), env)
    os.execve(argv[0], argv, env)


if __name__ == "__main__":
    main()
