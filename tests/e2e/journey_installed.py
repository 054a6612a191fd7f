#!/usr/bin/env python3
"""The installed program: the build is installed (cmake --install of the component "program")
into a folder of the test's own, which is then made read-only, and a person whose home is a
fresh temporary folder starts it through bin/trellis, adds a player and plays the first
practice game by its solver hints. The person's data folder $XDG_DATA_HOME/Trellis/ is made on
that first start from the installed defaults and holds the result, the program's settings and
the games' settings; the installed folder is left exactly as it was. The installation's desktop
entry validates and names an icon that is installed at each size.

The program runs as an unprivileged user when the test runs as the superuser (who ignores file
modes, so the read-only folder would prove nothing). The game's solver hook is turned on in the
person's own copy of its settings, written before the first start: the program keeps it and
reads the game's settings from there."""

import argparse
import hashlib
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time

import harness
from harness import Journey, wait_for
import game_steps as games
import journey_data_faults as faults
from journey_sample_games import keys_for
import screen_steps as steps

BUILD_DIR = None
APP_ID = "trellis"
PROGRAM_DIR = os.path.join("lib", "trellis")
PLAY_TIMEOUT = 90.0


def snapshot(folder):
    """Every path below a folder with its kind, mode and, for a file, the digest of its
    bytes."""
    result = {}
    for directory, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(directory, name)
            info = os.lstat(path)
            digest = None
            if stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            elif stat.S_ISLNK(info.st_mode):
                digest = os.readlink(path)
            result[os.path.relpath(path, folder)] = (stat.S_IFMT(info.st_mode),
                                                     stat.S_IMODE(info.st_mode), digest)
    return result


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise AssertionError(f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


class Installation:
    """The program installed under <root>/usr, and the person's home beside it. Offers what
    the shared steps read of a program folder: its files and skin, and the rows of the
    database, which is the person's own."""

    def __init__(self, user):
        self.root = tempfile.mkdtemp(prefix="trellis-e2e-installed-")
        os.chmod(self.root, 0o755)
        self.prefix = os.path.join(self.root, "usr")
        self.path = os.path.join(self.prefix, PROGRAM_DIR)
        self.home = os.path.join(self.root, "home")
        self.data_home = os.path.join(self.home, ".local", "share")
        self.data = os.path.join(self.data_home, "Trellis")
        self.runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.runtime):
            os.mkdir(folder, 0o700)
            if user is not None:
                os.chown(folder, user.pw_uid, user.pw_gid)
        self.user = user

    def install(self):
        result = subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", self.prefix,
                                 "--component", "program"], capture_output=True, text=True,
                                timeout=120)
        if result.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{result.stdout}{result.stderr}")

    def make_read_only(self):
        for directory, folders, files in os.walk(self.prefix):
            for path in [directory] + [os.path.join(directory, n) for n in folders + files]:
                if not os.path.islink(path):
                    mode = stat.S_IMODE(os.lstat(path).st_mode)
                    os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))

    def write_own(self, relative, text):
        """A file of the person's data folder, written before the program first starts, with
        every folder on the way belonging to the person."""
        path = os.path.join(self.data, relative)
        folder = self.home
        for part in os.path.relpath(os.path.dirname(path), self.home).split(os.sep):
            folder = os.path.join(folder, part)
            os.makedirs(folder, exist_ok=True)
            self.give(folder)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        self.give(path)

    def give(self, path):
        if self.user is not None:
            os.chown(path, self.user.pw_uid, self.user.pw_gid)

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def skin(self, name="Meadow"):
        return harness.SkinLayout(self.file("skins", name, "Skin.ini"))

    def rows(self, sql, params=()):
        import sqlite3
        db = sqlite3.connect(f"file:{os.path.join(self.data, 'Trellis.db')}?mode=ro", uri=True,
                             timeout=5)
        try:
            return db.execute(sql, params).fetchall()
        finally:
            db.close()

    def remove(self):
        for directory, _, _ in os.walk(self.root):
            if not os.path.islink(directory):
                os.chmod(directory, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)


class InstalledRun(harness.Program):
    """The installed program started through bin/trellis from the person's home."""

    def __init__(self, display, installation, sound):
        self.installation = installation
        super().__init__(display, installation, sound, "installed")
        self.log_path = os.path.join(installation.root, "installed.log")

    def start(self):
        i = self.installation
        env = self.display.env({
            "QT_QPA_PLATFORM": "xcb",
            "QT_QUICK_BACKEND": "software",
            "HOME": i.home,
            "XDG_DATA_HOME": i.data_home,
            "XDG_RUNTIME_DIR": i.runtime,
            **self.sound.env(),
        })
        user = {}
        if i.user is not None:
            user = dict(user=i.user.pw_uid, group=i.user.pw_gid, extra_groups=[])
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen([os.path.join(i.prefix, "bin", "trellis")], cwd=i.home,
                                        env=env, stdout=self._log, stderr=subprocess.STDOUT,
                                        **user)
        return self


def first_practice_game(installation):
    """The folder and game ID of the first game of the practice list: the installed game of
    category Workout with the lowest order."""
    found = []
    for entry in sorted(os.listdir(installation.path)):
        settings = installation.file(entry, "GameSettings.ini")
        if os.path.isfile(settings):
            config = harness.read_ini(settings).get("config", {})
            if config.get("category", "").lower() == "workout":
                found.append((int(config.get("order", "99999")), entry,
                              config["component"].replace(".swf", "")))
    if not found:
        raise AssertionError("the installation holds no practice game")
    _, folder, game = min(found)
    return folder, game


class Installed(Journey):
    def setUp(self):
        # No staged copy: the program comes from the installation.
        self.display = harness.Display(*self.screen).__enter__()
        self.addCleanup(self.display.__exit__, None, None, None)
        self.user = faults.unprivileged_user(self)
        self.folder = Installation(self.user)
        self.addCleanup(self.folder.remove)
        self.folder.install()
        if self.user is None:
            self.sound = harness.SoundServer(self.folder.runtime)
        else:
            self.sound = faults.UserSoundServer(self.user, self.folder.runtime)
        self.addCleanup(self.sound.stop)
        self.programs = []

    def test_desktop_entry_and_icons(self):
        i = self.folder
        self.assertEqual(os.path.realpath(os.path.join(i.prefix, "bin", "trellis")),
                         os.path.realpath(i.file("trellis")))
        self.assertTrue(os.path.isfile(i.file("installed")))
        entry = os.path.join(i.prefix, "share", "applications", APP_ID + ".desktop")
        desktop = harness.read_ini(entry).get("desktop entry", {})
        self.assertEqual((desktop.get("exec"), desktop.get("icon"), desktop.get("categories")),
                         ("trellis", APP_ID, "Game;Education;"))
        for size in (16, 32, 48, 64, 128, 256):
            icon = os.path.join(i.prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                APP_ID + ".png")
            self.assertEqual(png_size(icon), (size, size), icon)
        if not shutil.which("desktop-file-validate"):
            self.skipTest("desktop-file-validate is not installed (scripts/setup.sh installs it)")
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # Hints are advice; warnings and errors are faults.
        self.assertNotRegex(result.stdout + result.stderr, r"(?i)\b(error|warning):")

    def test_a_game_played_lands_in_the_users_data_folder(self):
        i = self.folder
        folder, game = first_practice_game(i)
        # The person's own copy of the game's settings, with its solver hook on.
        with open(i.file(folder, "GameSettings.ini"), encoding="utf-8") as f:
            own = f.read().rstrip("\r\n") + "\r\n\r\n[test]\r\nsolver=1\r\n"
        i.write_own(os.path.join(folder, "GameSettings.ini"), own)
        i.make_read_only()
        installed = snapshot(i.prefix)

        program = InstalledRun(self.display, i, self.sound).start()
        self.programs.append(program)
        self.addCleanup(program.stop)
        main = program.main_window()
        self.screenshot("01-first-start")
        # Exactly one level below the data root: $XDG_DATA_HOME/Trellis.
        self.assertEqual(os.listdir(i.data_home), ["Trellis"])
        for made in ("Settings.ini", "Trellis.db"):
            self.assertTrue(os.path.isfile(os.path.join(i.data, made)), made)
        for entry in os.listdir(i.path):
            if os.path.isfile(i.file(entry, "GameSettings.ini")):
                self.assertTrue(os.path.isfile(os.path.join(i.data, entry, "GameSettings.ini")),
                                f"the person's copy of {entry}'s settings")

        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        players.add("Robin")
        (player,) = [key for (key,) in i.rows("SELECT PlayerKey FROM Player")]
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        screen.choose("Workout", 1, game)

        hints = lambda: re.findall(rf"solver {game}: (.+)", program.log())
        screen.click_panel(0)
        wait_for(f"{game} to give its first hint", hints,
                 detail=lambda: f"(the solver hook is read from the person's copy)\n"
                                f"{program.log()[-2000:]}")
        acted = 0
        deadline = time.monotonic() + harness.scaled(PLAY_TIMEOUT)
        while not any(w.geometry()[2:] == games.SCORE_SIZE for w in program.windows()):
            self.assertLess(time.monotonic(), deadline, f"{game} did not end:\n"
                            f"{program.log()[-2000:]}")
            given = hints()
            if len(given) > acted:
                acted = len(given)
                main.key(*keys_for(given[-1]))
                if acted == 3:
                    self.screenshot("02-playing")
            else:
                time.sleep(harness.POLL_INTERVAL)
        dialog = screen.score_dialog()
        screen.wait_score_ok(dialog)
        self.screenshot("03-score")
        screen.close_score(dialog)

        (row,) = games.wait_results(i, player, 1, f"the result of {game}")
        self.assertEqual(row["Game"], games.game_keys(i).get(game + ".swf",
                                                          games.game_keys(i).get(game)))
        self.assertGreater(row["Score"], 0, row)

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())

        # The person's files hold what the program wrote; the installation is as it was.
        self.assertEqual(i.rows("SELECT PlayerName FROM Player"), [("Robin",)])
        settings = harness.read_ini(os.path.join(i.data, "Settings.ini")).get("settings", {})
        # The installed settings name the language; the skin is what the program wrote.
        self.assertEqual(settings.get("language"), "EN", settings)
        self.assertIn(settings.get("skin"), os.listdir(i.file("skins")), settings)
        own_settings = harness.read_ini(os.path.join(i.data, folder, "GameSettings.ini"))
        self.assertEqual(own_settings.get("test", {}).get("solver"), "1")
        self.assertEqual(snapshot(i.prefix), installed, "the installed folder is left as it was")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--build", required=True)
    known, rest = parser.parse_known_args()
    BUILD_DIR = os.path.abspath(known.build)
    sys.argv = [sys.argv[0]] + rest
    harness.main()
