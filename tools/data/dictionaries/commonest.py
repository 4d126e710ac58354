"""Our tables of the commonest words of each language, in commonest/TAG.tsv: each word's senses in order of use, for
the words whose usual sense the sources list behind another or not at all. Lines are WORD<TAB>SENSE; SENSE..., and
those that begin with "#" are remarks."""
from pathlib import Path

FOLDER = Path(__file__).parent / "commonest"
LEAD = 10  # how far a table's first sense stands above the best that the sources give


def senses(language):
    """The table of the language by its words, in lower case; empty where it has none."""
    path = FOLDER / f"{language}.tsv"
    rows = (line.split("\t") for line in path.read_text("utf-8").split("\n")) if path.exists() else ()
    return {row[0].lower(): [sense.strip() for sense in row[1].split(";")] for row in rows
            if len(row) == 2 and not row[0].startswith("#")}
