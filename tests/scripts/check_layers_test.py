#!/usr/bin/env python3
"""Runs scripts/check-layers on small trees of one file each, and on the program's own sources."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# (the file, what it includes, what the check says of it: None where it passes)
CASES = [
    # The passes run merge, then post: post may read merge's marks, never the other way.
    ("ocr/engine/post/x.cpp", "ocr/engine/merge/merge_passes.h", None),
    ("ocr/engine/merge/x.cpp", "ocr/engine/post/cjk_signs.h", "ocr/engine/merge does not build on ocr/engine/post"),
    # A general pass does not reach into one script's folder, and the scripts keep apart.
    ("ocr/script/word/x.cpp", "ocr/script/complex/thai/thai_line.h", "word does not build on ocr/script/complex"),
    ("ocr/script/complex/arabic/x.cpp", "ocr/script/complex/thai/t.h", "does not build on ocr/script/complex/thai"),
    # The order holds at any depth, and by way of the stages between.
    ("ocr/script/word/context/x.cpp", "ocr/script/segment/s.h", None),
    ("ocr/script/recognizer/x.cpp", "ocr/script/glyph/g.h", None),
    ("ocr/script/glyph/x.cpp", "ocr/script/recognizer/r.h", "ocr/script/glyph does not build on ocr/script/recognizer"),
    # A folder's own files and its folders use each other; so do the files of one folder.
    ("ocr/engine/page/x.cpp", "ocr/engine/results.h", None),
    ("ocr/engine/page_request.cpp", "ocr/engine/page/page_bands.h", None),
    ("ocr/script/word/context/x.cpp", "ocr/script/word/context/y.h", None),
    # Screens use what they share, and not each other.
    ("app/camera/x.cpp", "app/common/row_menu.h", None),
    ("app/camera/x.cpp", "app/bookmarks/bookmark_editor.h", "app/camera does not build on app/bookmarks"),
    ("app/history/x.cpp", "app/settings/setting_view_controller.h", "app/history does not build on app/settings"),
    # The order between layers holds as before.
    ("ocr/core/x.cpp", "ocr/engine/results.h", "ocr/core does not build on ocr/engine"),
]


def check(sources):
    return subprocess.run([sys.executable, SCRIPT, sources], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        for name, header, said in CASES:
            with self.subTest(file=name, header=header), tempfile.TemporaryDirectory() as sources:
                file = Path(sources, name)
                file.parent.mkdir(parents=True)
                file.write_text(f'#include "{header}"\n')
                result = check(sources)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"src/{name}: includes {header}, but ", result.stderr)
                    self.assertIn(said, result.stderr)

    def test_the_program_is_in_order(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
