#!/usr/bin/env python3
"""Runs scripts/check-file-names on small trees of a folder or two of headers, and on the program's own sources."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-file-names"

PAIR = "namespace pg::ocr::script {\nstruct GlyphPair {\n    int gap = 0;\n};\n}  // namespace pg::ocr::script\n"
RULES = '#include "ocr/script/repair/merge/glyph_pair.h"\nnamespace pg::ocr::script {\nbool rule(const GlyphPair&);\n}\n'

# (the files of the tree, what the check says of it: None where it passes)
CASES = [
    # A type in the header named like it, and a header of rules that holds no type named like itself.
    ({"ocr/merge/glyph_pair.h": PAIR, "ocr/merge/merge_rules.h": RULES}, None),
    # Only a header of the same folder counts: a type may share its name with a header elsewhere.
    ({"ocr/merge/merge_rules.h": PAIR, "ocr/lines/glyph_pair.h": "namespace pg {\nint x();\n}\n"}, None),
    # A nested type, a forward declaration and what comments and strings say are not declarations of this kind.
    (
        {
            "ocr/merge/glyph_pair.h": "int x();\n",
            "ocr/merge/merge_rules.h": "struct GlyphPair;\nclass Rules {\n    struct GlyphPair {\n        int a;\n    };\n};\n"
            '// struct GlyphPair { int a; };\nconst char* k = "struct GlyphPair { };";\n',
        },
        None,
    ),
    # An alias and an enumeration count as types; a type of a kept name stands in the file of our own name for it.
    ({"app/camera_view.h": "class VXCameraView {\n};\nusing CameraViews = int;\nenum class Side { Left };\n"}, None),
    # Whoever opens glyph_pair.h for GlyphPair does not find it.
    (
        {"ocr/merge/glyph_pair.h": "struct InkGaps {\n};\n", "ocr/merge/merge_rules.h": PAIR},
        "src/ocr/merge/merge_rules.h: GlyphPair is declared here, not in glyph_pair.h beside it",
    ),
    (
        {"ocr/lines/line_kind.h": "int x();\n", "ocr/lines/lines.h": "namespace pg {\nusing LineKind = int;\n}\n"},
        "src/ocr/lines/lines.h: LineKind is declared here, not in line_kind.h beside it",
    ),
    ({"ocr/merge/GlyphPair.h": PAIR}, "src/ocr/merge/GlyphPair.h: not snake_case"),
    ({"ocr/Merge/glyph_pair.h": PAIR}, "src/ocr/Merge: not snake_case"),
    ({"ocr/merge/glyph-pair.cpp": "int x;\n"}, "src/ocr/merge/glyph-pair.cpp: not snake_case"),
]


def check(root, allowed=None):
    arguments = [sys.executable, SCRIPT, str(Path(root, "src"))] + ([str(allowed)] if allowed else [])
    return subprocess.run(arguments, capture_output=True, text=True)


def write_tree(root, files):
    for name, text in files.items():
        file = Path(root, "src", name)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)


class CheckFileNamesTest(unittest.TestCase):
    def test_cases(self):
        for files, said in CASES:
            with self.subTest(files=list(files)), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                result = check(root)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(said, result.stderr)

    def test_the_list_says_exactly_what_stands_apart(self):
        apart = {"ocr/merge/glyph_pair.h": "int x();\n", "ocr/merge/merge_rules.h": PAIR}
        # (the tree, the list, what the check says of it: None where it passes)
        cases = [
            (apart, "GlyphPair  # built with its rules\n", None),
            (apart, "GlyphPair\n", "GlyphPair is listed without a reason"),
            ({"ocr/merge/merge_rules.h": PAIR}, "GlyphPair  # built with its rules\n", "GlyphPair no longer stands apart"),
        ]
        for files, text, said in cases:
            with self.subTest(list=text), tempfile.TemporaryDirectory() as root:
                write_tree(root, files)
                allowed = Path(root, "allowed")
                allowed.write_text("# a comment\n\n" + text)
                result = check(root, allowed)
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
