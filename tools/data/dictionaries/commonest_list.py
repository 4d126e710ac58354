"""The commonest words of a language, one a line, commonest first: the words that its table in commonest/ covers.

    commonest_list.py TAG [COUNT]

The counts are those of onboard's keyboard model of the language (frequency.MODELS), for Chinese jieba's, and for
Japanese the costs of libkkc's word model (the package libkkc-data, read with python3-marisa), commonest first, of
the words written as EDICT lists them, so that the model's pieces of inflected words ("でき", "られ") drop out
and count for their verb. Left
out are numbers and every word with a digit, abbreviations (written with a dot or all in capitals), words of one
letter other than the language's own (German has none, English "a" and "I"), names (in jieba, the words it tags as
names, places, organisations, numerals or foreign; in a model, the words that are mostly written with a capital,
where the language writes its nouns small) and whatever commonest/TAG.skip lists, one word a line: the names and
fragments that no rule tells from words, which the writer of the table set aside as they went."""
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
           "nl": set(), "tr": {"o"}, "de": set()}
SMALL_NOUNS = {"en", "fr", "es", "it", "pt", "pl", "ru", "nl", "tr", "da", "sv", "ro", "el"}
NAME_SHARE = 2  # a word written with a capital more than twice as often as without is taken for a name


def model_counts(language):
    """The model's words in small letters, with how often each is written with a capital."""
    model = Path(f"/usr/share/onboard/models/{frequency.MODELS[language]}.lm").read_text("utf-8")
    counts, capitalised = Counter(), Counter()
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
