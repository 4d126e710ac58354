"""Widens the small dictionaries: German has large ones for those languages, and a very large one for English."""
import sqlite3
from collections import Counter, defaultdict

import sources
from entries import Entry, Sense, is_keyword

KIND = "by way of German"
MOST_EQUIVALENTS = 4


def votes(pair, german_to_english):
    """For each (foreign, English) pair of words, how many German words join them, counting first meanings most."""
    database = sqlite3.connect(f"file:{german_to_english}?mode=ro", uri=True)
    tally = Counter()
    for entry in sources.freedict(pair):
        row = database.execute("SELECT translation FROM tbDictionary WHERE keyword = ? COLLATE NOCASE",
                               [entry.headword.lower()]).fetchone()
        # Only a German word's first sense can be trusted to be the one that its English means.
        for foreign_place, foreign in enumerate(entry.senses[0].terms if row else []):
            for english_place, english in enumerate(row[0].split(", ")):
                tally[foreign, english] += 0.7 ** foreign_place * 0.5 ** english_place / len(entry.senses) ** 0.5
    return tally


def add_entries(dictionary, tally):
    """The first word of each pair is the headword. One that has an entry already gains at most its best equivalent."""
    equivalents = defaultdict(Counter)
    for (headword, equivalent), count in tally.items():
        if is_keyword(headword):
            equivalents[headword][equivalent] = count
    for headword, counts in equivalents.items():
        entries = dictionary.setdefault(headword.lower(), [])
        known = {term for entry in entries for sense in entry.senses for term in sense.terms}
        best = counts.most_common(1 if known else MOST_EQUIVALENTS)
        senses = [Sense(word, [word], weight=3 * (count / best[0][1] - 1)) for word, count in best if word not in known]
        if senses:
            entries.append(Entry(headword, senses, kind=KIND))


def widen(to_english, from_english, pair, german_to_english):
    tally = votes(pair, german_to_english)
    add_entries(to_english, tally)
    add_entries(from_english, {(english, foreign): count for (foreign, english), count in tally.items()})
