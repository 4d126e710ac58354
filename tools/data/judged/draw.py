"""draw.py [SEED]: draws the candidate words of the judged yardstick from the message catalogues installed under
/usr/share/locale, printing LANGUAGE<TAB>WORD<TAB>SENTENCE<TAB>SOURCE lines for a reader to judge.

For each language the longer translated strings of every catalogue (eight words or more; twenty characters or more
in Chinese and Japanese) are listed in the order of their files' paths and of the catalogue, and each draw takes one
string and one word of it, both uniformly, from a generator seeded with the seed and the language's tag. English takes
the catalogues' original strings, which its developers wrote. Chinese words are the segments of the string that the
jieba segmenter gives; a Japanese draw is a character, and the reader marks the word that holds it."""
import random
import re
import subprocess
import sys
from pathlib import Path

LOCALE = Path("/usr/share/locale")
DRAWS = 40
LANGUAGES = {  # tag: catalogue folders
    "en": ["de"], "de": ["de"], "fr": ["fr"], "es": ["es"], "it": ["it"], "pt": ["pt", "pt_BR"], "ru": ["ru"],
    "nl": ["nl"], "pl": ["pl"], "tr": ["tr"], "ja": ["ja"], "zh": ["zh_CN"],
}
IDEOGRAPHIC = {"ja", "zh"}
WORD = re.compile(r"[^\W\d_]+(?:['’-][^\W\d_]+)*")
MARKUP = re.compile(r"<[^>]*>|%\S|\{[^}]*\}|\$\w+|&\w+;|_(?=\w)")


def strings(catalogue, original):
    """The catalogue's messages, originals or translations, in its order."""
    text = subprocess.run(["msgunfmt", "--no-wrap", str(catalogue)], capture_output=True).stdout.decode("utf-8", "replace")
    wanted = "msgid" if original else "msgstr"
    for block in text.split("\n\n"):
        field, parts = None, []
        for line in block.split("\n"):
            if not line.startswith('"'):
                field = line.split(" ", 1)[0]
            if field == wanted:
                parts += re.findall(r'"((?:[^"\\]|\\.)*)"', line)
        message = "".join(parts)
        # Skipped: the catalogue's header, and messages in another code than its own.
        if message and "\ufffd" not in message and "Project-Id-Version" not in message:
            yield MARKUP.sub(" ", re.sub(r"\\[nt]", " ", message).replace('\\"', '"'))


def sentences(tag):
    found = []
    for folder in LANGUAGES[tag]:
        for catalogue in sorted((LOCALE / folder / "LC_MESSAGES").glob("*.mo")):
            for message in strings(catalogue, original=tag == "en"):
                long_enough = len(re.sub(r"\s", "", message)) >= 20 if tag in IDEOGRAPHIC else \
                    len(WORD.findall(message)) >= 8
                if long_enough:
                    found.append((" ".join(message.split()), catalogue.name))
    return found


def words_of(tag, sentence):
    if tag == "zh":
        import jieba  # the distribution's segmenter, on the system interpreter
        return [piece for piece in jieba.lcut(sentence) if re.fullmatch(r"[\u3400-\u9fff]+", piece)]
    if tag == "ja":
        return [c for c in sentence if re.match(r"[\u3040-\u30ff\u3400-\u9fff]", c)]
    return WORD.findall(sentence)


def main(seed="43"):
    for tag in LANGUAGES:
        pool = sentences(tag)
        draw = random.Random(f"{seed}-{tag}")
        for _ in range(DRAWS):
            sentence, source = pool[draw.randrange(len(pool))]
            words = words_of(tag, sentence)
            if words:
                print(tag, words[draw.randrange(len(words))], sentence, source, sep="\t")


if __name__ == "__main__":
    main(*sys.argv[1:])
