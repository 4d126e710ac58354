#!/usr/bin/env python3
"""The readers of the bilingual dictionaries' sources, on small transducers and word lists of their own."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[3] / "tools" / "data" / "dictionaries"))

import apertium  # noqa: E402
import make_bilingual  # noqa: E402


def transducer(*paths, loops=()):
    """The text that lt-print writes of a transducer that maps each (in, out) of `paths`, given as lists of symbols
    of the same length ("ε" for none), along states of its own; each loop is a state from 0 that reads any digit
    again and again."""
    lines, state = [], 0
    for into, out in paths:
        previous = 0
        for upper, lower in zip(into, out):
            state += 1
            lines.append(f"{previous}\t{state}\t{upper}\t{lower}\t0.000000\t")
            previous = state
        lines.append(f"{previous}\t0.000000")
    for _ in loops:
        state += 1
        lines += [f"0\t{state}\t{digit}\t{digit}\t0.000000\t" for digit in "0123456789"]
        lines += [f"{state}\t{state}\t{digit}\t{digit}\t0.000000\t" for digit in "0123456789"]
        lines.append(f"{state}\t0.000000")
    return "\n".join(lines) + "\n"


def word(text, *tags, out=None):
    """The symbols of a lemma and its tags, and of its equivalent (with ε where the two differ in length)."""
    into = list(text) + [f"<{tag}>" for tag in tags]
    other = list(out if out is not None else text) + [f"<{tag}>" for tag in tags]
    length = max(len(into), len(other))
    return into + ["ε"] * (length - len(into)), other + ["ε"] * (length - len(other))


def equivalents(text):
    found = {}
    for word_, equivalent, _ in apertium.pairs_in(text):
        found.setdefault(word_, []).append(equivalent)
    return found


class ApertiumReader(unittest.TestCase):
    def test_the_equivalent_of_the_most_forms_comes_first(self):
        text = transducer(word("bog", "n", "sg", out="bokk"), word("bog", "n", "sg", out="bok"),
                          word("bog", "n", "pl", out="bok"), word("gøre", "vblex", out="göra"))
        self.assertEqual(equivalents(text), {"bog": ["bok", "bokk"], "gøre": ["göra"]})

    def test_names_loops_and_marks_are_left_out(self):
        homograph = (list("vara¹") + ["<vbser>"], list("være") + ["ε", "<vbser>"])
        multiword = (list("stå") + ["<vblex>", "#", " ", "o", "p", "ε"],
                     list("stå") + ["<vblex>", "#", " ", "o", "p", "p"])
        before_tags = word("žveplati", "vblex", out="treat# with sulphur")
        text = transducer(word("Anna", "np"), homograph, multiword, before_tags, loops=[1])
        self.assertEqual(equivalents(text),
                         {"vara": ["være"], "stå op": ["stå opp"], "žveplati": ["treat with sulphur"]})

    def test_sections_are_read_apart(self):
        text = transducer(word("casă", "n", out="casa")) + "--\n" + transducer(word("fi", "vbser", out="ser"))
        self.assertEqual(sorted(apertium.pairs_in(text)), [("casă", "casa", "n"), ("fi", "ser", "vbser")])


class TurkishAgents(unittest.TestCase):
    def test_the_english_agent_is_one_that_the_word_list_holds(self):
        english = {"user", "runner", "carrier", "translator", "driver"}
        cases = [("use", "user"), ("run", "runner"), ("carry", "carrier"), ("translate", "translator"),
                 ("to drive", "driver"), ("think", None), ("Use", None), ("take off", None)]
        for verb, agent in cases:
            self.assertEqual(make_bilingual.english_agent(verb, english), agent, verb)


if __name__ == "__main__":
    unittest.main()
