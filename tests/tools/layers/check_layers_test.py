#!/usr/bin/env python3
"""Tests of tools/layers/check_layers.py on small trees: the fixture trees
clean/ and wrong/ beside this file, and trees written for a case."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCRIPT = HERE.parents[2] / "tools" / "layers" / "check_layers.py"

TABLE = """set(GAME_LIBRARIES
  # lowest first
  "core: engine"
  "ui: engine core"
)
"""


def run(repo):
    done = subprocess.run([sys.executable, str(SCRIPT), str(repo)], capture_output=True,
                          text=True, check=False)
    return done.returncode, done.stdout.splitlines(), done.stderr


def write_tree(root: Path, files):
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


class FixtureTrees(unittest.TestCase):
    def test_the_clean_tree_passes(self):
        code, out, err = run(HERE / "clean")
        self.assertEqual((code, out, err), (0, [], ""))

    def test_each_break_of_the_wrong_tree_is_named_with_file_line_and_rule(self):
        code, out, err = run(HERE / "wrong")
        self.assertEqual(code, 1)
        self.assertEqual(out, [
            'game/core/Registry.h:3: includes "game/ui/Panel.h": game/core may not use game/ui '
            '(it may use: core, engine)',
            'game/core/Registry.h:4: includes "sdk/Ads.h": game/core may not use sdk '
            '(it may use: core, engine)',
            "game/extra/Loose.h: the folder game/extra is not a library of "
            "game/CMakeLists.txt's GAME_LIBRARIES",
        ])
        self.assertIn("3 break(s)", err)


class WrittenTrees(unittest.TestCase):
    # (case, files besides game/CMakeLists.txt, the lines expected on stdout)
    INCLUDES = [
        ("a relative include is read from where it points",
         {"game/core/Registry.h": '#pragma once\n#include "../ui/Panel.h"\n',
          "game/ui/Panel.h": '#pragma once\n#include "Button.h"\n#include "../core/Registry.h"\n',
          "game/ui/Button.h": "#pragma once\n"},
         ['game/core/Registry.h:2: includes "../ui/Panel.h": game/core may not use game/ui '
          '(it may use: core, engine)']),
        ("angle brackets are checked too, system headers are not",
         {"game/core/Registry.h": "#include <vector>\n#include <glm/vec3.hpp>\n"
                                  "#include <game/ui/Panel.h>\n"},
         ['game/core/Registry.h:3: includes "game/ui/Panel.h": game/core may not use game/ui '
          '(it may use: core, engine)']),
        ("game code never includes the tools, tests or app",
         {"game/ui/Panel.cpp": '#include "game/ui/Panel.h"\n#include "tests/support/X.h"\n'
                               '#include "app/Application.h"\n'},
         ['game/ui/Panel.cpp:2: includes "tests/support/X.h": game code never includes tests/',
          'game/ui/Panel.cpp:3: includes "app/Application.h": game code never includes app/']),
        ("a file straight in game/ belongs to no library",
         {"game/Loose.cpp": "int x;\n"},
         ["game/Loose.cpp: the folder game/ is not a library of game/CMakeLists.txt's "
          "GAME_LIBRARIES"]),
    ]

    # (case, table, what the error names)
    TABLES = [
        ("no table", "wg_module(game DIR game)\n", "no GAME_LIBRARIES table"),
        ("a use of a library listed later",
         'set(GAME_LIBRARIES\n  "core: engine ui"\n  "ui: engine core"\n)\n',
         "'core' uses 'ui', which is not a library listed before it"),
        ("a row that is not name: uses",
         'set(GAME_LIBRARIES\n  "core engine"\n)\n', "cannot read table row '\"core engine\"'"),
        ("two rows of one name",
         'set(GAME_LIBRARIES\n  "core: engine"\n  "core: engine"\n)\n', "'core' has two rows"),
        ("an unclosed table", 'set(GAME_LIBRARIES\n  "core: engine"\n',
         "GAME_LIBRARIES table is not closed"),
    ]

    def test_includes(self):
        for case, files, expected in self.INCLUDES:
            with self.subTest(case), tempfile.TemporaryDirectory() as tmp:
                write_tree(Path(tmp), {"game/CMakeLists.txt": TABLE, **files})
                code, out, _ = run(tmp)
                self.assertEqual((code, out), (1, expected))

    def test_a_bad_table_is_an_error_naming_the_file_and_the_fault(self):
        for case, table, expected in self.TABLES:
            with self.subTest(case), tempfile.TemporaryDirectory() as tmp:
                write_tree(Path(tmp), {"game/CMakeLists.txt": table})
                code, out, err = run(tmp)
                self.assertEqual((code, out), (2, []))
                self.assertIn("game/CMakeLists.txt: " + expected, err)


if __name__ == "__main__":
    unittest.main()
