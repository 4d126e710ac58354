#!/usr/bin/env python3
"""Runs scripts/check-names on small trees of one file each, and on the program's own sources."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-names"

LIST = "[kept]\ngapX overlapsY\n\n[to rename]\nlineCount\n"

# (the file, a line of it, what the check says of it: None where it passes)
CASES = [
    ("ocr/script/word/x.cpp", "int shared_columns(int first_column);", None),
    ("ocr/layout/x.h", "int gapX(const Box& a); bool overlapsY(); int lineCount;", None),
    # Constants, types, doors and what comments, strings and characters hold are not this check's business.
    ("ocr/engine/x.h", "constexpr int kPoorMatch = 1; struct GlyphLine; Result OcrRecogPage();", None),
    ("ocr/core/x.cpp", 'auto a = u"lineText"; auto b = u\'\\u05DC\'; // freeChar goes', None),
    # The controller and the layers above it speak Qt's style.
    ("ocr/controller/x.cpp", "void recognizeFrame(int frameCount);", None),
    ("app/camera/x.cpp", "void recognizeFrame(int frameCount);", None),
    # A camelCase name of our own below the controller is a slip, in base as in the engine.
    ("ocr/script/segment/x.h", "void addSpaceBefore(GlyphNode& node);", "addSpaceBefore is camelCase"),
    ("base/x.cpp", "bool isPrivate = true;", "isPrivate is camelCase"),
]


def check(sources, listed):
    return subprocess.run([sys.executable, SCRIPT, sources, listed], capture_output=True, text=True)


class CheckNamesTest(unittest.TestCase):
    def test_cases(self):
        for name, line, said in CASES:
            with self.subTest(file=name, line=line), tempfile.TemporaryDirectory() as root:
                listed = Path(root, "names.txt")
                listed.write_text(LIST)
                # Every listed name appears somewhere, so that only the case's own line can fail.
                Path(root, "src/ocr/layout").mkdir(parents=True)
                Path(root, "src/ocr/layout/listed.h").write_text("gapX overlapsY lineCount\n")
                file = Path(root, "src", name)
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text(line + "\n")
                result = check(Path(root, "src"), listed)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"src/{name}: {said}", result.stderr)

    def test_the_list_says_exactly_what_is_left(self):
        # (the list, what the check says of it)
        cases = [
            ("[to rename]\nlineCount freeChar\n", "scripts/names.txt: freeChar no longer appears"),
            ("[kept]\nlineCount\n[to rename]\nlineCount\n", "scripts/names.txt: lineCount is both kept and to rename"),
        ]
        for text, said in cases:
            with self.subTest(list=text), tempfile.TemporaryDirectory() as root:
                listed = Path(root, "names.txt")
                listed.write_text(text)
                Path(root, "src/ocr").mkdir(parents=True)
                Path(root, "src/ocr/x.h").write_text("int lineCount;\n")
                result = check(Path(root, "src"), listed)
                self.assertEqual(result.returncode, 1)
                self.assertIn(said, result.stderr)

    def test_the_program_is_in_order(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
