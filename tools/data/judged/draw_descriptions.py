"""draw_descriptions.py LISTS [SEED]: draws the candidate words of the judged yardstick's second half from the
distribution's translated package descriptions, printing LANGUAGE<TAB>WORD<TAB>SENTENCE<TAB>PACKAGE lines for a reader
to judge.

LISTS is the folder of apt's package lists after `apt-get update -o Acquire::Languages=en,de,fr,es,it,pt,pt_BR,ru,nl,
pl,tr,ja,zh_CN` (its Translation-xx indexes, compressed with lz4 or not). Each description, its short line and its long
text, is cut into sentences: the long text's paragraphs, its list items, and within them the runs that end with a stop,
a question or an exclamation mark. A sentence is kept once, where it first stands, as many packages share a
description; then, as draw.py does, the sentences of eight words or more (twenty characters or more in Chinese and
Japanese) are listed in the order of the indexes and of the packages within them, and each draw takes one sentence and
one word of it, both uniformly, from a generator seeded with the seed and the language's tag. English takes the
original descriptions, which the packages' maintainers wrote. A word is what draw.py takes as one."""
import random
import re
import subprocess
import sys
from pathlib import Path

from draw import IDEOGRAPHIC, words_of

DRAWS = 40
LANGUAGES = {  # tag: the indexes' languages
    "en": ["en"], "de": ["de"], "fr": ["fr"], "es": ["es"], "it": ["it"], "pt": ["pt", "pt%5fBR"], "ru": ["ru"],
    "nl": ["nl"], "pl": ["pl"], "tr": ["tr"], "ja": ["ja"], "zh": ["zh%5fCN"],
}
ITEM = re.compile(r"^\s*(?:[*+•-]|\d+[.)])\s+")
STOP = re.compile(r"(?<=[.!?])\s+(?=\S)|(?<=[。！？])")


def index_text(path):
    if path.suffix == ".lz4":
        return subprocess.run(["lz4", "-dc", str(path)], capture_output=True, check=True).stdout.decode("utf-8", "replace")
    return path.read_text("utf-8", "replace")


def descriptions(lists, language):
    """(package, short line, long lines) of every index of the language, the main archive's first."""
    for path in sorted(Path(lists).glob(f"*_i18n_Translation-{language}*"), key=lambda p: ("security" in p.name,
                                                                                           "updates" in p.name, p.name)):
        for stanza in index_text(path).split("\n\n"):
            package, short, body, in_description = None, None, [], False
            for line in stanza.split("\n"):
                if line.startswith("Package:"):
                    package = line.split(":", 1)[1].strip()
                elif line.startswith("Description-"):
                    short, in_description = line.split(":", 1)[1].strip(), True
                elif in_description and line.startswith(" "):
                    body.append(line[1:])
                else:
                    in_description = False
            if package and short:
                yield package, short, body


def pieces(short, body):
    """The description cut into sentences."""
    yield short
    paragraph = []
    for line in body + ["."]:
        if line.strip() == "." or ITEM.match(line):
            if paragraph:
                yield from STOP.split(" ".join(paragraph))
            paragraph = [ITEM.sub("", line)] if ITEM.match(line) else []
        else:
            paragraph.append(line.strip())


def sentences(lists, tag):
    found, seen = [], set()
    for language in LANGUAGES[tag]:
        for package, short, body in descriptions(lists, language):
            for piece in pieces(short, body):
                sentence = " ".join(piece.split())
                if not sentence or sentence in seen or "\ufffd" in sentence:
                    continue
                seen.add(sentence)
                long_enough = len(re.sub(r"\s", "", sentence)) >= 20 if tag in IDEOGRAPHIC else \
                    len(words_of("en", sentence)) >= 8
                if long_enough:
                    found.append((sentence, package))
    return found


def mark(tag, sentence, place):
    """The sentence with the drawn character of a Japanese draw in brackets, for the reader to find its word."""
    seen = -1
    for at, character in enumerate(sentence):
        if character in words_of(tag, character):
            seen += 1
            if seen == place:
                return f"{sentence[:at]}【{character}】{sentence[at + 1:]}"
    return sentence


def main(lists, seed="47"):
    for tag in LANGUAGES:
        pool = sentences(lists, tag)
        draw = random.Random(f"{seed}-{tag}")
        for _ in range(DRAWS):
            sentence, source = pool[draw.randrange(len(pool))]
            words = words_of(tag, sentence)
            if words:
                place = draw.randrange(len(words))
                print(tag, words[place], mark(tag, sentence, place) if tag == "ja" else sentence, source, sep="\t")


if __name__ == "__main__":
    main(*sys.argv[1:])
