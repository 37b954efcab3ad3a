#!/usr/bin/env python3
"""Runs check_layers.py on small trees that each hold one fault, and on one that holds none."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check_layers.py")

# A tree that follows every rule: each case adds one file to it.
CLEAN_TREE = {
    "CMakeLists.txt": "add_subdirectory(core)\n",
    "platform/CMakeLists.txt": "add_library(vorlix_platform STATIC)\n"
    "target_link_libraries(vorlix_platform PUBLIC vorlix_options)\n",
    "platform/process.h": "#pragma once\n#include <string>\n",
    "core/CMakeLists.txt": "add_library(vorlix_core STATIC)\n"
    "target_link_libraries(vorlix_core PUBLIC vorlix_platform PRIVATE PkgConfig::LIBZIP)\n",
    "core/paths.h": '#pragma once\n#include "platform/process.h"\n#include "core/paths.h"\n',
    "app/CMakeLists.txt": "add_library(vorlix_app STATIC)\n"
    "target_link_libraries(vorlix_app PUBLIC vorlix_core)\n",
    "app/startup.cpp": '#include "support/cleaner.h"\n#include "admin/icons.h"\n',
    "gui/CMakeLists.txt": "add_library(vorlix_gui STATIC)\n"
    "target_link_libraries(vorlix_gui\n  PUBLIC vorlix_app Qt6::Widgets)\n",
    "gui/main.cpp": '#include "app/startup.h"\n#include <QApplication>\n#include <QtCore/QObject>\n',
    "cli/CMakeLists.txt": "add_library(vorlix_cli_front STATIC)\n"
    "target_link_libraries(vorlix_cli_front PUBLIC vorlix_app)\n"
    "add_executable(vorlix-cli main.cpp)\n"
    "target_link_libraries(vorlix-cli PRIVATE vorlix_cli_front)\n",
    "cli/main.cpp": '#include "cli/command_line.h"\n#include "core/paths.h"\n',
}

# (what the fault is, the file added, its text, the line the checker must print)
FAULTS = [
    (
        "core includes net",
        "core/zip.cpp",
        '#include "core/paths.h"\n\n#include "net/ftp.h"\n',
        'src/core/zip.cpp:3: includes "net/ftp.h" (net is above core)',
    ),
    (
        "platform includes core",
        "platform/linux/shell.cpp",
        '#include "core/paths.h"\n',
        'src/platform/linux/shell.cpp:1: includes "core/paths.h" (core is above platform)',
    ),
    (
        "profiles includes a folder that does not exist yet",
        "profiles/store.cpp",
        '#include "admin/codes.h"\n',
        'src/profiles/store.cpp:1: includes "admin/codes.h" (admin is above profiles)',
    ),
    (
        "support includes admin",
        "support/cleaner.cpp",
        '#include "admin/codes.h"\n',
        'src/support/cleaner.cpp:1: includes "admin/codes.h" (admin is beside support, not below it)',
    ),
    (
        "cli includes gui",
        "cli/play.cpp",
        '  #  include "gui/widgets/sound_player.h"\n',
        'src/cli/play.cpp:1: includes "gui/widgets/sound_player.h" (gui is beside cli, not below it)',
    ),
    (
        "gui includes cli",
        "gui/app/program.cpp",
        '#include "cli/console_view.h"\n',
        'src/gui/app/program.cpp:1: includes "cli/console_view.h" (cli is beside gui, not below it)',
    ),
    (
        "app includes a Qt header",
        "app/gate.cpp",
        "#include <string>\n#include <QString>\n",
        "src/app/gate.cpp:2: includes the Qt header <QString> outside src/gui",
    ),
    (
        "cli includes a Qt module header",
        "cli/view.cpp",
        "#include <QtCore/QTimer>\n",
        "src/cli/view.cpp:1: includes the Qt header <QtCore/QTimer> outside src/gui",
    ),
    (
        "a quoted include that names no folder",
        "mods/catalog.cpp",
        '#include "catalog.h"\n',
        'src/mods/catalog.cpp:1: includes "catalog.h", which names no layer folder',
    ),
    (
        "a file in a folder of no layer",
        "widgets/button.cpp",
        "int x;\n",
        "src/widgets/button.cpp: belongs to no layer folder",
    ),
    (
        "a source file at the top of src",
        "main.cpp",
        "int main() {}\n",
        "src/main.cpp: belongs to no layer folder",
    ),
    (
        "core's library links the app library",
        "core/CMakeLists.txt",
        "add_library(vorlix_core STATIC)\n\n"
        "target_link_libraries(vorlix_core PUBLIC vorlix_platform\n  PRIVATE vorlix_app)\n",
        "src/core/CMakeLists.txt:3: links vorlix_app (app is above core)",
    ),
    (
        "cli's library links the gui library",
        "cli/CMakeLists.txt",
        "add_library(vorlix_cli_front STATIC)\n"
        "target_link_libraries(vorlix_cli_front PUBLIC vorlix_app vorlix_gui)\n",
        "src/cli/CMakeLists.txt:2: links vorlix_gui (gui is beside cli, not below it)",
    ),
    (
        "app links Qt",
        "app/CMakeLists.txt",
        "add_library(vorlix_app STATIC)\n"
        "target_link_libraries(vorlix_app PUBLIC vorlix_core Qt6::Core)\n",
        "src/app/CMakeLists.txt:2: links Qt6::Core outside src/gui",
    ),
]


def write_tree(root, files):
    for name, text in files.items():
        path = os.path.join(root, "src", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_checker(root):
    return subprocess.run(
        [sys.executable, CHECKER, os.path.join(root, "src")],
        capture_output=True,
        text=True,
        check=False,
    )


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            result = run_checker(root)
            self.assertEqual(result.stdout, "")
            self.assertEqual(result.returncode, 0)

    def test_each_fault_is_named_with_file_and_line(self):
        for what, name, text, expected in FAULTS:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**CLEAN_TREE, name: text})
                result = run_checker(root)
                self.assertEqual(result.stdout.splitlines(), [expected])
                self.assertEqual(result.returncode, 1)

    def test_every_fault_in_one_tree_is_listed(self):
        with tempfile.TemporaryDirectory() as root:
            faulty = {name: text for _, name, text, _ in FAULTS}
            write_tree(root, {**CLEAN_TREE, **faulty})
            result = run_checker(root)
            self.assertEqual(
                sorted(result.stdout.splitlines()), sorted(expected for *_, expected in FAULTS)
            )
            self.assertEqual(result.returncode, 1)


if __name__ == "__main__":
    unittest.main()
