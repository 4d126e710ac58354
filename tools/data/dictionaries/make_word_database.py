"""make_word_database.py ARCHIVE DATABASE: makes the English and Chinese word database from CC-CEDICT."""
import json
import math
import re
import sys
import tarfile
import unicodedata
from collections import defaultdict
from dataclasses import dataclass

import frequency
from database import add_table, new_database
from entries import is_keyword, tidy, without_asides

MOST_GLOSSES = 8
LONGEST_ENGLISH = 120
MOST_EQUIVALENTS = 4

TONE_MARKS = {"1": "\u0304", "2": "\u0301", "3": "\u030c", "4": "\u0300", "5": ""}

# Glosses that point elsewhere instead of translating.
REFERENCE = re.compile(r"variant of|^see |^surname |^used in|^abbr\. |^also (written|pr)|^Taiwan pr|classifier|radical")
UNUSUAL = re.compile(r"\((literary|old|archaic|dialect|Cantonese|slang|Internet slang|coll\.|loanword|Tw|fig\.|"
                     r"bound form|polite|honorific|classical|formal)")


@dataclass
class Word:
    traditional: str
    simplified: str
    pinyin: str
    senses: list  # each a list of synonyms

    @property
    def is_name(self):
        return self.pinyin[:1].isupper()

    @property
    def substance(self):
        """Among the readings of a character, the usual one has the most to say."""
        own = [sense for sense in self.senses if not REFERENCE.search(sense[0])]
        return sum(0.4 if UNUSUAL.search(sense[0]) else 1 for sense in own) * (0.1 if self.is_name else 1)


def marked_syllable(syllable):
    """ "shu1" becomes "shū". """
    letters, tone = syllable[:-1].replace("u:", "ü"), syllable[-1:]
    vowel = re.search("[ae]|o(?=u)", letters, re.I) or re.search("[iouü](?![iouü])", letters, re.I)
    if tone not in TONE_MARKS or not letters:
        return syllable
    end = vowel.end() if vowel else 1
    return unicodedata.normalize("NFC", letters[:end] + TONE_MARKS[tone] + letters[end:])


def read_words(archive):
    with tarfile.open(archive) as package:
        script = package.extractfile("package/data/all.js").read().decode()
    table, _ = json.JSONDecoder().raw_decode(script.removeprefix("export default "))
    for traditional, simplified, pinyin, glosses, *_ in table["all"]:
        senses = [re.split(r"; (?![^()]*\))", gloss) for gloss in ([glosses] if isinstance(glosses, str) else glosses)]
        if senses:
            yield Word(traditional, simplified, " ".join(map(marked_syllable, pinyin.split())), senses)


def grouped(words, key):
    groups = defaultdict(list)
    for word in words:
        groups[key(word)].append(word)
    return groups


def english_of(readings):
    glosses = [gloss for word in readings for sense in word.senses for gloss in sense]
    glosses = [gloss for gloss in glosses if not REFERENCE.search(gloss)] or glosses
    kept = []
    for gloss in glosses:
        gloss = tidy(re.sub(r"\(bound form\)|\(CL:[^()]*\)|\[[^\]]*\]", "", gloss))
        if kept and (len(kept) == MOST_GLOSSES or len("; ".join([*kept, gloss])) > LONGEST_ENGLISH):
            break
        if gloss and gloss not in kept:
            kept.append(gloss)
    return "; ".join(kept)


def chinese_rows(words, key):
    for _, readings in sorted(grouped(words, lambda word: key(word).lower()).items()):
        readings.sort(key=lambda word: -word.substance)
        usual = [word for word in readings if word.substance >= readings[0].substance / 3]
        pinyin = ", ".join(dict.fromkeys(word.pinyin for word in usual))
        yield readings[0].traditional, readings[0].simplified, english_of(readings), pinyin


def english_keys(word):
    """The English words that the Chinese one translates, each with the merit of its place and labels."""
    for sense_place, sense in enumerate(word.senses):
        for place, gloss in enumerate(sense):
            bare = tidy(without_asides(gloss)).rstrip("!?")
            if word.is_name:
                bare = bare.split(",")[0]
            key = re.sub(r"^(to be|to|an?|the) (?=.)", "", bare)
            if REFERENCE.search(gloss) or not key.isascii() or not is_keyword(key):
                continue
            is_qualified = "(" in re.sub(r"\(CL:[^()]*\)", "", gloss)
            yield key.lower(), (-1.1 * math.sqrt(sense_place) - 0.7 * math.sqrt(place) - 0.45 * is_qualified
                                - 0.9 * bool(UNUSUAL.search(sense[0])) - 1.0 * (word.is_name or key[0].isupper()))


def english_rows(words):
    simplified = frequency.of_table("/usr/lib/python3/dist-packages/jieba/dict.txt")
    traditional = frequency.of_table("/usr/share/rime-data/essay.txt")
    candidates = defaultdict(list)
    for readings in grouped(words, lambda word: word.simplified).values():
        whole = sum(word.substance + 0.01 for word in readings)
        for word in readings:
            usage = (simplified.of_word(word.simplified) + traditional.of_word(word.traditional)) / 2
            # The counts are of spellings: readings and senses share them, and lone characters also count as parts.
            usage += math.log10((word.substance + 0.01) / whole) - 0.15 * math.log10(len(word.senses))
            usage -= 0.25 * (len(word.simplified) == 1)
            for key, merit in english_keys(word):
                candidates[key].append((usage + merit, word))

    for scored in candidates.values():
        scored.sort(key=lambda candidate: -candidate[0])
    for key, scored in sorted(candidates.items()):
        # A mere plural is left to the lookup of its root, which says more; "glasses" is not one.
        singular = candidates.get(key[:-1]) if key.endswith("s") else None
        if singular and singular[0][1].simplified in scored[0][1].simplified:
            continue
        best = {}
        for score, word in scored:
            if len(best) < MOST_EQUIVALENTS and score > scored[0][0] - 2:
                best.setdefault(word.simplified, word)
        yield ("；".join(word.traditional for word in best.values()), "；".join(best), key,
               "; ".join(word.pinyin for word in best.values()))


def main(archive, path):
    words = list(read_words(archive))
    columns = ["CHT TEXT", "CHS TEXT", "English TEXT", "Pinyin TEXT"]
    with new_database(path) as database:
        add_table(database, "tbTransCHT", columns, "CHT", chinese_rows(words, lambda word: word.traditional))
        add_table(database, "tbTransCHS", columns, "CHS", chinese_rows(words, lambda word: word.simplified))
        add_table(database, "tbTransEng", columns, "English", english_rows(words))


if __name__ == "__main__":
    main(*sys.argv[1:])
