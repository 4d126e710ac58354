"""Readers of FreeDict, Mueller and EDICT, as Debian installs them. Each yields entries."""
import gzip
import re
from pathlib import Path

from entries import Entry, Sense, is_keyword, sense_of, terms_in, tidy, without_asides

SHARE = Path("/usr/share")
BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

HEADING = re.compile(r"(.*?)(?: /+([^/]+)/+.*?)?(?: <([^<>]*)>)?\s*$")
NUMBER = re.compile(r"\s*\d+\.\s*")
TRAILING_NUMBER = re.compile(r" \d+\.$")
TAG = re.compile(r" ?<[^<>]*>")
TAG_BEFORE_WORD = re.compile(r" ?<[^<>]*>(?=\w)")
GLUED_ABBREVIATION = re.compile(r"(?<=[a-z])(?=[A-Z]{2,}\b)")
# A name of several words is followed by its short forms: "Europäische Union /…/ (EU /ˈɔø/)".
ABBREVIATION = re.compile(r"\((\w[\w&-]*) /[^/]*/[^()]*\)")
SOUND = re.compile(r"\s+/[^/]+/(?=[\s,;]|$)")
ARTICLE_WEIGHT = 2.5  # above what a pronoun's examples give it
# "er/sie/es kann", and the past and subjunctive forms shared by several persons: "ich/er/sie fand", "wir/sie baten".
PRONOUN = r"(?:ich|du|er|sie|es|wir|ihr)"
GERMAN_PRONOUN = re.compile(rf"^(?:{PRONOUN}(?:/{PRONOUN})*|Sie) (?=\S+$)")

# Letters that the sources spell in ways that no text does.
RESPELLINGS = {
    "ara": dict.fromkeys(range(0x64B, 0x653)),
    "hin": str.maketrans("~", " "),
    "hun": str.maketrans("ûÛõÕôÔ", "űŰőŐőŐ"),
    "nld": str.maketrans({"ĳ": "ij", "Ĳ": "IJ"}),
    "rom": str.maketrans("şţŞŢ", "șțȘȚ"),
}


def articles(name):
    """The texts of a dictd database, in the order of its index."""
    data = gzip.decompress((SHARE / "dictd" / f"{name}.dict.dz").read_bytes())
    seen = set()
    for line in (SHARE / "dictd" / f"{name}.index").read_text("utf-8").split("\n"):
        key, *place = line.split("\t")
        if len(place) < 2 or key.startswith(("00database", "00-database")) or place[0] in seen:
            continue
        seen.add(place[0])
        offset, length = (base64_number(digits) for digits in place[:2])
        yield data[offset:offset + length].decode("utf-8", "replace")


def base64_number(digits):
    value = 0
    for digit in digits:
        value = value * 64 + BASE64.index(digit)
    return value


def plain_senses(lines):
    """A sense a line, perhaps numbered; indented lines are examples and references."""
    return [sense_of(NUMBER.sub("", line, 1) if NUMBER.match(line) else line)
            for line in lines if not line.startswith(("  ", " see:"))]


def arabic_senses(lines):
    """Nouns come with the article, and are looked up without it as well."""
    senses = plain_senses(lines)
    for sense in senses:
        sense.terms[:0] = [term[2:] for term in sense.terms if re.fullmatch(r"ال\w{3,}", term)]
    return senses


def turkish_senses(lines):
    """Idioms follow a sense after a full stop."""
    return [Sense(sense.text, terms_in(without_asides(sense.text).split(". ")[0]))
            for sense in plain_senses(lines) if "(bak.)" not in sense.text]


def glossed_senses(lines):
    """Each line of equivalents is followed by definitions in the headword's language."""
    senses = []
    for line in lines:
        numbered = re.match(r"\d+\. ", line)
        if numbered or not senses:
            senses.append(sense_of(TRAILING_NUMBER.sub("", line[numbered.end():] if numbered else line)))
        elif NUMBER.fullmatch(line):
            senses[-1].weight += 0.4  # one equivalent serves several definitions
        elif not senses[-1].gloss:
            senses[-1].gloss = tidy(line)
    return senses


def notes_of(lines):
    return [line.split("Note:", 1)[1] for line in lines if line.lstrip().startswith("Note:")]


def german_senses(lines):
    """One sense an article; the everyday ones have examples and no label."""
    examples = sum(line.startswith('      "') for line in lines)
    notes = notes_of(lines)
    weight = 0.35 * min(examples, 6) - 0.8 * lines[0].lstrip().startswith("[") - 0.3 * bool(notes)
    # A word class or a name runs straight into the next equivalent at times ("for example <adv>e.g.,  /ˈeː ɡˈeː/",
    # "United States of AmericaUSA").
    text = SOUND.sub("", TAG.sub("", GLUED_ABBREVIATION.sub(", ", TAG_BEFORE_WORD.sub(", ", lines[0]))))
    text = re.sub(r",[\s,]*,", ",", text)
    return [sense_of(text, tidy(notes[0]) if notes else "", weight)]


def polish_senses(lines):
    """Roman numerals part the word classes; compounds and phrasal verbs follow the word's own senses."""
    senses = []
    for line in lines:
        if re.search(r"<\w+ (Comp|Phras)>", line):
            break
        text = re.sub(r"^(\s*[IVX]+\.)?(\s*<[^<>]*>)?(\s*\d+\.)?( [a-z]\.)?", "", line)
        if text.startswith("  ") or not text.startswith(" "):  # after one blank comes an English phrase
            senses.append(sense_of(text))
    return senses


LAYOUTS = {
    **dict.fromkeys(["deu-eng", "eng-deu"], german_senses),
    **dict.fromkeys(["ell-eng", "fin-eng", "pol-eng", "eng-fin", "eng-ind", "eng-jpn", "eng-nor"], glossed_senses),
    **dict.fromkeys(["deu-fin", "deu-fra", "deu-pol", "deu-rus", "deu-spa", "deu-swe"], glossed_senses),
    **dict.fromkeys(["fin-deu", "pol-deu"], glossed_senses),
    "eng-ara": arabic_senses,
    "eng-pol": polish_senses,
    "eng-tur": turkish_senses,
}


def freedict(pair):
    read_senses = LAYOUTS.get(pair, plain_senses)
    respelling = next((RESPELLINGS[code] for code in pair.split("-") if code in RESPELLINGS), None)
    for article in articles(f"freedict-{pair}"):
        heading, *lines = (article.translate(respelling) if respelling else article).split("\n")
        headwords, sound, kind = HEADING.match(heading).groups("")
        # A verb's forms come with their pronoun, "er/sie/es kann", but print has the verb alone.
        verbs = {term: GERMAN_PRONOUN.sub("", term, 1) for term in terms_in(headwords)} if pair == "deu-eng" else {}
        verbs = {term: verb for term, verb in verbs.items() if verb != term and is_keyword(verb)}
        names = terms_in(headwords)
        abbreviations = [short for short in ABBREVIATION.findall(heading) if is_keyword(short)]
        abbreviations = abbreviations if pair == "deu-eng" and len(names) == 1 and " " in names[0] else []
        headwords = [headword for headword in names if is_keyword(headword) or headword in verbs]
        lines = [line for line in lines if line.strip()]
        if (headwords or abbreviations) and lines:
            senses = [sense for sense in read_senses(lines) if sense.terms]
            # An article is what the word means in print, whatever its other senses' examples say; its note lists
            # its other cases ("des; dem; den"), which print uses as often.
            cases = []
            if kind.lower().startswith("art"):
                for sense in senses:
                    sense.weight += ARTICLE_WEIGHT
                notes = notes_of(lines)
                cases = [case for case in terms_in(notes[0]) if case.isalpha() and case.islower()] if notes else []
            sound = f"/{sound}/" if sound else ""
            for headword in headwords if senses else []:
                entry = Entry(headword, senses, sound, kind.lower())
                if is_keyword(headword):
                    yield entry
                if headword in verbs:
                    yield Entry(headword, senses, entry.sound, entry.kind, keyword=verbs[headword])
            for short in abbreviations if senses else []:
                yield Entry(names[0], senses, sound, kind.lower(), keyword=short)
            for case in cases if senses and headwords else []:
                if case not in headwords:
                    yield Entry(headwords[0], senses, sound, kind.lower(), keyword=case)


MUELLER_KIND = re.compile(r"(?:_[IVX]+ )?(?:\d+\. )?(?:\[[^\]]*\] )*_(n|v|a|adv|prep|cj|pron|int|num)\b[\w.-]*")
MUELLER_LABEL = re.compile(r"_([\w-]+\.?)")
# A conjunction is described before it is given: "соединительный союз и" is "и".
MUELLER_CONJUNCTION = re.compile(r"^(\w+ )?союз (?=\w+$)")


def mueller():
    for article in articles("mueller7"):
        headword, _, body = article.partition("\n")
        if not is_keyword(headword):
            continue
        for group in re.split(r"\n\s+(?=\d+\. |_[IVX]+\b)", "\n" + body):
            group = re.sub(r"\[[^\]]*\]", "", " ".join(group.split())).strip()
            kind = MUELLER_KIND.match(" ".join(group.split()))
            # Senses are numbered "1)", and their shades lettered "а)".
            texts = re.split(r"(?:^| )(?:\d+|[а-я])\) ", " ".join(group.split())[kind.end() if kind else 0:])
            senses = [sense for text in texts if text.count("(") <= text.count(")") and (sense := mueller_sense(text))]
            if senses:
                yield Entry(headword, senses, kind=kind[1] if kind else "")


def mueller_sense(text):
    """The equivalents run up to the first English example."""
    kept = []
    for clause in re.findall(r"(?:\([^()]*\)|[^;])+", text):
        if re.search("[A-Za-z]", MUELLER_LABEL.sub("", without_asides(clause))):
            break
        kept.append(clause)
    text = ";".join(kept)
    terms = [MUELLER_CONJUNCTION.sub("", term) for term in terms_in(MUELLER_LABEL.sub("", text))]
    terms = [term for term in terms if re.search("[а-яё]", term)]
    return Sense(tidy(MUELLER_LABEL.sub(r"[\1]", text)), terms, weight=-0.7 * ("_" in text)) if terms else None


EDICT_LINE = re.compile(r"(\S+) (?:\[(\S+)\] )?/(.*)/")
EDICT_TAGS = re.compile(r"(?:\([^()\s]+\) )+")


def edict():
    for line in (SHARE / "edict/edict").read_text("euc_jis_2004", "replace").split("\n")[1:]:
        if not (match := EDICT_LINE.match(line)):
            continue
        headword, reading, body = match.groups("")
        is_common = body.endswith("(P)")
        kind, groups = "", []
        for gloss in body.removesuffix("/(P)").split("/"):
            tags = EDICT_TAGS.match(gloss)
            if not groups or (tags and re.search(r"\(\d+\)", tags[0])):
                groups.append([])
            if tags and not kind:
                kind = tags[0].split()[0].strip("()")
            groups[-1].append(gloss[tags.end():] if tags else gloss)
        senses = [Sense(", ".join(group), [term.removeprefix("to ") for gloss in group for term in terms_in(gloss)],
                        weight=3 * is_common) for group in groups]
        if senses := [sense for sense in senses if sense.terms]:
            yield Entry(headword, senses, reading, kind)
            if reading and (is_common or "(uk)" in body):
                yield Entry(headword, senses, reading, kind, keyword=reading)
