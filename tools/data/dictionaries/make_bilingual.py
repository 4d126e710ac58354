"""make_bilingual.py LANGUAGE FOLDER: writes the dictionaries between English and the language into the folder."""
import gc
import sys
from collections import Counter, defaultdict
from dataclasses import dataclass
from html import escape
from pathlib import Path

import commonest
import frequency
import pivots
import sources
from database import add_table, new_database, scrambled
from entries import Entry, Sense, is_keyword

MOST_SENSES = 16
MOST_INVERTED_SENSES = 8
MOST_TERMS = 3
LONGEST_TRANSLATION = 48

# How much an earlier place counts: editors put the usual meaning first, but some sources are in no useful order.
EDITED, ARBITRARY = 1.0, 0.12
# What each pivot that gives an equivalent adds to it: about what a sense's place in an edited dictionary counts.
AGREEMENT = 1.2


@dataclass
class Recipe:
    to_english: str = None  # a FreeDict pair, or the name of another source
    from_english: str = None
    order: float = EDITED
    inverts: bool = True  # fills the gaps of each direction from the other
    pivots: tuple = ()  # FreeDict pairs with another language that fill them further and vote on the senses


def both_ways(code, **options):
    return Recipe(f"{code}-eng", f"eng-{code}", **options)


def german(code, both=True):
    """German–X, and X–German where FreeDict has it."""
    return (pivots.Pivot(f"deu-{code}", "de"),) + ((pivots.Pivot(f"{code}-deu", "de"),) if both else ())


def apertium(package, code, pivot_code, pivot):
    """Both directions of an Apertium pair between the language and the pivot language. A pair made for machine
    translation matches words by their use in a sentence, not by their first senses, so by way of another language
    it only fills the words that the language's own dictionaries lack: voting on the others, Swedish put "wife" before
    "move" for Danish "flytte" and "decrypt" before "mean" for "betyde". A pair with English itself votes as any
    dictionary does."""
    fills_only = pivot != "en"
    return (pivots.Pivot(f"{code}-{pivot_code}", pivot, package, fills_only=fills_only),
            pivots.Pivot(f"{pivot_code}-{code}", pivot, package, fills_only=fills_only))


RECIPES = {
    "ar": both_ways("ara", order=ARBITRARY),
    "cs": both_ways("ces", order=ARBITRARY),
    "da": both_ways("dan", pivots=apertium("swe-dan", "dan", "swe", "sv")),
    "de": both_ways("deu", order=ARBITRARY, inverts=False),
    "el": both_ways("ell", order=0.4),
    "es": both_ways("spa", order=ARBITRARY, pivots=german("spa", both=False)),
    "fi": both_ways("fin", order=0.4, pivots=german("fin")),
    "fr": both_ways("fra", order=ARBITRARY, pivots=german("fra", both=False)),
    "hi": Recipe(from_english="eng-hin"),
    "hr": both_ways("hrv", order=0, pivots=apertium("hbs-eng", "hbs", "eng", "en")),
    "hu": both_ways("hun", order=0),
    "id": Recipe(from_english="eng-ind", order=0.4),
    "it": both_ways("ita", order=ARBITRARY,
                    pivots=german("ita") + (pivots.Pivot("fra-ita", "fr"),) + apertium("spa-ita", "ita", "spa", "es")),
    "ja": Recipe("edict", "eng-jpn"),
    "nl": both_ways("nld", order=ARBITRARY, pivots=german("nld")),
    "no": Recipe(from_english="eng-nor", order=0.4,
                 pivots=(pivots.Pivot("nor-dan", "da", "dan-nor"), pivots.Pivot("dan-nob", "da", "dan-nor"))),
    "pl": both_ways("pol", pivots=german("pol")),
    "pt": both_ways("por", order=ARBITRARY, pivots=german("por") + apertium("es-pt", "pt", "es", "es")),
    "ro": Recipe(from_english="eng-rom", pivots=apertium("es-ro", "ro", "es", "es")),
    "ru": Recipe(from_english="mueller", pivots=german("rus", both=False)),
    "sk": Recipe(to_english="slk-eng", pivots=(pivots.CZECH_SPELLINGS,)),
    "sl": Recipe(to_english="slv-eng", pivots=apertium("hbs-slv", "slv", "hbs", "hr")),
    "sv": both_ways("swe", order=ARBITRARY, pivots=german("swe", both=False)),
    "tr": both_ways("tur", pivots=german("tur")),
}


TURKISH_VOWELS = "aıoueiöü"
# The agent suffix's vowel after the last vowel of the stem.
AGENT_VOWEL = dict(zip(TURKISH_VOWELS, "ııuuiiüü"))


def turkish_agent_nouns(to_english, from_english):
    """Turkish makes the one who does a thing of its verb with "-ıcı" ("kullanmak", use: "kullanıcı", user), and the
    small dictionaries list few of these. Each such noun that the spelling dictionary holds and the dictionaries lack
    is the English agent of the verb's commonest equivalent, where the English word list has one ("user", "driver",
    "translator", "runner"); "yazıcı", which the English–Turkish dictionary gives for "printer", keeps that."""
    spelled = {line.split("/", 1)[0] for line in
               (sources.SHARE / "hunspell/tr_TR.dic").read_text("utf-8").split("\n")[1:]}
    english = set((sources.SHARE / "dict/american-english").read_text("utf-8").split("\n"))
    given = {term.lower() for entries in from_english.values() for entry in entries for sense in entry.senses
             for term in sense.terms}
    counts = frequency.of_language("en")
    for keyword, entries in list(to_english.items()):
        stem = keyword.removesuffix("mak").removesuffix("mek")
        vowels = [letter for letter in stem if letter in TURKISH_VOWELS]
        if stem == keyword or " " in keyword or not vowels or len(stem) < 2:
            continue
        vowel = AGENT_VOWEL[vowels[-1]]
        agent = stem + ("y" if stem[-1] in TURKISH_VOWELS else "") + vowel + "c" + vowel
        if agent in to_english or agent in given or agent not in spelled:
            continue
        verbs = [term for entry in entries for sense in entry.senses for term in sense.terms]
        if verbs and (doer := english_agent(max(verbs[:4], key=counts.of_term), english)):
            to_english[agent] = [Entry(agent, [Sense(doer, [doer])], kind="n")]


def english_agent(verb, english):
    """The English noun of the one who does what the verb says: "use" "user", "run" "runner", "carry" "carrier",
    "translate" "translator"; nothing where the word list has none of them."""
    verb = verb.removeprefix("to ")
    if not verb.isalpha() or not verb.islower():
        return None
    candidates = [verb + "r"] if verb.endswith("e") else [verb + "er", verb + verb[-1] + "er"]
    candidates += [verb[:-1] + "ier"] if verb.endswith("y") else []
    candidates += [verb[:-1] + "or"] if verb.endswith("e") else [verb + "or"]
    return next((candidate for candidate in candidates if candidate in english), None)


def read(source):
    """The source's entries by keyword."""
    dictionary = defaultdict(list)
    if source:
        reader = {"edict": sources.edict, "mueller": sources.mueller}.get(source)
        for entry in reader() if reader else sources.freedict(source):
            dictionary[(entry.keyword or entry.headword).lower()].append(entry)
    return dict(dictionary)


def placed_terms(entries, order):
    """Each equivalent of a keyword, with the merit of the place where it stands."""
    for entry_place, entry in enumerate(entries):
        for sense_place, sense in enumerate(entry.senses):
            for term_place, term in enumerate(sense.terms):
                lateness = 0.15 * min(entry_place, 4) + 0.9 * min(sense_place, 4)
                yield entry, term, sense.weight - order * lateness - (0.4 * min(term_place, 4) if order else 0)


def meanings(dictionary, order):
    """For each equivalent, the headwords that it translates, and how strongly: the dictionary turned round."""
    turned = defaultdict(dict)
    for entries in dictionary.values():
        terms = list(placed_terms(entries, order))
        vagueness = 0.25 * len(terms).bit_length()
        for place, (entry, term, merit) in enumerate(terms):
            if not entry.keyword:
                headwords = turned[term.lower()]
                strength = merit if order == EDITED and place == 0 else merit - vagueness
                headwords[entry.headword] = max(strength, headwords.get(entry.headword, -99))
    return dict(turned)


def is_pivots(entry):
    return entry.kind.startswith(pivots.KIND.format(""))


def scores_of(entries, order, frequencies, confirmed, agreeing, ceiling):
    """How likely each equivalent is the one that is wanted. `confirmed` are those that translate back, `agreeing`
    how many pivots give each, in lower case: every independent source that gives a sense raises it, beyond the
    first one, since a sense that a pivot alone gives has no other source to agree with."""
    sourced = {term.lower() for entry, term, _ in placed_terms(entries, order) if not is_pivots(entry)}
    sourced |= {term.lower() for term in confirmed}
    scores = {}
    for _, term, merit in placed_terms(entries, order):
        others = agreeing.get(term.lower(), 0) - (term.lower() not in sourced)
        score = merit + 0.8 * frequencies.of_term(term, ceiling) + AGREEMENT * max(0, others)
        if term in confirmed:
            score += max(0.3, 1.8 + confirmed[term])
        # An equivalent that several senses share is a central one.
        scores[term] = max(score, scores[term]) + 0.15 if term in scores else score
    for term in scores:
        if term.endswith("s") and term[:-1] in scores:  # some sources list plurals as well
            scores[term] -= 2
    return scores


def add_inverted_entry(entries, scores, keyword, headwords, frequencies, agreeing, ceiling):
    """Adds what the opposite direction knows, where it beats all that this one has."""
    bar = max(scores.values(), default=-99)
    known = {term.lower() for term in scores}
    found = {headword: merit + 0.8 * frequencies.of_term(headword, ceiling) + AGREEMENT * agreeing.get(headword.lower(), 0)
             for headword, merit in headwords.items()}
    better = [headword for headword in found if found[headword] > bar and headword.lower() not in known]
    if better := sorted(better, key=found.get, reverse=True)[:MOST_INVERTED_SENSES]:
        entries.append(Entry(keyword, [Sense(headword, [headword]) for headword in better]))
        scores.update((headword, found[headword]) for headword in better)


def short_translation(scores):
    best = sorted(scores, key=scores.get, reverse=True)[:MOST_TERMS]
    while len(best) > 1 and (len(", ".join(best)) > LONGEST_TRANSLATION or scores[best[-1]] < scores[best[0]] - 2.5):
        best.pop()
    return ", ".join(best)


def entry_html(entries, scores, keeps_order):
    """One block for each spelling and part of speech, the likeliest first."""
    blocks = defaultdict(dict)
    for entry in entries:
        for sense in entry.senses:
            blocks[entry.headword, entry.kind, entry.sound].setdefault(sense.text, sense)

    def merit(sense):
        return max(scores[term] for term in sense.terms) + sense.weight

    html = []
    for (headword, kind, sound), by_text in sorted(blocks.items(), key=lambda b: -max(map(merit, b[1].values()))):
        senses = list(by_text.values()) if keeps_order else sorted(by_text.values(), key=merit, reverse=True)
        details = wrapped(" ", sound, "") + wrapped(" <i>", kind, "</i>")
        html.append(f"<p class=head><b>{text(headword)}</b>{details}</p>")
        items = (f"<li>{text(s.text)}{wrapped('<br><small>', s.gloss, '</small>')}" for s in senses[:MOST_SENSES])
        html.append(f"<ol>{''.join(items)}</ol>")
    return "".join(html)


def text(plain):
    return escape(plain, quote=False)


def wrapped(opening, plain, closing):
    return opening + text(plain) + closing if plain else ""


def put_first(entries, scores, senses):
    """The table's senses lead the entry in its order, ahead of all that the sources give."""
    sound = entries[0].sound if entries else ""
    entries.insert(0, Entry(entries[0].headword if entries else senses[0], [Sense(s, [s]) for s in senses], sound))
    top = max(scores.values(), default=0) + commonest.LEAD
    scores.update((sense, top - 0.5 * place) for place, sense in enumerate(senses))


def rows(dictionary, opposite, recipe, frequencies, agreement, own=None, table=None, untabled=None):
    """`agreement` is how many pivots give each equivalent of each keyword. `own` counts the keywords in print: the
    commonest of them, the function words, may well mean one ("ser" is "be" before "creature"), so their equivalents
    are not held down as common words are. `table` is our table of their senses, which comes first; `untabled`, where
    given, gains the short translation that the sources alone give each of the table's keywords."""
    table = table or {}
    turned = meanings(opposite, recipe.order)
    keywords = set(dictionary) | set(table) | (set(filter(is_keyword, turned)) if recipe.inverts else set())
    for keyword in sorted(keywords):
        entries, headwords = list(dictionary.get(keyword, [])), turned.get(keyword, {})
        ceiling = own.of_word(keyword) if own and " " not in keyword else frequency.COMMON
        agreeing = agreement.get(keyword, {})
        scores = scores_of(entries, recipe.order, frequencies, headwords, agreeing, ceiling)
        if recipe.inverts:
            add_inverted_entry(entries, scores, keyword, headwords, frequencies, agreeing, ceiling)
        if keyword in table:
            if untabled is not None:
                untabled[keyword] = short_translation(scores)
            put_first(entries, scores, table[keyword])
        html = entry_html(entries, scores, keeps_order=recipe.order == EDITED)
        yield keyword, entries[0].sound, scrambled(html), short_translation(scores)


def with_plain_e(rows):
    """Russian print mostly writes ё as е, so a keyword with ё is filed under both, unless the plain one has its own."""
    rows = list(rows)
    keywords = {row[0] for row in rows}
    for row in rows:
        yield row
        if "ё" in row[0] and (plain := row[0].replace("ё", "е")) not in keywords:
            yield (plain, *row[1:])


def write(path, table):
    with new_database(path) as database:
        columns = ["keyword TEXT", "pronunciation TEXT", "dictionary BLOB", "translation TEXT"]
        add_table(database, "tbDictionary", columns, "keyword", table)


def main(language, folder):
    gc.disable()  # millions of small objects, and no cycles among them
    recipe = RECIPES[language]
    to_english, from_english = read(recipe.to_english), read(recipe.from_english)
    if language == "tr":
        turkish_agent_nouns(to_english, from_english)
    pivot_dictionaries = {pivot.language: pivots.EnglishItself() if pivot.language == "en" else
                          pivots.PivotDictionary(Path(folder, f"bilingual-{pivot.language}-en/dict.db"))
                          for pivot in recipe.pivots}
    agreement = pivots.widen(to_english, from_english, recipe.pivots, pivot_dictionaries)
    by_foreign, by_english = defaultdict(Counter), defaultdict(Counter)
    for (foreign, english), count in agreement.items():
        by_foreign[foreign][english] = by_english[english][foreign] = count
    foreign_texts = (term for entries in from_english.values() for _, term, _ in placed_terms(entries, 0))
    foreign = frequency.of_language(language, foreign_texts)
    counted = foreign if language in frequency.MODELS else None
    untabled = {} if language in pivots.PIVOT_NAMES else None
    to_english_rows = rows(to_english, from_english, recipe, frequency.of_language("en"), by_foreign, counted,
                           commonest.senses(language), untabled)
    write(Path(folder, f"bilingual-{language}-en/dict.db"),
          with_plain_e(to_english_rows) if language == "ru" else to_english_rows)
    if untabled is not None:
        pivots.write_untabled(Path(folder, f"bilingual-{language}-en"), untabled)
    write(Path(folder, f"bilingual-en-{language}/dict.db"), rows(from_english, to_english, recipe, foreign, by_english))


if __name__ == "__main__":
    main(*sys.argv[1:])
