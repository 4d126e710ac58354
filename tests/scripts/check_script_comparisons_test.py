#!/usr/bin/env python3
"""Runs scripts/check-script-comparisons on small trees of one file each, and on the program's own sources."""
import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-script-comparisons"

# (the file, a line of it, what is compared and how often the check finds it: None where it passes)
CASES = [
    # Each way of writing a comparison is found, in every folder of the passes.
    ("ocr/script/word/x.cpp", "return script == Script::Greek;", ("script", 1)),
    ("ocr/script/segment/x.cpp", "if (Script::Thai != context.script()) return;", ("script", 1)),
    ("ocr/script/repair/merge/x.h", "return s != pg::ocr::Script::English && t == Script::Russian;", ("script", 2)),
    ("ocr/script/classify/x.cpp", "switch (script) { case Script::Greek: return 1; default: return 0; }", ("script", 1)),
    # The script is compared nowhere in the engine, not by one script's recogniser nor around the recognisers.
    ("ocr/script/complex/thai/x.cpp", "return script == Script::Thai;", ("script", 1)),
    ("ocr/engine/post/x.cpp", "return script == Script::Thai;", ("script", 1)),
    ("ocr/layout/alpha/x.cpp", "keep(profile_of(language).script == Script::Devanagari);", ("script", 1)),
    # The language is compared in no pass of a reading.
    ("ocr/script/word/x.cpp", "if (context.language == Language::Italian) mend(context);", ("language", 1)),
    ("ocr/image/x.cpp", "return language == Language::Arabic || language == Language::Hindi;", ("language", 2)),
    ("ocr/engine/post/x.cpp", "switch (language) { case Language::French: return kFrench; }", ("language", 1)),
    # Naming a value is no comparison: a default, an argument, a row of a table, a comment.
    ("ocr/script/word/x.h", "Script script = Script::English;", None),
    ("ocr/script/word/x.cpp", "return from_latin_lookalikes(Script::Greek, word);", None),
    ("ocr/script/classify/x.cpp", "{.script = Script::Thai, .drops_specks = true},", None),
    ("ocr/script/word/x.cpp", "// once read script == Script::Greek or language == Language::Greek", None),
    ("ocr/engine/x.cpp", "const auto request = PointRequest::of(Language::Thai);", None),
    # The folders whose tables are each language's own pick by the language.
    ("ocr/lexicon/x.cpp", "if (language == Language::German) return kGermanEndings;", None),
    ("ocr/cjk/line/x.cpp", "if (tables.language() == Language::Korean) add_korean_words();", None),
    ("ocr/core/x.cpp", "return language == Language::Japanese;", None),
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
                if found is None:
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                else:
                    what, count = found
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(f"src/{name}: compares the {what} {count} times where 0 may stand", result.stderr)

    def test_the_list_says_exactly_what_is_left(self):
        name, line = "ocr/script/word/x.cpp", "return a == Script::Greek || b == Script::Thai;"
        # (the list, what the check says of it: None where it passes)
        cases = [
            ({"Script": {name: 2}}, None),
            ({"Script": {name: 1}}, "compares the script 2 times where 1 may stand"),
            ({"Script": {name: 3}}, "compares the script 2 times; lower its count in the list to 2"),
            ({"Script": {name: 2, "ocr/script/word/gone.cpp": 1}}, "src/ocr/script/word/gone.cpp: no longer exists"),
            # A place of one kind allows no comparison of the other.
            ({"Language": {name: 2}}, "compares the script 2 times where 0 may stand"),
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
