#!/usr/bin/env python3
"""Lays out what the screens load at run time: a QML module for each floor, and the emblems that the game names.

With --rcc everything is compiled into the program. Without it the modules point at the source tree, so that an edited
.qml file needs no build at all.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from pathlib import Path

from files import write_if_changed

QUOTED_NAME = re.compile(r'(?:"|image://emblem/)([a-z0-9]+(?:-[a-z0-9]+)*)(?=["/])')
STATED_EMBLEM = re.compile(r'(?:"Emblem"\s*:|\bemblem\s*:|\bEmblem\s*\{\s*name\s*:)\s*"([^"]+)"')
SCREEN_FILES = {".qml", ".js", ".svg", ".png", ".jpg"}


def files_under(folder, suffixes):
    return sorted(path for path in folder.rglob("*") if path.suffix in suffixes)


def write_module(options, module, imports, folders):
    """Returns the module's qmldir. Importing a floor brings the floors below it along."""
    home = options.output / module.replace(".", "/")
    sources = options.output / "src" if options.rcc else options.project / "src"
    lines = [f"module {module}", *(f"import {name}" for name in imports)]
    for folder in folders:
        for path in files_under(options.project / "src" / folder, {".qml"}):
            kind = "singleton " if "pragma Singleton" in path.read_text() else ""
            location = os.path.relpath(sources / path.relative_to(options.project / "src"), home)
            lines.append(f"{kind}{path.stem} 1.0 {location}")
    write_if_changed(home / "qmldir", "\n".join(lines) + "\n")
    return home / "qmldir"


def write_emblems(options, folders):
    """Returns an SVG file for each quoted word in the screens and the assets that is the name of an emblem."""
    package = options.project / "node_modules/@iconify-json/game-icons/icons.json"
    if not package.exists():
        sys.exit("error: the emblems are not installed; run scripts/setup")
    collection = json.loads(package.read_text())
    icons = collection["icons"]
    icons.update({name: icons[alias["parent"]] for name, alias in collection["aliases"].items()})

    readers = files_under(options.project / "assets", {".json"})
    for folder in folders:
        readers += files_under(options.project / "src" / folder, {".qml", ".js", ".h", ".cpp"})
    names = set()
    for path in readers:
        text = path.read_text()
        names.update(name for name in QUOTED_NAME.findall(text) if name in icons)
        for name in STATED_EMBLEM.findall(text):
            if name not in icons:
                print(f'{path}: warning: there is no emblem named "{name}"', file=sys.stderr)

    written = []
    for name in sorted(names):
        width, height = (icons[name].get(side, collection[side]) for side in ("width", "height"))
        body = icons[name]["body"].replace("currentColor", "#000")
        written.append(options.output / "emblems" / f"{name}.svg")
        write_if_changed(written[-1],
                         f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}">{body}</svg>\n')
    return written


def compile_resources(options, generated, folders):
    entries = [(path.relative_to(options.output), path) for path in generated]
    for folder in folders:
        entries += [(path.relative_to(options.project), path)
                    for path in files_under(options.project / "src" / folder, SCREEN_FILES)]
    listing = options.output / "screens.qrc"
    write_if_changed(listing, '<RCC><qresource prefix="/screens">\n' + "".join(
        f'<file alias="{alias}">{path}</file>\n' for alias, path in entries) + "</qresource></RCC>\n")
    # Format 1 holds no time stamps, so unchanged files give unchanged code.
    return subprocess.run([options.rcc, "--format-version", "1", "--name", "screens", listing],
                          check=True, stdout=subprocess.PIPE, text=True).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--project", type=Path, required=True)
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--rcc")
    parser.add_argument("floors", nargs="+", metavar="MODULE:FOLDER,...", help="from the lowest floor up")
    options = parser.parse_args()

    generated, all_folders, imports = [], [], ["QtQuick"]
    for floor in options.floors:
        module, folders = floor.split(":")
        generated.append(write_module(options, module, imports, folders.split(",")))
        all_folders += folders.split(",")
        imports = [module]
    generated += write_emblems(options, all_folders)

    code = compile_resources(options, generated, all_folders) if options.rcc else ""
    root = ":/screens" if options.rcc else options.output.as_posix()
    write_if_changed(options.output / "resources.cpp",
                     f'{code}namespace Crovask::Engine\n{{\nconst char* ResourceRoot()\n{{\n'
                     f'    return {json.dumps(root)};\n}}\n}}\n')


if __name__ == "__main__":
    main()
