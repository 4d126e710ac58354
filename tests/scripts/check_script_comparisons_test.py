#!/usr/bin/env python3
"""Runs scripts/check-script-comparisons on small trees of one file each, and on the program's own sources."""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-script-comparisons"

# (the file, a line of it, how many comparisons the check finds in it: 0 where it passes)
CASES = [
    # Each way of writing a comparison is found, in every folder of the general passes.
    ("ocr/script/word/x.cpp", "return script == Script::Greek;", 1),
    ("ocr/script/segment/x.cpp", "if (Script::Thai != context.script()) return;", 1),
    ("ocr/script/repair/merge/x.h", "return s != pg::ocr::Script::English && t == Script::Russian;", 2),
    ("ocr/script/classify/x.cpp", "switch (script) { case Script::Greek: return 1; default: return 0; }", 1),
    # Naming a script is no comparison: a default, an argument, a row of a table, a comment.
    ("ocr/script/word/x.h", "Script script = Script::English;", 0),
    ("ocr/script/word/x.cpp", "return from_latin_lookalikes(Script::Greek, word);", 0),
    ("ocr/script/classify/x.cpp", "{.script = Script::Thai, .drops_specks = true},", 0),
    ("ocr/script/word/x.cpp", "// once read script == Script::Greek", 0),
    # The recognisers of one script, and the layers around, are not general passes.
    ("ocr/script/complex/thai/x.cpp", "return script == Script::Thai;", 0),
    ("ocr/engine/post/x.cpp", "return script == Script::Thai;", 0),
]


def check(sources, *known):
    return subprocess.run([sys.executable, SCRIPT, sources, *known], capture_output=True, text=True)


def tree(sources, name, line):
    file = Path(sources, name)
    file.parent.mkdir(parents=True)
    file.write_text(line + "\n")


class CheckScriptComparisonsTest(unittest.TestCase):
    def test_cases(self):
        for name, line, found in CASES:
            with self.subTest(file=name, line=line), tempfile.TemporaryDirectory() as sources:
                tree(sources, name, line)
                result = check(sources)
                if found == 0:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"src/{name}: compares the script {found} times where 0 may stand", result.stderr)

    def test_the_list_says_exactly_what_is_left(self):
        name, line = "ocr/script/word/x.cpp", "return a == Script::Greek || b == Script::Thai;"
        # (the list, what the check says of it: None where it passes)
        cases = [
            ({name: 2}, None),
            ({name: 1}, "compares the script 2 times where 1 may stand"),
            ({name: 3}, "compares the script 2 times; lower its count in the list to 2"),
            ({name: 2, "ocr/script/word/gone.cpp": 1}, "src/ocr/script/word/gone.cpp: no longer exists"),
        ]
        for known, said in cases:
            with self.subTest(known=known), tempfile.TemporaryDirectory() as sources:
                tree(sources, name, line)
                listed = Path(sources, "known.json")
                listed.write_text(json.dumps(known))
                result = check(sources, listed)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(said, result.stderr)

    def test_the_program_is_in_order(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
