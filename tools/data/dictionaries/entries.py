"""What every source of a bilingual dictionary is read into."""
import re
from dataclasses import dataclass

MOST_KEYWORD_WORDS = 3

ASIDE = re.compile(r"\([^()]*\)|\[[^\[\]]*\]|\{[^{}]*\}|<[^<>]*>")
PLACEHOLDER = re.compile(r"(?<!\w)(?:sb|sth|jdn|jdm|jds|etw|jd)\.(?:'s)?/?")
SEPARATOR = re.compile(r"[,;،]")
NOT_IN_KEYWORDS = re.compile(r"[\d.!?:/\"=…‐+*~_()\[\]]|^-|-$")


@dataclass(slots=True)
class Sense:
    text: str  # as it is shown
    terms: list  # the bare equivalents in it
    gloss: str = ""
    weight: float = 0  # what the source hints about how usual the sense is


@dataclass(slots=True)
class Entry:
    headword: str
    senses: list
    sound: str = ""
    kind: str = ""  # the part of speech
    keyword: str = ""  # when it is filed under something other than its headword


def tidy(text):
    return " ".join(text.split()).replace(" ,", ",").strip(" ,;")


def without_asides(text):
    while True:
        text, count = ASIDE.subn(" ", text)
        if not count:
            return text


def terms_in(text):
    """The equivalents that a line lists, without labels and remarks."""
    pieces = SEPARATOR.split(PLACEHOLDER.sub("", without_asides(text)))
    return [term for piece in pieces if (term := " ".join(piece.split()).rstrip(". "))]


def sense_of(text, gloss="", weight=0):
    return Sense(tidy(text), terms_in(text), gloss, weight)


def is_keyword(text):
    """Whether a camera or a search field could ask for the text."""
    return bool(text) and text.count(" ") < MOST_KEYWORD_WORDS and not NOT_IN_KEYWORDS.search(text)
