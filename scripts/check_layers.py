#!/usr/bin/env python3
"""Fails when a file under src/ reaches a layer above its own.

Usage: check_layers.py SRC_DIR

Every file under SRC_DIR belongs to the layer of its first folder. A file may include headers of
its own folder and of folders below it; folders of the same level (support and admin, gui and cli)
may not include each other. Only files in gui/ may include Qt. The static libraries'
target_link_libraries follow the same order, and only gui/ links Qt. Every offence is printed as
"file:line: ..." and the exit status is 1 when there is one.
"""

import os
import re
import sys

# Lower number, lower layer. Folders that do not exist yet keep their place, so that the first
# file added to one is checked like any other.
LAYER_LEVELS = {
    "platform": 0,
    "core": 1,
    "net": 2,
    "mods": 3,
    "skins": 4,
    "profiles": 5,
    "support": 6,
    "admin": 6,
    "app": 7,
    "gui": 8,
    "cli": 8,
}
QT_FOLDER = "gui"

# The tree's own build file sits above every folder and belongs to no layer.
ROOT_FILES = {"CMakeLists.txt"}

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]")
LINK_CALL = re.compile(r"\btarget_link_libraries\s*\(([^)]*)\)", re.S)
TARGET_CALL = re.compile(r"\badd_(?:library|executable)\s*\(\s*([\w.+-]+)")
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE"}


def allowed(from_folder, to_folder):
    return from_folder == to_folder or LAYER_LEVELS[to_folder] < LAYER_LEVELS[from_folder]


def direction(from_folder, to_folder):
    if LAYER_LEVELS[to_folder] == LAYER_LEVELS[from_folder]:
        return f"{to_folder} is beside {from_folder}, not below it"
    return f"{to_folder} is above {from_folder}"


def place(src_dir, path):
    """The layer folder of a file under src_dir, or None when it has none."""
    parts = os.path.relpath(path, src_dir).split(os.sep)
    if len(parts) < 2 or parts[0] not in LAYER_LEVELS:
        return None
    return parts[0]


def walk_files(src_dir):
    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            yield os.path.join(root, name)


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def check_includes(src_dir, path, folder, lines, report):
    shown = os.path.relpath(path, os.path.dirname(os.path.abspath(src_dir)))
    for number, line in enumerate(lines, start=1):
        match = INCLUDE_LINE.match(line)
        if not match:
            continue
        quote, name = match.groups()
        first = name.split("/", 1)[0]
        if first in LAYER_LEVELS:
            if not allowed(folder, first):
                report(f'{shown}:{number}: includes "{name}" ({direction(folder, first)})')
            continue
        if QT_HEADER.match(first) and folder != QT_FOLDER:
            report(f"{shown}:{number}: includes the Qt header <{name}> outside src/{QT_FOLDER}")
            continue
        if quote == '"':
            # A quoted include always names its folder, so the layer it reaches is plain to see.
            report(f'{shown}:{number}: includes "{name}", which names no layer folder')


def cmake_targets(files):
    """Maps each target defined in a layer folder's build files to that folder."""
    targets = {}
    for path, folder, text in files:
        for name in TARGET_CALL.findall(text):
            targets[name] = folder
    return targets


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def check_links(src_dir, files, report):
    targets = cmake_targets(files)
    base = os.path.dirname(os.path.abspath(src_dir))
    for path, folder, text in files:
        shown = os.path.relpath(path, base)
        for call in LINK_CALL.finditer(text):
            words = call.group(1).split()
            for word in words[1:]:
                if word in LINK_KEYWORDS:
                    continue
                number = line_of(text, call.start())
                linked = targets.get(word)
                if linked is not None and not allowed(folder, linked):
                    report(f"{shown}:{number}: links {word} ({direction(folder, linked)})")
                elif word.startswith("Qt") and folder != QT_FOLDER:
                    report(f"{shown}:{number}: links {word} outside src/{QT_FOLDER}")


def check_tree(src_dir):
    """All offences in the tree, one line each."""
    offences = []
    cmake_files = []
    base = os.path.dirname(os.path.abspath(src_dir))
    for path in walk_files(src_dir):
        folder = place(src_dir, path)
        if folder is None:
            if os.path.relpath(path, src_dir) not in ROOT_FILES:
                offences.append(f"{os.path.relpath(path, base)}: belongs to no layer folder")
            continue
        lines = read_lines(path)
        check_includes(src_dir, path, folder, lines, offences.append)
        if os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake"):
            cmake_files.append((path, folder, "\n".join(lines)))
    check_links(src_dir, cmake_files, offences.append)
    return offences


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check_layers.py SRC_DIR", file=sys.stderr)
        return 2
    offences = check_tree(argv[1])
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} layering offence(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
