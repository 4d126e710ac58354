#!/usr/bin/env python3
"""Writes the tables that foundation/indexing/ideograph_tables.h reads, in the layout that it describes.

make_ideograph_tables.py OUTPUT ST_CHARACTERS TS_CHARACTERS TW_VARIANTS UNIHAN_READINGS UNIHAN_SOURCES HANJA_LIST
"""
import bz2
import struct
import sys
import unicodedata
from pathlib import Path

UNIFIED = [chr(code) for code in range(0x4E00, 0x9FA6)]
HANJA = [chr(code) for code in (*range(0x3400, 0x9FA6), *range(0xF900, 0xFA30))]
NO_LETTER = 255
MOST_STROKES = 48

# Current in traditional text as it is, though a longer form exists.
ALREADY_TRADITIONAL = "台"

# The symbol with which a syllable begins, by the longest beginning of its pinyin.
ZHUYIN = dict(zip(
    "b p m f d t n l g k h j q x zh ch sh r z c s a o e ai ei ao ou an en ang eng er y w yu yong".split(),
    "ㄅㄆㄇㄈㄉㄊㄋㄌㄍㄎㄏㄐㄑㄒㄓㄔㄕㄖㄗㄘㄙㄚㄛㄜㄞㄟㄠㄡㄢㄣㄤㄥㄦㄧㄨㄩㄩ", strict=True))


def read_conversion(path):
    """A character's most usual counterpart, where both are unified ideographs."""
    pairs = (line.split()[:2] for line in Path(path).read_text("utf-8").splitlines())
    return {source: target for source, target in pairs if UNIFIED[0] <= target <= UNIFIED[-1]}


def read_unihan(path, *fields):
    """For each field, the values of every character."""
    tables = {field: {} for field in fields}
    with bz2.open(path, "rt", encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("U+"):
                code, field, values = line.split("\t")
                if field in tables:
                    tables[field][chr(int(code[2:], 16))] = values.split()
    return tables.values()


def read_hanja_list(path):
    readings = {}
    for line in Path(path).read_text("utf-8").splitlines():
        hangul, hanja, *_ = line.split(":") + [""]
        if len(hanja) == 1 and len(hangul) == 1 and "가" <= hangul <= "힣":
            readings.setdefault(hanja, hangul)
    return readings


def without_tones(pinyin):
    return "".join(letter for letter in unicodedata.normalize("NFD", pinyin) if letter.isascii())


def zhuyin_index(pinyin):
    beginning = max((spelling for spelling in ZHUYIN if pinyin.startswith(spelling)), key=len)
    return ord(ZHUYIN[beginning]) - ord("ㄅ")


def usual_hangul(readings):
    """Of readings such as "락:0E", the one taught in school (E), else one allowed in names (N), else the first."""
    return min(readings, key=lambda reading: ("E" not in reading, "N" not in reading))[0]


def units(characters):
    return struct.pack(f"<{len(characters)}H", *map(ord, characters))


def main(output, to_traditional, to_simplified, to_taiwan, unihan_readings, unihan_sources, hanja_list):
    traditional, simplified, taiwan = map(read_conversion, (to_traditional, to_simplified, to_taiwan))
    traditional = {source: taiwan.get(target, target) for source, target in traditional.items()
                   if source not in ALREADY_TRADITIONAL}

    mandarin, hangul = read_unihan(unihan_readings, "kMandarin", "kHangul")
    (strokes,) = read_unihan(unihan_sources, "kTotalStrokes")
    pinyin = {character: without_tones(readings[0]) for character, readings in mandarin.items()}
    korean = read_hanja_list(hanja_list) | {character: usual_hangul(readings) for character, readings in hangul.items()}

    Path(output).write_bytes(b"".join([
        bytes(zhuyin_index(pinyin[c]) if c in pinyin else NO_LETTER for c in UNIFIED),
        bytes(ord(pinyin[c][0]) - ord("a") if c in pinyin else NO_LETTER for c in UNIFIED),
        bytes(min(int(strokes[c][0]), MOST_STROKES) for c in UNIFIED),
        units([traditional.get(c, c) for c in UNIFIED]),
        units([simplified.get(c, c) for c in UNIFIED]),
        units([korean.get(c, "\0") for c in HANJA]),
    ]))


if __name__ == "__main__":
    main(*sys.argv[1:])
