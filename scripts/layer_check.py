#!/usr/bin/env python3
"""Fails, naming each file and line, when code of a src/ library includes a header of a library
that is not beneath it. The layers, from the bottom up (CONTRIBUTING.md):

    app, sandbox, gameproc      nothing of ours
    sound, skin, platform       app
    data                        app, sound
    movie                       app, skin (the movie player and the call channel of movies)
    hosting                     app, data, gameproc, movie, sandbox, skin, sound
    screens                     app, data, hosting, movie, skin, sound
    gamerunner                  app, gameproc, hosting, movie, platform, sandbox, skin
    mainwindow                  every library but the runner's

A library's own headers are always allowed; a folder of src/ that the table does not name fails
too, so that a new library is placed in the order when it is made."""

import os
import re
import sys

BENEATH = {
    "app": set(),
    "sandbox": set(),
    "gameproc": set(),
    "sound": {"app"},
    "skin": {"app"},
    "platform": {"app"},
    "data": {"app", "sound"},
    "movie": {"app", "skin"},
    "hosting": {"app", "data", "gameproc", "movie", "sandbox", "skin", "sound"},
    "screens": {"app", "data", "hosting", "movie", "skin", "sound"},
    "gamerunner": {"app", "gameproc", "hosting", "movie", "platform", "sandbox", "skin"},
    "mainwindow": {"app", "data", "gameproc", "hosting", "movie", "platform", "sandbox",
                   "screens", "skin", "sound"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "src")
    libraries = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    faults = []
    for library in libraries:
        if library not in BENEATH:
            faults.append(f"src/{library}: a library the layer order does not name")
            continue
        for folder, _, files in os.walk(os.path.join(src, library)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, start=1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        other = match.group(1)
                        if other in libraries and other != library and \
                                other not in BENEATH[library]:
                            shown = os.path.relpath(path, os.path.join(src, os.pardir))
                            faults.append(f"{shown}:{number}: {library} includes {other}, "
                                          f"which is not beneath it")
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(libraries)} libraries keep their layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
