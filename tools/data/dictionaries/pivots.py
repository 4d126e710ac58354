"""Widens the small dictionaries through a third language, and counts how many sources agree on each pair of words.

A pivot is a FreeDict pair between the language and a pivot language whose own dictionary with English is built
first: German's is very large, and French's, itself widened through German, carries FreeDict's large French–Italian
dictionary over to Italian. A pair may run either way: German–Dutch gives Dutch words for German ones, Dutch–German
German words for Dutch ones; both meet English through the pivot language's English. The Apertium pairs that the
distribution packages serve as well (Spanish for Romanian, Italian and Portuguese, Swedish for Danish, Danish for
Norwegian, Serbo-Croatian for Slovenian), and Serbo-Croatian–English joins Croatian to English itself."""
import sqlite3
from collections import Counter, defaultdict
from dataclasses import dataclass
from pathlib import Path

import apertium
import sources
from entries import Entry, Sense, is_keyword

KIND = "by way of {}"
PIVOT_NAMES = {"de": "German", "fr": "French", "es": "Spanish", "sv": "Swedish", "da": "Danish",
               "hr": "Serbo-Croatian", "en": "Serbo-Croatian", "cs": "Czech"}
# How the pairs name the pivot language: FreeDict's codes, and each Apertium package's own.
PIVOT_CODES = {"de": ("deu",), "fr": ("fra",), "es": ("es", "spa"), "sv": ("swe",), "da": ("dan",), "hr": ("hbs",),
               "en": ("eng",), "cs": ("ces",)}
MOST_EQUIVALENTS = 4
CONFIRMED = 2  # how much more a pair counts that the English dictionary confirms
SHORTEST_ONE_WAY = 3
STRONG_SHARE = 0.5  # of a foreign word's strongest pair, from which on a pair counts in full


@dataclass(frozen=True)
class Pivot:
    pair: str  # the FreeDict pair, "deu-ita" or "ita-deu", or the direction of an Apertium pair, "ro-es"
    language: str  # the pivot language, "de"
    package: str = ""  # the Apertium pair, "es-ro", where the pair is one of its directions
    reader: object = None  # what reads the pair otherwise
    kind: str = ""  # how its entries are marked, where not "by way of" the pivot language
    fills_only: bool = False  # adds only the words that the language's dictionaries lack, and votes on nothing

    @property
    def pivot_first(self):
        return self.pair.startswith(tuple(code + "-" for code in PIVOT_CODES[self.language]))

    def entries(self):
        if self.reader:
            return self.reader()
        return apertium_entries(self.package, self.pair) if self.package else sources.freedict(self.pair)


def apertium_entries(package, direction):
    """An entry for each word of one direction of an Apertium pair, with its equivalents as senses in their order."""
    by_word = {}
    for word, equivalent, kind in apertium.pairs(package, direction):
        if is_keyword(word) and is_keyword(equivalent):
            entry = by_word.setdefault(word, Entry(word, [], kind=kind))
            entry.senses.append(Sense(equivalent, [equivalent]))
    return by_word.values()


def czech_spellings():
    """Slovak words that Czech spells alike, each its own Czech equivalent: the words of Slovak's spelling
    dictionary. Many are the same word ("voda", "ruka"), some are not ("horký" is bitter in Slovak, hot in Czech):
    their entries say that the sense is Czech's."""
    for line in (sources.SHARE / "hunspell/sk_SK.dic").read_text("utf-8").split("\n")[1:]:
        word = line.split("/", 1)[0].strip()
        if is_keyword(word) and word.isalpha():
            yield Entry(word, [Sense(word, [word])])


CZECH_SPELLINGS = Pivot("slk-ces", "cs", reader=czech_spellings, kind="in Czech", fills_only=True)


class EnglishItself:
    """The pivot of a pair with English: each English word means itself."""

    def englishes(self, word):
        return [word]


UNTABLED = "untabled.tsv"


def write_untabled(folder, untabled):
    """Beside a pivot language's dictionary, for the languages built through it: the short translation that the
    sources alone give each keyword of our table. The build lists the file among the dictionary's outputs."""
    lines = (f"{keyword}\t{translation}\n" for keyword, translation in sorted(untabled.items()))
    Path(folder, UNTABLED).write_text("".join(lines), "utf-8")


def read_untabled(folder):
    """A pivot language's table words and their sources' short translation; the file is missing only where the build
    does not list it among the pivot language's outputs."""
    rows = (line.split("\t") for line in Path(folder, UNTABLED).read_text("utf-8").split("\n") if line)
    return dict(rows)


class PivotDictionary:
    """The pivot language's dictionary with English, as the build made it: a keyword's short translation, as the
    sources rank its senses. Our table's senses, which lead a keyword of the table, are not a pivot's: they are written
    for the words that a reader meets, whichever word the keyword's letters spell ("bestand", the past of "bestehen",
    is "existed", while the noun "Bestand" is a stock or a fund), and for the bubble, not for matching a word to a word
    ("Einwohner" is "inhabitants", and "direkt" "directly", where a pivot wants "inhabitant" and "direct")."""

    def __init__(self, path):
        self.database = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        self.untabled = read_untabled(Path(path).parent)
        self.known = {}

    def englishes(self, word):
        if word not in self.known:
            keyword = word.lower()
            translation = self.untabled[keyword] if keyword in self.untabled else self.built_translation(keyword)
            self.known[word] = translation.split(", ") if translation else []
        return self.known[word]

    def built_translation(self, keyword):
        row = self.database.execute("SELECT translation FROM tbDictionary WHERE keyword = ? COLLATE NOCASE",
                                    [keyword]).fetchone()
        return row[0] if row else ""


def english_meanings(from_english):
    """What the English dictionary says each foreign word means."""
    english_of = defaultdict(set)
    for keyword, entries in from_english.items():
        for entry in entries:
            for sense in entry.senses:
                for term in sense.terms:
                    english_of[term.lower()].add(keyword)
    return english_of


def votes(pivot, pivot_to_english, from_english):
    """For each (foreign, English) pair of words, how strongly the pivot joins them, counting first meanings most."""
    english_of = english_meanings(from_english)
    tally = Counter()
    for entry in pivot.entries():
        share = 1 / len(entry.senses) ** 0.5
        if pivot.pivot_first:
            englishes = pivot_to_english.englishes(entry.headword)
            for sense_place, sense in enumerate(entry.senses if englishes else []):
                confirmed = set().union(*(english_of[term.lower()] for term in sense.terms))
                for english_place, english in enumerate(englishes):
                    # Only a pivot word's first sense can be trusted to be the one that its English means, unless the
                    # English dictionary gives that meaning to one of the sense's terms: German "faul" is "lazy,
                    # rotten", and its second sense "perezoso, holgazán" has holgazán, which is "lazy".
                    weight = CONFIRMED if english.lower() in confirmed else 1 if sense_place == 0 else 0
                    for foreign_place, foreign in enumerate(sense.terms if weight else []):
                        tally[foreign, english] += weight * 0.7 ** foreign_place * 0.5 ** english_place * share
        else:
            confirmed = english_of[entry.headword.lower()]
            for sense_place, sense in enumerate(entry.senses):
                for term_place, term in enumerate(sense.terms):
                    # A pivot word's later meanings may be another sense of it than the foreign word has.
                    for english_place, english in enumerate(pivot_to_english.englishes(term)):
                        weight = CONFIRMED if english.lower() in confirmed else 1 if english_place == 0 else 0
                        tally[entry.headword, english] += \
                            weight * 0.7 ** term_place * 0.5 ** sense_place * 0.5 ** english_place * share
    return Counter({pair: count for pair, count in tally.items() if count > 0})


def add_entries(dictionary, tally, kind, known_elsewhere=frozenset()):
    """The first word of each pair is the headword. One that has an entry already gains at most its best equivalent;
    one of `known_elsewhere` gains nothing."""
    equivalents = defaultdict(Counter)
    for (headword, equivalent), count in tally.items():
        if is_keyword(headword) and headword.lower() not in known_elsewhere:
            equivalents[headword][equivalent] = count
    for headword, counts in equivalents.items():
        entries = dictionary.setdefault(headword.lower(), [])
        known = {term for entry in entries for sense in entry.senses for term in sense.terms}
        best = counts.most_common(1 if known else MOST_EQUIVALENTS)
        senses = [Sense(word, [word], weight=3 * (count / best[0][1] - 1)) for word, count in best if word not in known]
        if senses:
            entries.append(Entry(headword, senses, kind=kind))


def strengths(tally):
    """How firmly a pivot gives each pair, in lower case: fully where the pair is one of the foreign word's chief
    meanings through it, less where a pivot word's later meaning reaches it ("aqui" is German "da", and "da" is also
    "when")."""
    best = Counter()
    for (foreign, _), count in tally.items():
        best[foreign.lower()] = max(best[foreign.lower()], count)
    firmness = Counter()
    for (foreign, english), count in tally.items():
        pair = foreign.lower(), english.lower()
        firmness[pair] = max(firmness[pair], min(1.0, count / (STRONG_SHARE * best[foreign.lower()])))
    return firmness


def widen(to_english, from_english, pivots, pivot_dictionaries):
    """Adds what each pivot knows and answers the agreement: for each (foreign, English) pair in lower case, how many
    pivots give it, each as firmly as it does. Where the language has a dictionary in one direction only, the other being made by turning it
    round, a pivot fills only the words that it lacks, its own senses being the better ones, and not the little words
    (Russian "во", "ну"), which German's prepositions and particles match too loosely."""
    one_way = not to_english
    known = {term.lower() for entries in from_english.values() for entry in entries for sense in entry.senses
             for term in sense.terms} if one_way else frozenset()
    tallies = [votes(pivot, pivot_dictionaries[pivot.language], from_english) for pivot in pivots]
    agreement = Counter()
    for pivot, tally in zip(pivots, tallies):
        if not pivot.fills_only:
            agreement.update(strengths(tally))
    for pivot, tally in zip(pivots, tallies):
        if one_way or pivot.fills_only:
            tally = Counter({pair: count for pair, count in tally.items() if len(pair[0]) >= SHORTEST_ONE_WAY})
        kind = pivot.kind or KIND.format(PIVOT_NAMES[pivot.language])
        if pivot.fills_only:
            add_entries(to_english, tally, kind, frozenset(to_english))
            continue
        add_entries(to_english, tally, kind, known)
        add_entries(from_english, {(english, foreign): count for (foreign, english), count in tally.items()}, kind,
                    frozenset(from_english) if one_way else frozenset())
    return agreement
