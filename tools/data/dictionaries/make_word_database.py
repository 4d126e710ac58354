"""make_word_database.py ARCHIVE DATABASE: makes the English and Chinese word database from CC-CEDICT."""
import json
import math
import re
import sys
import tarfile
import unicodedata
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

import commonest
import frequency
import sources
from database import add_table, new_database
from entries import is_keyword, tidy, without_asides

MOST_GLOSSES = 8
LONGEST_ENGLISH = 120
MOST_EQUIVALENTS = 4

TONE_MARKS = {"1": "\u0304", "2": "\u0301", "3": "\u030c", "4": "\u0300", "5": ""}

# Glosses that point elsewhere instead of translating.
REFERENCE = re.compile(r"variant of|^see |^surname |^used in|^abbr\. |^also (written|pr)|^Taiwan pr|classifier|radical")
# A narrowing to one field, "(chemistry) activity"; an aside of examples, "(volcanic, seismic etc)", is none.
DOMAIN = re.compile(r"^\([a-z]+\) ")
EXAMPLES = re.compile(r"\([^()]*\betc\)")
WORDNET = Path("/usr/share/wordnet")
# What a word that no gloss has is worth, taken from a synonym's or its noun's best equivalent.
BORROWED = 1.5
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


def usual_characters(words):
    """Each character by its usual reading, of which a word that CC-CEDICT lacks is spelt and read."""
    characters = {}
    for word in sorted(words, key=lambda word: word.substance):  # the usual reading last, so it stays
        if len(word.simplified) == 1 and not word.is_name:
            characters[word.simplified] = word
    return characters


def made_word(simplified, characters, senses):
    """A word made of its characters' usual readings, or nothing where one of them is unknown."""
    if not all(character in characters for character in simplified):
        return None
    parts = [characters[character] for character in simplified]
    return Word("".join(part.traditional for part in parts), simplified, " ".join(part.pinyin for part in parts),
                senses)


def chinese_rows(words, key, table):
    """The rows of the words by `key`, their spelling; the table's words that CC-CEDICT lacks, which jieba counts
    among the commonest (最早, 很快), are made of their characters."""
    groups = grouped(words, lambda word: key(word).lower())
    characters = usual_characters(words)
    known = {word.simplified for word in words}
    for simplified, senses in table.items():
        if simplified not in known and (word := made_word(simplified, characters, [senses])):
            groups.setdefault(key(word).lower(), [word])
    for _, readings in sorted(groups.items()):
        readings.sort(key=lambda word: -word.substance)
        usual = [word for word in readings if word.substance >= readings[0].substance / 3]
        pinyin = ", ".join(dict.fromkeys(word.pinyin for word in usual))
        english = english_of(readings)
        if senses := table.get(readings[0].simplified):
            english = "; ".join(dict.fromkeys(senses + english.split("; ")))
        yield readings[0].traditional, readings[0].simplified, english, pinyin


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
            is_qualified = "(" in EXAMPLES.sub("", re.sub(r"\(CL:[^()]*\)", "", gloss))
            is_narrowed = bool(DOMAIN.match(gloss)) or bool(UNUSUAL.search(sense[0]))
            yield key.lower(), (-1.1 * math.sqrt(sense_place) - 0.7 * math.sqrt(place) - 0.45 * is_qualified
                                - 0.9 * is_narrowed - 1.0 * (word.is_name or key[0].isupper()))


def singular_of(plural):
    return plural[:-3] + "y" if plural.endswith("ies") else plural[:-1]


def put_first(candidates, table, words):
    """The table's equivalents of an English word lead its list, in its order, each as its usual reading. One that
    CC-CEDICT lacks, as it lacks most words that Chinese makes as it goes (我的, 更高, 第三), is spelt and read as
    its characters' usual readings are."""
    usual = {}
    for word in sorted(words, key=lambda word: word.substance):  # the usual reading last, so it stays
        usual[word.simplified] = word
    characters = usual_characters(words)
    for key, equivalents in table.items():
        scored = candidates.get(key, [])
        top = max((score for score, _ in scored), default=0) + commonest.LEAD
        found = ((simplified, usual.get(simplified) or made_word(simplified, characters, [[key]]))
                 for simplified in equivalents)
        lead = [(top - 0.5 * place, word) for place, (_, word) in enumerate(item for item in found if item[1])]
        candidates[key] = lead + [candidate for candidate in scored if candidate[1].simplified not in equivalents]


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
    # Only words that English text uses are worth a borrowed equivalent.
    english = frequency.of_language("en").scale
    borrow_from_japanese(words, candidates, simplified, english)
    borrow_from_wordnet(candidates, english)
    table = commonest.senses("en")
    put_first(candidates, table, words)
    for key, scored in sorted(candidates.items()):
        # A mere plural is left to the lookup of its root, which says more; "glasses" is not one. A word of the
        # table has its own senses: "is" is no plural of "i", nor "news" of "new".
        singular = candidates.get(singular_of(key)) if key.endswith("s") and key not in table else None
        if singular and singular[0][1].simplified in scored[0][1].simplified:
            continue
        # A plural that some glosses have still has its singular's usual equivalents: activities are 活动 too.
        if singular:
            scored = sorted(scored + [(score - 0.3, word) for score, word in singular[:MOST_EQUIVALENTS]],
                            key=lambda candidate: -candidate[0])
        best = {}
        for score, word in scored:
            if len(best) < MOST_EQUIVALENTS and score > scored[0][0] - 2:
                best.setdefault(word.simplified, word)
        yield ("；".join(word.traditional for word in best.values()), "；".join(best), key,
               "; ".join(word.pinyin for word in best.values()))


def is_ideographs(text):
    return bool(text) and all("\u4e00" <= character <= "\u9fff" for character in text)


def borrow_from_japanese(words, candidates, usage, english):
    """A word that no gloss has takes a common Japanese word of its meaning that Chinese writes alike and uses:
    motherhood is 母性 in both. Its reading is made of its characters' usual ones."""
    readings = {}
    for word in sorted(words, key=lambda word: word.substance):  # the usual reading last, so it stays
        if len(word.simplified) == 1:
            readings[word.simplified] = readings[word.traditional] = word.pinyin
    found = defaultdict(list)
    for entry in sources.edict():
        spelling = entry.headword
        common = entry.senses[0].weight > 0
        if not common or entry.keyword or not is_ideographs(spelling) or spelling not in usage.scale:
            continue
        if not all(character in readings for character in spelling):
            continue
        pinyin = " ".join(readings[character] for character in spelling)
        word = Word(spelling, spelling, pinyin, [sense.terms for sense in entry.senses])
        # Only the first meaning: the others stray furthest from what Chinese means by the same characters.
        key = tidy(without_asides(entry.senses[0].terms[0])).lower()
        if key in english and is_keyword(key) and key not in candidates:
            found[key].append((usage.of_word(spelling) - BORROWED, word))
    for key, scored in found.items():
        candidates[key] = sorted(scored, key=lambda candidate: -candidate[0])


def wordnet_synsets():
    """For each English word, its synsets, commonest sense first; for each synset, its words and the nouns that it
    pertains to."""
    senses, members, nouns = defaultdict(list), {}, defaultdict(list)
    for part in ("noun", "adj", "verb", "adv"):
        for line in (WORDNET / f"index.{part}").read_text("utf-8").split("\n"):
            if line and not line.startswith(" "):
                fields = line.split()
                count = int(fields[2])
                senses[fields[0]].extend((part, offset) for offset in fields[-count:])
        for line in (WORDNET / f"data.{part}").read_text("utf-8").split("\n"):
            if not line or line.startswith(" "):
                continue
            fields = line.split(" | ")[0].split()
            words = [re.sub(r"\(\w+\)$", "", fields[4 + 2 * i]).lower() for i in range(int(fields[3], 16))]
            members[part, fields[0]] = words
            at = 4 + 2 * len(words)
            for i in range(int(fields[at])):
                symbol, offset, pos = fields[at + 1 + 4 * i:at + 4 + 4 * i]
                if symbol == "\\" and pos == "n":  # "racial" pertains to "race"
                    nouns[part, fields[0]].append(("noun", offset))
    return senses, members, nouns


def borrow_from_wordnet(candidates, english):
    """A word that no gloss has takes the best equivalents of a synonym, when it has but the one sense, or of the noun
    that its commonest sense pertains to: wedlock has marriage's 婚姻, racial race's 种族."""
    senses, members, nouns = wordnet_synsets()
    for lemma, synsets in senses.items():
        if lemma not in english or lemma in candidates or not lemma.isalpha():
            continue
        # A synonym lends only its commonest sense, when that is the word's only one: marriage lends to wedlock,
        # but stage not to stagecoach. The noun that an adjective pertains to lends in any case.
        synonyms = [word for word in members.get(synsets[0], []) if word != lemma] if len(synsets) == 1 else []
        synonyms = [word for word in synonyms if senses.get(word, [None])[0] == synsets[0]]
        related = synonyms + [word for noun in nouns.get(synsets[0], []) for word in members.get(noun, [])]
        if donor := next((word for word in related if word in candidates), None):
            candidates[lemma] = [(score - BORROWED, word) for score, word in candidates[donor][:2]]


def main(archive, path):
    words = list(read_words(archive))
    columns = ["CHT TEXT", "CHS TEXT", "English TEXT", "Pinyin TEXT"]
    with new_database(path) as database:
        table = commonest.senses("zh")
        add_table(database, "tbTransCHT", columns, "CHT", chinese_rows(words, lambda word: word.traditional, table))
        add_table(database, "tbTransCHS", columns, "CHS", chinese_rows(words, lambda word: word.simplified, table))
        add_table(database, "tbTransEng", columns, "English", english_rows(words))


if __name__ == "__main__":
    main(*sys.argv[1:])
