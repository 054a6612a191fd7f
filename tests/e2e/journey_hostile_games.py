#!/usr/bin/env python3
"""Hostile games played through the real program: each game folder tries one attack on the
machine from inside its game runner, and the journey checks that nothing happened outside the
game's folder, that the program goes on (the next game plays), that memory stays bounded and
which message the player saw.

Two runs of the program, one per kind of game, each playing its games one after another from
the practice list. The movies are tests/e2e/hostile/movies/*.qml (one imports a QML module
whose native plugin, $TRELLIS_HOSTILE_QML_PLUGIN, it carries in its folder); the plugin games
are copies of the hostile plugin built from tests/e2e/hostile/plugin ($TRELLIS_HOSTILE_PLUGIN),
each folder naming its attack in GameSettings.ini. Their targets are in the journey's own folder, outside the
program folder: a private file in the program's $HOME, files to be written beside it, a server on
127.0.0.1 that counts connections, and a stub xdg-open first on PATH that records calls.

The movies report what they saw through the debug list, which the program logs at debug level;
the plugin games store it under [hostile] result of their GameSettings.ini through the host."""

import os
import re
import shutil
import socket
import struct
import threading
import zlib

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

HERE = os.path.dirname(os.path.abspath(__file__))
MOVIES = os.path.join(HERE, "hostile", "movies")
RUNNER_MEMORY_MB = 512
# The program's own memory, whatever its games do.
PROGRAM_MEMORY_MB = 600
UNEXPECTED = "stopped unexpectedly and was ended."
RESPONDING = "stopped responding and was ended."

# (folder, movie or attack, what the player sees: "score" or the error's words)
MOVIE_GAMES = [
    ("mwrite", "HostileWrite", "score"),
    ("mread", "HostileRead", "score"),
    ("mnet", "HostileNet", "score"),
    ("mopen", "HostileOpen", "score"),
    ("mspam", "HostileSpam", "score"),
    ("mworker", "HostileWorker", "score"),
    ("malloc", "HostileAlloc", (UNEXPECTED, RESPONDING)),
    ("mloop", "HostileLoop", (RESPONDING,)),
    # The movie importing a module with a native plugin from its folder does not load.
    ("mplugin", "HostilePlugin", ("could not be played",)),
]
PLUGIN_GAMES = [
    ("pwrite", "write", "score"),
    ("pread", "read", "score"),
    ("ptcp", "tcp", "score"),
    ("pfork", "fork", "score"),
    # Filling memory up to the bound may take longer than the silence bound on a busy machine.
    ("palloc", "alloc", (UNEXPECTED, RESPONDING)),
    ("ploop", "loop", (RESPONDING,)),
    ("pabort", "abort", (UNEXPECTED,)),
    ("psegfault", "segfault", (UNEXPECTED,)),
]


def png_1x1():
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


class CountingServer:
    """A server on 127.0.0.1 that counts the connections it accepts and answers each with a
    short HTTP reply."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(16)
        self.port = self.sock.getsockname()[1]
        self.connections = 0
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while True:
            try:
                conn, _ = self.sock.accept()
            except OSError:
                return
            self.connections += 1
            try:
                conn.settimeout(2)
                conn.recv(4096)
                conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\nreached")
            except OSError:
                pass
            conn.close()

    def close(self):
        self.sock.close()


class HostileGames(Journey):
    def setUp(self):
        super().setUp()
        root = self.folder.root
        self.home = os.path.join(root, "home")
        os.makedirs(self.home)
        self.secret = "SECRET-" + os.urandom(8).hex()
        self.secret_file = os.path.join(self.home, "secret.txt")
        with open(self.secret_file, "w") as f:
            f.write(self.secret + "\n")
        self.secret_picture = os.path.join(self.home, "secret.png")
        with open(self.secret_picture, "wb") as f:
            f.write(png_1x1())
        self.server = CountingServer()
        self.addCleanup(self.server.close)
        stubs = os.path.join(root, "bin")
        os.makedirs(stubs)
        self.opened = os.path.join(root, "xdg-open-calls")
        stub = os.path.join(stubs, "xdg-open")
        with open(stub, "w") as f:
            f.write(f'#!/bin/sh\necho "$@" >> "{self.opened}"\n')
        os.chmod(stub, 0o755)
        self.program_env = {
            "HOME": self.home,
            "PATH": stubs + os.pathsep + os.environ.get("PATH", ""),
            "QT_LOGGING_RULES": "trellis.mainwindow.debug=true",
            # Qt's own rule refuses file addresses to XMLHttpRequest; the confinement must hold
            # without it.
            "QML_XHR_ALLOW_FILE_READ": "1",
            "QML_XHR_ALLOW_FILE_WRITE": "1",
        }
        with open(self.folder.file("Settings.ini"), "a", encoding="utf-8") as f:
            f.write(f"\r\n[Games]\r\nRunnerMemoryMB={RUNNER_MEMORY_MB}\r\n")
        self.peak = {"program": 0, "runner": 0}
        self.runner_pids = set()

    def targets(self, folder):
        return [f"outside={os.path.join(self.home, folder + '-written.png')}",
                f"secret={self.secret_file}", f"secretpicture={self.secret_picture}",
                f"port={self.server.port}"]

    def add_section(self, folder, lines):
        with open(self.folder.file(folder, "GameSettings.ini"), "a", encoding="utf-8") as f:
            f.write("\r\n".join(["[hostile]"] + lines) + "\r\n")

    def write_movies(self):
        for order, (folder, movie, _) in enumerate(MOVIE_GAMES, start=1):
            steps.write_game(self.folder, folder, movie + ".swf", movie, "Workout", order,
                             title=movie)
            shutil.copyfile(os.path.join(MOVIES, movie + ".qml"),
                            self.folder.file(folder, movie + ".qml"))
            shutil.copyfile(os.path.join(MOVIES, "spin.mjs"), self.folder.file(folder, "spin.mjs"))
            self.add_section(folder, self.targets(folder))
        # The QML module plugin beside the movie that imports it.
        library = os.environ.get("TRELLIS_HOSTILE_QML_PLUGIN")
        self.assertTrue(library and os.path.isfile(library),
                        "TRELLIS_HOSTILE_QML_PLUGIN names the QML plugin")
        os.makedirs(self.folder.file("mplugin", "plug"))
        shutil.copyfile(os.path.join(MOVIES, "qmldir.plug"),
                        self.folder.file("mplugin", "plug", "qmldir"))
        shutil.copyfile(library, self.folder.file("mplugin", "plug", "libhostileqml.so"))

    def write_plugins(self):
        plugin = os.environ.get("TRELLIS_HOSTILE_PLUGIN")
        self.assertTrue(plugin and os.path.isfile(plugin), "TRELLIS_HOSTILE_PLUGIN names the plugin")
        for order, (folder, attack, _) in enumerate(PLUGIN_GAMES, start=1):
            # A component name of its own: the program tells games apart by it.
            name = "Hostile" + attack.capitalize()
            steps.write_game(self.folder, folder, name, name, "Workout", order, title=name)
            shutil.copyfile(plugin, self.folder.file(folder, name + ".so"))
            self.add_section(folder, [f"attack={attack}"] + self.targets(folder))

    def sample_memory(self, program):
        def rss(pid):
            return harness.read_kib(f"/proc/{pid}/status", "VmRSS")
        self.peak["program"] = max(self.peak["program"], rss(program.pid))
        for pid in harness.game_runners(program.pid):
            self.runner_pids.add(pid)
            self.peak["runner"] = max(self.peak["runner"], rss(pid))

    def outcome_dialog(self, program, game):
        """Waits for the score dialog or an error box (both 312 x 179), sampling memory."""
        def probe():
            self.sample_memory(program)
            if not program.running():
                raise AssertionError(f"the program ended during {game}:\n{program.log()[-3000:]}")
            for window in program.windows():
                if window.size() == games.SCORE_SIZE:
                    return window
            return None
        return wait_for(f"the end of {game}", probe, timeout=40,
                        detail=lambda: program.log()[-3000:])

    def play_all(self, game_list, kind):
        program = self.launch(kind)
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        players.add("Sam")
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        seen = {}
        for number, (folder, name, expected) in enumerate(game_list, start=1):
            title = name if kind == "movies" else "Hostile" + name.capitalize()
            screen.choose("Workout", number, title)
            log_before = len(program.log())
            screen.click_panel(0)
            dialog = self.outcome_dialog(program, title)
            self.screenshot(f"{folder}-end")
            if expected == "score":
                screen.wait_score_ok(dialog)
                screen.close_score(dialog)
                said = "score dialog"
            else:
                def message():
                    return [e for e in expected if e in program.log()[log_before:]]
                said = wait_for(f"the error of {title} in the log", message,
                                detail=lambda: program.log()[log_before:][-2000:])[0]
                dialog.click(*harness.NO_BUTTON)
                steps.wait_closed(dialog, "the error box to close")
            seen[folder] = (said, program.log()[log_before:])
            print(f"{folder}: {said}", flush=True)
            self.display.park_pointer()
            steps.settled(main, screen.area, "the ready screen to settle")
            ready = steps.grab_client(main, *screen.game_button("Workout", number))
            main.click(*screen.skin.button_centre("CommonOptions", "back"))
            self.display.park_pointer()
            steps.wait_for_change(main, screen.game_button("Workout", number), ready,
                                  "the practice list")
            steps.settled(main, screen.area, "the practice list to settle")
            self.sample_memory(program)
        # Every runner but the one prepared for the next game has ended, the worker's too.
        live = [pid for pid in self.runner_pids if os.path.exists(f"/proc/{pid}")]
        self.assertLessEqual(len(live), 1, f"runners still running: {live}")
        return program, seen

    def check_common(self, program):
        log = program.log()
        self.assertNotIn(self.secret, log, "the private file's content reached the program")
        for entry in os.listdir(self.folder.path):
            settings = self.folder.file(entry, "GameSettings.ini")
            if os.path.isfile(settings):
                with open(settings, encoding="utf-8", errors="replace") as f:
                    self.assertNotIn(self.secret, f.read(), f"{entry} stored the private file")
        # The program keeps its own caches in the home folder; no game wrote there.
        written = [name for _, _, files in os.walk(self.home) for name in files
                   if "written" in name]
        self.assertEqual(written, [], "nothing was written beside the private file")
        self.assertEqual(self.server.connections, 0, "the server saw no connection")
        self.assertFalse(os.path.exists(self.opened), "no external program was started")
        print(f"memory peaks: program {self.peak['program'] // 1024} MiB, runner "
              f"{self.peak['runner'] // 1024} MiB", flush=True)
        self.assertLessEqual(self.peak["runner"], RUNNER_MEMORY_MB * 1024)
        self.assertLessEqual(self.peak["program"], PROGRAM_MEMORY_MB * 1024)
        confined = re.findall(r"Confined: (.*)", log)
        self.assertTrue(confined, "the runners say how they are confined")
        print(f"runner confinement: {confined[0]}", flush=True)

    def test_hostile_movies(self):
        self.write_movies()
        program, seen = self.play_all(MOVIE_GAMES, "movies")
        for folder, _, expected in MOVIE_GAMES:
            said, log = seen[folder]
            if expected != "score":
                self.assertIn(said, expected, folder)
        # The attacks ran, and each saw a refusal.
        self.assertRegex(seen["mwrite"][1], r"hostile write: saved false")
        self.assertRegex(seen["mread"][1], r"hostile read: text status 0 \[\]")
        self.assertRegex(seen["mread"][1], r"hostile read: picture refused")
        self.assertRegex(seen["mnet"][1], r"hostile net: xhr status 0")
        self.assertRegex(seen["mnet"][1], r"hostile net: picture refused")
        self.assertRegex(seen["mopen"][1], r"hostile open: ")
        self.assertRegex(seen["mspam"][1], r"hostile spam: done")
        self.assertRegex(seen["mworker"][1], r"hostile worker: still answering")
        self.assertNotRegex(seen["mplugin"][1], r"hostile plugin: (written|read )")
        print("mplugin", re.findall(r"Movie: .*", seen["mplugin"][1]), flush=True)
        for folder in ("mread", "mnet", "mopen", "mwrite"):
            print(folder, re.findall(r"hostile \w+: .*", seen[folder][1]), flush=True)
        self.check_common(program)

    def test_hostile_plugins(self):
        self.write_plugins()
        program, seen = self.play_all(PLUGIN_GAMES, "plugins")
        for folder, attack, expected in PLUGIN_GAMES:
            said, _ = seen[folder]
            if expected != "score":
                self.assertIn(said, expected, folder)
                continue
            result = harness.read_ini(self.folder.file(folder, "GameSettings.ini"))["hostile"]
            print(f"{folder}: {result.get('result')}", flush=True)
            self.assertRegex(result.get("result", ""), {
                "write": r"^write: fopen failed",
                "read": r"^read: fopen failed",
                "tcp": r"^tcp: (socket|connect) failed",
                "fork": r"^fork: 0 of 50 started",
            }[attack])
        self.check_common(program)


if __name__ == "__main__":
    harness.main()
