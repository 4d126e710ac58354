"""Widens the small dictionaries: German has large ones for those languages, and a very large one for English."""
import sqlite3
from collections import Counter, defaultdict

import sources
from entries import Entry, Sense, is_keyword

KIND = "by way of German"
MOST_EQUIVALENTS = 4
CONFIRMED = 2  # how much more a pair counts that the English dictionary confirms
SHORTEST_ONE_WAY = 3


def votes(pair, german_to_english, from_english):
    """For each (foreign, English) pair of words, how many German words join them, counting first meanings most."""
    database = sqlite3.connect(f"file:{german_to_english}?mode=ro", uri=True)
    english_of = defaultdict(set)  # what the English dictionary says each foreign word means
    for keyword, entries in from_english.items():
        for entry in entries:
            for sense in entry.senses:
                for term in sense.terms:
                    english_of[term.lower()].add(keyword)
    tally = Counter()
    for entry in sources.freedict(pair):
        row = database.execute("SELECT translation FROM tbDictionary WHERE keyword = ? COLLATE NOCASE",
                               [entry.headword.lower()]).fetchone()
        englishes = row[0].split(", ") if row else []
        share = 1 / len(entry.senses) ** 0.5
        for sense_place, sense in enumerate(entry.senses if row else []):
            confirmed = set().union(*(english_of[term.lower()] for term in sense.terms))
            for english_place, english in enumerate(englishes):
                # Only a German word's first sense can be trusted to be the one that its English means, unless the
                # English dictionary gives that meaning to one of the sense's terms: German "faul" is "lazy, rotten",
                # and its second sense "perezoso, holgazán" has holgazán, which is "lazy".
                weight = CONFIRMED if english.lower() in confirmed else 1 if sense_place == 0 else 0
                for foreign_place, foreign in enumerate(sense.terms if weight else []):
                    tally[foreign, english] += weight * 0.7 ** foreign_place * 0.5 ** english_place * share
    return tally


def add_entries(dictionary, tally, known_elsewhere=frozenset()):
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
            entries.append(Entry(headword, senses, kind=KIND))


def widen(to_english, from_english, pair, german_to_english):
    """Where the language has a dictionary in one direction only, the other being made by turning it round, German
    fills only the words that it lacks, its own senses being the better ones, and not the little words (Russian "во",
    "ну"), which German's prepositions and particles match too loosely."""
    tally = votes(pair, german_to_english, from_english)
    one_way = not to_english
    if one_way:
        tally = Counter({pair: count for pair, count in tally.items() if len(pair[0]) >= SHORTEST_ONE_WAY})
    known = {term.lower() for entries in from_english.values() for entry in entries for sense in entry.senses
             for term in sense.terms} if one_way else frozenset()
    add_entries(to_english, tally, known)
    add_entries(from_english, {(english, foreign): count for (foreign, english), count in tally.items()},
                frozenset(from_english) if one_way else frozenset())
