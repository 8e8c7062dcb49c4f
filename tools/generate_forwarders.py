#!/usr/bin/env python3
"""Writes the forwarding class templates for the interfaces of one header.

Usage: generate_forwarders.py HEADER OUTPUT

An interface is a class declared as `class Name : public Extends<Base, "dotted.name"> {`. Its body may hold
comments, `public:` and pure virtual operations whose parameters all have names. Anything else stops the generator
with the file and line, so that no operation is ever silently left out.
"""

import re
import sys
from pathlib import Path

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
NAMESPACE = re.compile(r"^namespace ([\w:]+) \{", re.M)
CLASS_THAT_EXTENDS = re.compile(r"\bclass\s+\w+\s*:[^{;]*\bExtends\b")
INTERFACE = re.compile(r'class\s+(\w+)\s*:\s*public\s+Extends<\s*(\w+),\s*"[\w.]+">\s*\{([^{}]*)\};')
STATEMENT = re.compile(r"(?:\s|public:)*+([^;]+;?)")
OPERATION = re.compile(r"virtual ([\w:<>, *&]+?) (\w+)\(([^()=]*)\) = 0;")
PARAMETER = re.compile(r"(?:const )?+[\w:]+(?:<.*>)?([*&]*) (\w+)")
TOP_LEVEL_COMMA = re.compile(r",(?![^<]*>)")
SCALAR = re.compile(r"(bool|double|std::u?int\d+_t) ")

# The operations that an object answers in any state, also once it is deleted; every other one is first admitted by
# the implementation (`Forwarder::target`). These are what the object layer and the host call on an object as they
# delete it or tell it of a deletion; the marking and walking of the dependency graph, which a bulk move asks of every
# object that it touched, also of one that a later move of the same call deleted; what gives the persistent object;
# and the internal ID, which names the object for good.
IN_ANY_STATE = {
    "IDMODependenciesInterface": {"setStaleState", "getDownstreamGUIDs"},
    "IDMOObjectInterface": {
        "getInternalID",
        "getCoreObject",
        "getDynObject",
        "cleanupBeforeDelete",
        "updateReference",
        "shouldRestoreReference",
    },
}


class Unreadable(Exception):
    """A declaration that the generator does not understand, and where it starts."""

    def __init__(self, position, text):
        super().__init__(" ".join(text.split()))
        self.position = position


def argument(parameter):
    """How a parameter is passed on: moved if it is an object taken by value. None if it has no name."""
    match = PARAMETER.fullmatch(parameter)
    if not match:
        return None
    indirection, name = match.groups()
    return name if indirection or SCALAR.match(parameter) else f"std::move({name})"


def forwarder(interface, declaration, position):
    match = OPERATION.fullmatch(" ".join(declaration.split()))
    if not match:
        raise Unreadable(position, declaration)
    result, name, parameters = match.groups()
    arguments = [argument(each.strip()) for each in TOP_LEVEL_COMMA.split(parameters) if each.strip()]
    if None in arguments:
        raise Unreadable(position, declaration)
    target = "targetInAnyState" if name in IN_ANY_STATE.get(interface, ()) else "target"
    call = f"this->{target}().{name}({', '.join(arguments)})"
    return f"  {result} {name}({parameters.strip()}) final {{ return {call}; }}\n"


def class_template(source, position):
    """The forwarders of the interface that starts at `position`, and the specialisation that selects them."""
    interface = INTERFACE.match(source, position)
    if not interface:
        raise Unreadable(position, source[position:].partition("\n")[0])
    name, base, _ = interface.groups()
    namespace = NAMESPACE.findall(source, 0, position)[-1]
    statements = STATEMENT.finditer(source, *interface.span(3))
    operations = "".join(forwarder(name, each[1], each.start(1)) for each in statements)
    return (
        f"\nnamespace {namespace} {{\n"
        f"template <class Tie, class Published>\n"
        f"class {name}Forwarder : public Forwarder<{base}, Tie, Published> {{\n public:\n{operations}}};\n"
        f"}}\n\n"
        f"template <class Tie, class Published>\n"
        f"class KVX::Forwarder<{namespace}::{name}, Tie, Published>\n"
        f"    : public {namespace}::{name}Forwarder<Tie, Published> {{}};\n"
    )


def generate(header):
    source = COMMENT.sub(lambda comment: "\n" * comment[0].count("\n"), header.read_text(encoding="utf-8"))
    try:
        templates = [class_template(source, each.start()) for each in CLASS_THAT_EXTENDS.finditer(source)]
    except Unreadable as error:
        line = source.count("\n", 0, error.position) + 1
        sys.exit(f"{header}:{line}: cannot read this declaration: {error}")
    return (
        f"// Generated from {header.name}; do not edit.\n#pragma once\n\n#include <utility>\n\n"
        f'#include "Forwarder.h"\n#include "{header.name}"\n{"".join(templates)}'
    )


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    Path(sys.argv[2]).write_text(generate(Path(sys.argv[1])), encoding="utf-8")
