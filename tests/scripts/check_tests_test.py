#!/usr/bin/env python3
"""Runs scripts/check-tests on small trees of one source folder and one test each, and on the program's own tests."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-tests"

# (a folder of sources, the test file, what it holds, what the check says of it: None where it passes)
CASES = [
    ("src/ocr/script/complex/thai", "tests/ocr/script/complex/thai/thai_test.cpp", "TEST(A, B) {}", None),
    ("scripts", "tests/scripts/check_tests_test.py", "class T(unittest.TestCase): pass", None),
    ("src/ocr/core", "tests/ocr/core/fixture.h", "int x;", None),
    ("src/ocr/core", "tests/support/print.cpp", "TEST(A, B) {}", None),
    # The tests of one script's recogniser stand in the folder that mirrors its sources, not beside them.
    (
        "src/ocr/script/complex/thai",
        "tests/ocr/script/thai/thai_test.cpp",
        "TEST(A, B) {}",
        "tests/ocr/script/thai mirrors no folder",
    ),
    ("src/ocr/core", "tests/ocr/core/codes.cpp", "TEST_F(A, B) {}", "holds tests; name it codes_test.cpp"),
    ("scripts", "tests/scripts/layers.py", "class T(unittest.TestCase): pass", "name it layers_test.py"),
]


class CheckTestsTest(unittest.TestCase):
    def test_cases(self):
        for sources, name, text, said in CASES:
            with self.subTest(file=name), tempfile.TemporaryDirectory() as root:
                Path(root, sources).mkdir(parents=True)
                file = Path(root, name)
                file.parent.mkdir(parents=True, exist_ok=True)
                file.write_text(text + "\n")
                result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"{name}: ", result.stderr)
                    self.assertIn(said, result.stderr)

    def test_the_program_is_in_order(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
