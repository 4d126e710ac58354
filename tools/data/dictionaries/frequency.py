"""How common words are, as the decimal logarithm of their uses in a thousand million words."""
import math
from collections import Counter
from pathlib import Path

MODELS = {
    "da": "da_DK", "de": "de_DE", "el": "el_GR", "en": "en_US", "es": "es_ES", "fr": "fr_FR", "it": "it_IT",
    "nl": "nl_NL", "pl": "pl_PL", "pt": "pt_PT", "ro": "ro_RO", "ru": "ru_RU", "sv": "sv_SE", "tr": "tr_TR",
}
RARE = 2.0
# An English word that is mostly written with a capital is mostly a name: Jack, Lee. Its own uses are the small ones.
# A single letter is the exception: "I".
NAME_SHARE = 4
# Above this lie the function words, which are seldom what a word of substance means.
COMMON = 5.3


class Frequencies:
    def __init__(self, counts):
        total = sum(counts.values())
        self.scale = {word: math.log10(count / total) + 9 for word, count in counts.items() if count}

    def of_word(self, word):
        return max(RARE, self.scale.get(word, RARE))

    def of_term(self, term, ceiling=COMMON):
        """A phrase is rarer than its rarest word. A function word may mean one: `ceiling` is then its own count."""
        words = term.lower().split()
        return min(max(COMMON, ceiling), *map(self.of_word, words)) - 1.5 * (len(words) > 1) - 0.3 * len(words)


def of_language(language, texts=()):
    """From the language's model; without one, from the texts at hand."""
    counts = Counter()
    if language not in MODELS:
        for text in texts:
            counts.update(text.lower().split())
        return Frequencies(counts)
    model = Path(f"/usr/share/onboard/models/{MODELS[language]}.lm").read_text("utf-8")
    capitalised = Counter()
    for line in model.split("\\1-grams:")[1].split("\n\\")[0].split("\n"):
        if len(fields := line.split()) == 2:
            counts[fields[1].lower()] += int(fields[0])
            if fields[1][:1].isupper():
                capitalised[fields[1].lower()] += int(fields[0])
    if language == "en":
        for word, count in capitalised.items():
            if len(word) > 1 and count > NAME_SHARE * (counts[word] - count):  # "I" is no name
                counts[word] -= count
    return Frequencies(counts)


def of_table(path):
    """From lines that begin with a word and its count."""
    rows = (line.split() for line in Path(path).read_text("utf-8").split("\n"))
    return Frequencies({row[0]: int(row[1]) for row in rows if len(row) > 1 and row[1].isdigit()})
