#!/usr/bin/env python3
"""Writes one C++ file with the meta-objects and the QML registration of the headers of one folder.

Qt's own tools put a whole library into two such files, so that touching any header recompiles all of it.
"""

import argparse
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from files import write_if_changed

NEEDS_MOC = re.compile(r"^\s*Q_(OBJECT|GADGET|NAMESPACE)\b", re.MULTILINE)


def run_moc(options, header):
    """Returns the code for a header and the descriptions of its classes."""
    with tempfile.TemporaryDirectory() as scratch:
        output = Path(scratch, "moc.cpp")
        macros = [word for path in options.macros for word in ("--include", path)]
        if subprocess.run([options.moc, "-i", "--output-json", *macros, header, "-o", output]).returncode != 0:
            sys.exit(1)
        return output.read_text(), json.loads(Path(f"{output}.json").read_text()).get("classes", [])


def guard_calls_from_qml(code, classes):
    """An exception cannot unwind through the QML interpreter, so each call from it goes through CallFromQml."""
    for name in (description["qualifiedClassName"] for description in classes if description.get("object")):
        dispatcher = re.compile(rf"(void {name}::qt_static_metacall\([^\n]*\)\n)(\{{\n.*?\n\}})\n", re.DOTALL)
        code = dispatcher.sub(r"\1{ Crovask::Engine::CallFromQml(_o, _c, [&]\n\2); }\n", code)
    return code


def qml_name(description):
    for info in description.get("classInfos", []):
        if info["name"] == "QML.Element":
            return description["className"] if info["value"] == "auto" else info["value"]
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--moc", required=True)
    parser.add_argument("--macros", nargs="+", required=True, help="headers whose macros moc must expand")
    parser.add_argument("--root", type=Path, required=True, help="where includes start")
    parser.add_argument("--headers", type=Path, nargs="+", required=True)
    parser.add_argument("--module", required=True)
    parser.add_argument("--function", required=True, help="name of the registering function")
    parser.add_argument("--output", type=Path, required=True)
    options = parser.parse_args()

    includes, bodies, registrations = [], [], []
    for header in options.headers:
        if not NEEDS_MOC.search(header.read_text()):
            continue
        code, classes = run_moc(options, header)
        includes.append(f'#include "{header.relative_to(options.root)}"\n')
        bodies.append(guard_calls_from_qml(code, classes))
        for description in classes:
            name, cpp_name = qml_name(description), description["qualifiedClassName"]
            if name is None:
                continue
            if (header.parent / f"{name}.qml").exists():
                sys.exit(f"{header}: error: {name}.qml takes the name {name}; write QML_NAMED_ELEMENT({name}Base)")
            if description.get("namespace"):
                registrations.append(
                    f'    qmlRegisterUncreatableMetaObject({cpp_name}::staticMetaObject, "{options.module}", 1, 0, '
                    f'"{name}", {{}});\n')
            else:
                registrations.append(f'    qmlRegisterTypesAndRevisions<{cpp_name}>("{options.module}", 1);\n')

    write_if_changed(options.output, "".join([
        '#include "engine/objects/call_from_qml.h"\n', *includes, "#include <QtQml/qqml.h>\n", *bodies,
        f"void {options.function}()\n{{\n", *registrations, "}\n"]))


if __name__ == "__main__":
    main()
