#!/usr/bin/env python3
"""Writes the reading dictionary that foundation/indexing/kana_dictionary.h reads, from the IPA lexicon.

make_kana_dictionary.py OUTPUT CSV...
"""
import re
import struct
import sys
from collections import defaultdict
from pathlib import Path

LONGEST_WORD = 5
LONGEST_RECORD = 255
LAST_KANA = 0x80

KANJI = re.compile("[々\u4e00-\u9fff]")
READING = re.compile("[ァ-ヶ]{1,30}")

# The lexicon's costs compare words within a sentence. A word that is looked up alone is seldom a name, an affix or
# a bare stem, so such readings go behind the ordinary ones.
PENALTIES = {"人名": 6000, "固有名詞": 3000, "接尾": 4000, "接頭詞": 4000, "非自立": 2000, "体言接続特殊２": 6000,
             "ガル接続": 4000}


def read_lexicon(paths):
    """For each word with a kanji in it, the lowest cost of each of its readings."""
    words = defaultdict(dict)
    for path in paths:
        for line in Path(path).read_text("euc_jp").splitlines():
            word, _, _, cost, *grammar, _, reading, _ = line.split(",")
            if len(word) <= LONGEST_WORD and KANJI.search(word) and READING.fullmatch(reading):
                cost = int(cost) + max(PENALTIES.get(tag, 0) for tag in grammar)
                words[word][reading] = min(cost, words[word].get(reading, cost))
    return words


def reading_record(costs):
    record = bytearray()
    for reading in sorted(costs, key=lambda reading: (costs[reading], reading)):
        if len(record) + len(reading) <= LONGEST_RECORD:
            record += bytes(ord(kana) - ord("ァ") for kana in reading)
            record[-1] |= LAST_KANA
    return bytes([len(record)]) + record


def main(output, *lexicon):
    words = read_lexicon(lexicon)
    if not words:
        sys.exit("the lexicon is missing or empty")
    groups = [sorted(word for word in words if len(word) == length) for length in range(1, LONGEST_WORD + 1)]

    bounds = [4 * (LONGEST_WORD + 1)]
    for length, group in enumerate(groups, 1):
        bounds.append(bounds[-1] + len(group) * (2 * length + 4))

    entries, records, offsets = bytearray(), bytearray(), {}
    for word in (word for group in groups for word in group):
        record = reading_record(words[word])
        if record not in offsets:
            offsets[record] = bounds[-1] + len(records)
            records += record
        entries += word.encode("utf-16-le") + struct.pack("<i", offsets[record])
    Path(output).write_bytes(struct.pack(f"<{len(bounds)}i", *bounds) + entries + records)


if __name__ == "__main__":
    main(*sys.argv[1:])
