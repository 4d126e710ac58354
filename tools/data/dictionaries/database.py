"""Writes the program's SQLite dictionaries."""
import sqlite3
from contextlib import contextmanager
from pathlib import Path

# These three belong to the format; see VXEncodeController and CollinsDictionaryDataController.
SCRAMBLER_KEY = b"Gl0ss&Lex!"
KEY_MASK = 0x5C
DATA_MASK = 0xA3

MASKED = bytes(byte ^ DATA_MASK for byte in range(256))


@contextmanager
def new_database(path):
    """A connection to an empty database of version 1.0, which takes the path's place once it is complete."""
    path = Path(path)
    draft = path.with_suffix(".draft")
    path.parent.mkdir(parents=True, exist_ok=True)
    draft.unlink(missing_ok=True)
    connection = sqlite3.connect(draft)
    connection.executescript("""
        PRAGMA journal_mode = OFF;
        PRAGMA synchronous = OFF;
        CREATE TABLE Version(Row INTEGER PRIMARY KEY AUTOINCREMENT, Major INTEGER, Minor INTEGER);
        INSERT INTO Version(Major, Minor) VALUES(1, 0);
    """)
    yield connection
    connection.commit()
    connection.close()
    draft.replace(path)


def add_table(connection, name, columns, key, rows):
    """Fills a table and indexes its key column in the collation that lookups use."""
    connection.execute(f"CREATE TABLE {name}({', '.join(columns)})")
    connection.executemany(f"INSERT INTO {name} VALUES({', '.join('?' * len(columns))})", rows)
    connection.execute(f"CREATE UNIQUE INDEX {name}Key ON {name}({key} COLLATE NOCASE)")


def scrambled(text):
    """Each key byte chains an exclusive-or through the data; on one long integer, doubling shifts do the chaining."""
    data = text.encode().translate(MASKED)
    size = len(data)
    shifts = [8 << power for power in range((size - 1).bit_length())]
    value = int.from_bytes(data, "big")
    checksum = 0
    for key_byte in SCRAMBLER_KEY:
        checksum += sum(data)
        value ^= (key_byte ^ KEY_MASK) << 8 * (size - 1)
        for shift in shifts:
            value ^= value >> shift
        data = value.to_bytes(size, "big")
    return data + (checksum & 0xFFFF).to_bytes(2, "big")
