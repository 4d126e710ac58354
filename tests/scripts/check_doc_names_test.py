#!/usr/bin/env python3
"""Runs scripts/check-doc-names on small trees of one document and one source each, and on the program's own tree."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-doc-names"

SOURCE = """// A tree's one source. `Ghost` and ghostly_name stand only in this comment.
struct PageReader { int read_page(); };
const char* key = "StoredKey";
"""
ALLOWED = "StoredKey  # a settings key\nbuild/  # what the build makes\n"

# (the document, a line of it, what the check says of it: None where it passes)
CASES = [
    # Paths: beside the document, from the top, under src/, or the end of a path of the tree; capitals stand for a name.
    ("README.md", "See `src/app/page_reader.h` and `app/page_reader.h`.", None),
    ("src/app/README.md", "- `page_reader.h`: reads a page.", None),
    ("docs/x.md", "The reader is `app/page_reader.h`; sources are `src/NAME.h`.", None),
    ("docs/x.md", "The reader is `app/page_writer.h`.", "`app/page_writer.h` names a path that does not exist"),
    ("src/app/README.md", "- `tests/app/`: its tests.", "`tests/app/` names a path that does not exist"),
    ("CONTRIBUTING.md", "Run `./check`, then `./setup`.", "`./setup` names a path that does not exist"),
    # Names: defined in code, not only in a comment or a string; qualified names need every part.
    ("README.md", "`PageReader` has `read_page()`; see `PageReader::read_page`.", None),
    ("README.md", "`Ghost` reads.", "`Ghost` names Ghost, which no source defines"),
    ("tools/README.md", "Call `ghostly_name`.", "`ghostly_name` names ghostly_name"),
    ("README.md", "`PageReader::write_page()`", "names write_page, which no source defines"),
    ("README.md", "The key `StringKey` is read.", "`StringKey` names StringKey"),
    # What is no name of code is left alone: words, flags, commands, code blocks; the allowed list is kept.
    ("README.md", "Run `scripts/x --boxes` with `--threads 4`, in `the` `dict` `0x40`.", None),
    ("README.md", "```\n`Ghost`\n```", None),
    ("README.md", "Key `StoredKey`, in `build/bin/probe`.", None),
    # A document that the check does not read may say anything.
    ("notes/x.md", "`Ghost`", None),
]


def check(tree):
    return subprocess.run([sys.executable, SCRIPT, tree], capture_output=True, text=True)


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)


class CheckDocNamesTest(unittest.TestCase):
    def test_cases(self):
        for document, line, said in CASES:
            with self.subTest(document=document, line=line), tempfile.TemporaryDirectory() as tree:
                write(Path(tree, "src/app/page_reader.h"), SOURCE)
                write(Path(tree, "src/app/README.md"), "# app\n")
                write(Path(tree, "check"), "#!/bin/sh\n")
                write(Path(tree, "scripts/check-doc-names.allowed"), ALLOWED)
                write(Path(tree, document), line + "\n")
                result = check(tree)
                if said is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"{document}: ", result.stderr)
                    self.assertIn(said, result.stderr)

    def test_a_folder_of_sources_has_a_readme(self):
        with tempfile.TemporaryDirectory() as tree:
            write(Path(tree, "src/app/README.md"), "# app\n")
            write(Path(tree, "src/app/page_reader.h"), SOURCE)
            write(Path(tree, "src/app/photo/photo.h"), SOURCE)
            write(Path(tree, "src/app/empty/notes.txt"), "")
            result = check(tree)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, "src/app/photo: holds sources, but no README.md says what it is\n")

    def test_an_allowed_span_needs_a_reason(self):
        with tempfile.TemporaryDirectory() as tree:
            write(Path(tree, "scripts/check-doc-names.allowed"), "StoredKey\n")
            write(Path(tree, "README.md"), "`StoredKey`\n")
            result = check(tree)
            self.assertEqual(result.returncode, 1)
            self.assertIn("StoredKey is allowed without a reason", result.stderr)

    def test_the_program_is_in_order(self):
        result = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
