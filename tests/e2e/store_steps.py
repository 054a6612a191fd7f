"""Steps shared by the journeys that check what the program has stored when something went
wrong: a look at the database as the program left it, and the points of a scripted game."""

import os
import re
import shutil
import sqlite3
import tempfile

TABLES = ("Player", "Category", "Game", "GamePlayed", "PlayerGame", "Workout")


def database_snapshot(folder):
    """The integrity check's answer and every row of every table (a row as its (column, value)
    pairs, dict(row) names them), read from a copy of the database and its write-ahead log: the program's own files are left exactly as they are (a
    reader here would otherwise fold the log into the file, and the next start of the program
    would never meet what a kill left behind)."""
    with tempfile.TemporaryDirectory(prefix="trellis-snapshot-") as scratch:
        for suffix in ("", "-wal"):
            source = folder.file("Trellis.db" + suffix)
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(scratch, "Trellis.db" + suffix))
        db = sqlite3.connect(os.path.join(scratch, "Trellis.db"))
        try:
            check = [row[0] for row in db.execute("PRAGMA integrity_check")]
            tables = {}
            for table in TABLES:
                cursor = db.execute(f"SELECT * FROM {table}")
                names = [column[0] for column in cursor.description]
                tables[table] = {tuple(zip(names, row)) for row in cursor}
        finally:
            db.close()
    return check, tables


def set_scripted_points(folder, directory, points):
    """The points a scripted game ends with; its movie reads them when the end key comes, so
    they may change while the program runs."""
    path = folder.file(directory, "GameSettings.ini")
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    text, count = re.subn(r"(?m)^points=-?\d+", f"points={points}", text)
    if count != 1:
        raise AssertionError(f"{path} holds no points of a scripted game:\n{text}")
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
