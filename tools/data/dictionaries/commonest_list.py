"""The commonest words of a language, one a line, commonest first: the words that its table in commonest/ covers.

    commonest_list.py TAG [COUNT]

The counts are those of onboard's keyboard model of the language (frequency.MODELS), for Chinese jieba's, for
Japanese the costs of libkkc's word model (the package libkkc-data, read with python3-marisa), commonest first, of
the words written as EDICT lists them, so that the model's pieces of inflected words ("でき", "られ") drop out
and count for their verb. For the languages that onboard lacks they are those of the running text of the
distribution's translated manual pages (MANUALS), without their markup, the commands and options that they print in
bold, and their examples, or of its translated help of the office suite (HELP), without the passages left in
English. A language with none of these (HEADWORDS) has no counts of its own: its list is the headwords of its
FreeDict dictionary with English, ranked by how common, in onboard's English counts, the first English equivalent of
each is. Left
out are numbers and every word with a digit, abbreviations (written with a dot or all in capitals), words of one
letter other than the language's own (German has none, English "a" and "I"), names (in jieba, the words it tags as
names, places, organisations, numerals or foreign; in a model, the words that are mostly written with a capital,
where the language writes its nouns small) and whatever commonest/TAG.skip lists, one word a line: the names and
fragments that no rule tells from words, which the writer of the table set aside as they went."""
import gzip
import html
import re
import sys
from collections import Counter
from pathlib import Path

import frequency

FOLDER = Path(__file__).parent / "commonest"
JIEBA = Path("/usr/lib/python3/dist-packages/jieba/dict.txt")
# jieba's tags of names (of people, places, organisations, other), numerals, foreign words and strings of symbols
NOT_WORDS = {"nr", "nrfg", "nrt", "ns", "nt", "nz", "m", "mq", "eng", "x"}
LETTERS = {"en": {"a", "i"}, "fr": {"a", "à", "y"}, "es": {"a", "e", "o", "u", "y"}, "it": {"a", "e", "è", "o"},
           "pt": {"a", "e", "o", "é", "à"}, "pl": {"a", "i", "o", "u", "w", "z"}, "ru": {"а", "в", "и", "к", "о", "с", "у", "я"},
           "nl": set(), "tr": {"o"}, "de": set(), "da": {"i", "å", "ø"}, "sv": {"i", "å", "ö"},
           "ro": {"a", "o", "e"}, "el": {"ο", "η", "ή"}}
SMALL_NOUNS = {"en", "fr", "es", "it", "pt", "pl", "ru", "nl", "tr", "da", "sv", "ro", "el", "no", "fi", "hu", "cs", "id",
               "sl"}
# The translated manual pages of each language that onboard lacks (packages manpages-TAG), by the folder they lie in
MANUALS = {"no": "/usr/share/man/nb", "fi": "/usr/share/man/fi", "hu": "/usr/share/man/hu", "cs": "/usr/share/man/cs",
           "id": "/usr/share/man/id"}
# The translated help of the office suite (packages libreoffice-help-TAG), for languages that have no manual pages
HELP = {"hi": "/usr/share/libreoffice/help/hi", "sl": "/usr/share/libreoffice/help/sl"}
ENGLISH = Path("/usr/share/dict/american-english")
# The languages that the distribution has no running text of, by their FreeDict dictionary with English
HEADWORDS = {"ar": "freedict-ara-eng", "hr": "freedict-hrv-eng", "sk": "freedict-slk-eng"}
# A word: letters, and the vowel signs and marks of Devanagari, which are no letters to Python
WORD = re.compile(r"[^\W\d_]+(?:[\u0900-\u0903\u093a-\u094f\u0951-\u0957\u0962\u0963][^\W\d_]*)*")
DEVANAGARI = re.compile(r"[\u0900-\u097f]")
TAG = re.compile(r"<script.*?</script>|<style.*?</style>|<[^>]*>", re.S)
BOLD = re.compile(r"\\f[B3].*?(?=\\f[PR1I2]|$)")  # a command or an option
ESCAPE = re.compile(r"\\(\(..|\[[^]]*\]|f[A-Z0-9]|[*n]\(?..|.)")
BOILERPLATE = 3  # a line found in this many pages is the pages' common frame, not their text
ENGLISH_SHARE = 0.6  # a passage more than this share of whose words are English words is English
NAME_SHARE = 2  # a word written with a capital more than twice as often as without is taken for a name


def model_counts(language):
    """The model's words in small letters, with how often each is written with a capital."""
    counts, capitalised = Counter(), Counter()
    if language in MANUALS:
        counts, capitalised = manual_counts(language)
    elif language in HELP:
        counts, capitalised = help_counts(language)
    elif language in HEADWORDS:
        counts, capitalised = headword_counts(language)
    else:
        model = Path(f"/usr/share/onboard/models/{frequency.MODELS[language]}.lm").read_text("utf-8")
        for line in model.split("\\1-grams:")[1].split("\n\\")[0].split("\n"):
            if len(fields := line.split()) == 2 and fields[1].isalpha():
                if fields[1].isupper() and len(fields[1]) > 1:
                    continue  # an abbreviation
                counts[fields[1].lower()] += int(fields[0])
                capitalised[fields[1].lower()] += int(fields[0]) * fields[1][:1].isupper()
    if language in SMALL_NOUNS:
        for word, count in capitalised.items():
            if count > NAME_SHARE * (counts[word] - count) and word != "i":
                del counts[word]
    return counts


def manual_counts(language):
    """The words of the running text of the language's manual pages, in small letters, with how often each is
    written with a capital. Left out are macro lines, the examples between .nf and .fi, bold print and the lines
    that several pages share word for word (the notes on the translation, the licence, where to send faults)."""
    pages = []
    for page in sorted(Path(MANUALS[language]).rglob("*.gz")):
        lines, example = [], False
        for line in gzip.open(page, "rt", encoding="utf-8", errors="replace"):
            if line.startswith((".nf", ".EX")):
                example = True
            elif line.startswith((".fi", ".EE")):
                example = False
            elif not example and not line.startswith((".", "'")):
                lines.append(line.strip())
        pages.append(lines)
    shared = Counter(line for lines in pages for line in set(lines))
    counts, capitalised = Counter(), Counter()
    for line in (line for lines in pages for line in lines if shared[line] < BOILERPLATE):
        for word in re.findall(r"[^\W\d_]+", ESCAPE.sub(" ", BOLD.sub(" ", line))):
            if word.isupper() and len(word) > 1:
                continue  # an abbreviation or a placeholder
            counts[word.lower()] += 1
            capitalised[word.lower()] += word[:1].isupper()
    return counts, capitalised


def help_counts(language):
    """The words of the language's office help, in small letters, with how often each is written with a capital. The
    help leaves some passages in English: a passage most of whose words are English words is left out, and so are the
    passages that several pages share word for word (the frame of every page)."""
    english = set(ENGLISH.read_text("utf-8").lower().split())
    pages = [[html.unescape(piece).strip() for piece in TAG.split(page.read_text("utf-8", errors="replace"))]
             for page in sorted(Path(HELP[language]).rglob("*.html"))]
    shared = Counter(piece for pieces in pages for piece in set(pieces))
    counts, capitalised = Counter(), Counter()
    for piece in (piece for pieces in pages for piece in pieces if piece and shared[piece] < BOILERPLATE):
        words = WORD.findall(piece)
        if not words or sum(word.lower() in english for word in words) > ENGLISH_SHARE * len(words):
            continue
        for word in words:
            if word.isupper() and len(word) > 1 or language == "hi" and not DEVANAGARI.search(word):
                continue  # an abbreviation, or code in a Hindi passage
            counts[word.lower()] += 1
            capitalised[word.lower()] += word[:1].isupper()
    return counts, capitalised


def headword_counts(language):
    """Each headword of a single word, with the uses of its first English equivalent in a thousand million words."""
    english = frequency.of_language("en")
    folder = Path("/usr/share/dictd")
    text = gzip.open(folder / f"{HEADWORDS[language]}.dict.dz").read()
    digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

    def number(field):
        value = 0
        for letter in field:
            value = value * 64 + digits.index(letter)
        return value

    counts = Counter()
    for line in (folder / f"{HEADWORDS[language]}.index").read_text("utf-8").split("\n"):
        if len(fields := line.split("\t")) != 3 or fields[0].startswith("00") or not WORD.fullmatch(fields[0]):
            continue
        entry = text[number(fields[1]):number(fields[1]) + number(fields[2])].decode("utf-8", "replace").split("\n")
        senses = [line.strip() for line in entry[1:] if line.strip() and not line.startswith("  ")]
        if senses and (first := re.split(r"[,;]", senses[0])[0].strip()):
            counts[fields[0].lower()] = max(counts[fields[0].lower()], round(10 ** english.of_term(first, 9)))
    return counts, Counter()


def jieba_counts():
    rows = (line.split() for line in JIEBA.read_text("utf-8").split("\n"))
    return Counter({row[0]: int(row[1]) for row in rows
                    if len(row) == 3 and row[2] not in NOT_WORDS and not any(c.isascii() or c.isdigit() for c in row[0])})


KKC = Path("/usr/lib/x86_64-linux-gnu/libkkc/models/sorted3")
EDICT = Path("/usr/share/edict/edict")
IPADIC = Path("/usr/share/mecab/dic/ipadic")


def kkc_counts():
    """Each word of the model by its spelling: its keys are "reading/spelling", and a unigram's record is three
    16-bit numbers, the first its cost, lower for commoner words. Words are ranked by their commonest reading."""
    import marisa  # only Japanese needs it
    index, agent = marisa.Trie(), marisa.Agent()
    index.load(str(KKC / "data.1gram.index"))
    records = (KKC / "data.1gram").read_bytes()
    listed = set()
    for line in EDICT.read_text("euc_jis_2004", "replace").split("\n")[1:]:
        headword, _, rest = line.partition(" ")
        listed.add(headword)
        kana = all("\u3040" <= character <= "\u30ff" for character in headword)
        if rest.startswith("[") and (kana or "(uk)" in rest):  # the kana of a word usually written in kana
            listed.add(rest[1:rest.find("]")])
    # The model counts a verb or an adjective by its stems ("し" of する, "なっ" of なる): each stem counts for the
    # base that the analyser's dictionary gives it most readily as well.
    bases = {}
    for part in ("Verb", "Adj"):
        for line in (IPADIC / f"{part}.csv").read_text("euc_jp", "replace").split("\n"):
            if len(fields := line.split(",")) > 10 and fields[0] != fields[10]:
                cost, base = int(fields[3]), fields[10]
                if fields[0] not in bases or cost < bases[fields[0]][0]:
                    bases[fields[0]] = (cost, base)
    best = {}
    for key in range(index.num_keys()):
        agent.set_query(key)
        index.reverse_lookup(agent)
        spelling = agent.key_str().rpartition("/")[2]
        cost = int.from_bytes(records[6 * key:6 * key + 2], "little")
        # A stem that is a word of its own ("中", not "中る"; "は", not "はる") counts only for itself.
        for word in (spelling, "" if spelling in listed else bases.get(spelling, (0, ""))[1]):
            if word in listed and cost < best.get(word, 1 << 16):
                best[word] = cost
    return Counter({spelling: (1 << 16) - cost for spelling, cost in best.items()})


def commonest(language, count):
    counts = {"zh": jieba_counts, "ja": kkc_counts}.get(language, lambda: model_counts(language))()
    skip = FOLDER / f"{language}.skip"
    skipped = set(skip.read_text("utf-8").split()) if skip.exists() else set()
    one_letter = LETTERS.get(language, set())
    words = (word for word, _ in counts.most_common()
             if word not in skipped and not any(character.isdigit() for character in word)
             and (len(word) > 1 or language in ("zh", "ja") or word in one_letter))
    return [word for _, word in zip(range(count), words)]


if __name__ == "__main__":
    print("\n".join(commonest(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 2000)))
