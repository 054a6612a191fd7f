#!/usr/bin/env python3
"""Results stored under faults of the program folder: the database locked by another process
while a result is stored, a full disk, and a program folder its user may not write. Each gives a
clear message, and nothing stored before is lost: the database passes its integrity check and
holds every row it held, and Settings.ini keeps its bytes when it cannot be written.

The full disk is a small file system the test mounts over the program folder; the read-only
folder is made read-only for the unprivileged user the program then runs as (the superuser
ignores file modes). Where this machine allows neither, the test skips and says why."""

import hashlib
import os
import pwd
import shutil
import sqlite3
import stat
import subprocess

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps
import store_steps

EARLIER_POINTS = 40
POINTS = 70
# The splash window, under a message the program shows before its main window.
SPLASH_SIZE = (600, 400)


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class DataFaults(Journey):
    def setUp(self):
        super().setUp()
        self.prepare_folder()
        games.write_scripted_game(self.folder, "Quick", "Quick", "Workout", 30, POINTS,
                                  timelimit=0, title="Quick Game")
        self.player = steps.seed_player(self.folder, "Robin", completed_workouts=2)

    def prepare_folder(self):
        """Changes to the program folder before anything is stored in it."""

    # -- what was stored before the fault

    def store_earlier_result(self, program):
        """Plays the game once and closes its score dialog: a result stored by the program
        itself before the fault."""
        screen, dialog = self.play_to_score_dialog(program, EARLIER_POINTS)
        screen.wait_score_ok(dialog)
        screen.close_score(dialog)
        games.wait_results(self.folder, self.player, 1, "the earlier result")
        return screen

    def assert_kept(self, before, what):
        check, now = store_steps.database_snapshot(self.folder)
        self.assertEqual(check, ["ok"], f"{what}: integrity check")
        for table, rows in before.items():
            self.assertTrue(rows <= now[table], f"{what}: rows of {table} lost: "
                            f"{sorted(rows - now[table])}")
        return now

    # -- steps

    def play_to_score_dialog(self, program, points, main=None):
        """Plays the game for points up to its score dialog: the first time from the player
        list, later from the game's ready screen, where the score dialog leads back."""
        main = main or program.main_window()
        store_steps.set_scripted_points(self.folder, "Quick", points)
        screen = getattr(program, "screen", None)
        if screen is None:
            players = steps.PlayerList(self, program, main)
            screen = games.GameScreen(self, program, main)
            screen.choose_player(players)
            screen.open_list("Practice", "Workout", "the practice list")
            screen.choose("Workout", 1, "Quick Game")
            program.screen = screen
        else:
            wait_for("the game to go", lambda: not screen.shows_movie())
            screen.settled_panel()
        screen.play("Quick Game")
        screen.end_by_key()
        return screen, screen.score_dialog()

    def message_box(self, program, not_this=None, timeout=harness.STEP_TIMEOUT):
        """Waits for the program's skinned message box (the size of the score dialog, so one
        that is not the dialog just closed)."""
        def probe():
            for window in program.windows():
                if window != not_this and window.size() == harness.QUESTION_SIZE:
                    return window
            return None
        return wait_for("a message box", probe, timeout,
                        detail=lambda: f"the program says:\n{program.log()}")

    def answer_notice(self, box):
        """Clicks the OK of a notice: it sits where a question has its No."""
        box.click(*harness.NO_BUTTON)
        steps.wait_closed(box, "the message box to close")

    def close_program(self, program, main):
        main.request_close()
        self.answer_question(program, main, yes=True)
        return program.wait_exit()


class LockedDatabase(DataFaults):
    def test_a_result_stored_while_another_process_holds_the_database(self):
        program = self.launch()
        main = program.main_window()
        self.store_earlier_result(program)
        _, before = store_steps.database_snapshot(self.folder)

        screen, dialog = self.play_to_score_dialog(program, POINTS, main)
        screen.wait_score_ok(dialog)
        # Another process takes the database for writing and keeps it past the program's wait
        # while the result is stored.
        other = sqlite3.connect(self.folder.file("Trellis.db"), isolation_level=None, timeout=5)
        self.addCleanup(other.close)
        other.execute("BEGIN EXCLUSIVE")
        screen.close_score(dialog)
        # The program says once that the result will be saved when the database is free (after
        # its busy wait of several seconds).
        box = self.message_box(program, not_this=dialog, timeout=harness.STEP_TIMEOUT * 3)
        self.screenshot("locked-message")
        self.assertIn('"database is locked"', program.log())
        self.assertEqual([row["Score"] for row in games.results(self.folder, self.player)],
                         [EARLIER_POINTS], "nothing is stored while the database is locked")
        other.rollback()
        other.close()
        # Once the other process lets go, the kept result is stored without anything else
        # being done.
        wait_for("the kept result", lambda: [row["Score"] for row in
                                             games.results(self.folder, self.player)]
                 == [POINTS], harness.STEP_TIMEOUT)
        self.answer_notice(box)

        # The next result is stored at once.
        screen, dialog = self.play_to_score_dialog(program, POINTS + 1, main)
        screen.wait_score_ok(dialog)
        screen.close_score(dialog)
        wait_for("the next result", lambda: [row["Score"] for row in
                                             games.results(self.folder, self.player)]
                 == [POINTS + 1])
        self.assertEqual(self.close_program(program, main), 0, program.log())
        self.assert_kept({t: r for t, r in before.items() if t != "GamePlayed"}, "after the lock")


class FullDisk(DataFaults):
    # Room for the staged program (both executables carry debug information) and little more.
    SIZE = "192m"

    def prepare_folder(self):
        if os.geteuid() != 0:
            self.skipTest("a full disk needs a file system mounted by the test, which needs "
                          "the superuser")
        # The program folder moves onto a small file system of its own.
        kept = self.folder.path + ".copy"
        os.rename(self.folder.path, kept)
        os.mkdir(self.folder.path)
        result = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={self.SIZE},mode=0755",
                                 "tmpfs", self.folder.path], capture_output=True, text=True)
        if result.returncode != 0:
            self.skipTest(f"cannot mount a small file system here: {result.stderr.strip()}")
        self.addCleanup(subprocess.run, ["umount", "-l", self.folder.path])
        shutil.copytree(kept, self.folder.path, symlinks=True, dirs_exist_ok=True)
        shutil.rmtree(kept)

    def fill_disk(self):
        """Fills the program folder's file system to the last byte."""
        path = self.folder.file("filler")
        chunk = b"\0" * (1 << 20)
        with open(path, "wb", buffering=0) as f:
            while chunk:
                try:
                    f.write(chunk)
                except OSError:
                    chunk = chunk[:len(chunk) // 2]
        self.assertEqual(os.statvfs(self.folder.path).f_bavail, 0, "the disk is full")
        return path

    def test_a_result_stored_on_a_full_disk(self):
        program = self.launch()
        main = program.main_window()
        self.store_earlier_result(program)
        _, before = store_steps.database_snapshot(self.folder)
        settings = file_digest(self.folder.file("Settings.ini"))

        screen, dialog = self.play_to_score_dialog(program, POINTS, main)
        screen.wait_score_ok(dialog)
        filler = self.fill_disk()
        screen.close_score(dialog)
        box = self.message_box(program, not_this=dialog)
        self.screenshot("full-disk-message")
        self.assertIn('"database or disk is full"', program.log())
        self.answer_notice(box)
        # An orderly close on the full disk: Settings.ini cannot be written and stays as it was.
        self.assertEqual(self.close_program(program, main), 0, program.log())
        self.assertEqual(file_digest(self.folder.file("Settings.ini")), settings)
        self.assert_kept(before, "on the full disk")

        # With room again the program starts on what it left and stores the next result.
        os.unlink(filler)
        program = self.launch("again")
        main = program.main_window()
        screen, dialog = self.play_to_score_dialog(program, POINTS + 1, main)
        screen.wait_score_ok(dialog)
        screen.close_score(dialog)
        # The day's better result takes the place of the earlier one.
        wait_for("the next result", lambda: [row["Score"] for row in
                                             games.results(self.folder, self.player)]
                 == [POINTS + 1])
        self.assertEqual(self.close_program(program, main), 0, program.log())
        self.assert_kept({t: r for t, r in before.items() if t != "GamePlayed"},
                         "after the full disk")


MADE_USER = "trellis-e2e"


def unprivileged_user(test):
    """The account the program runs as when the test runs as the superuser: nobody, or one the
    test makes (and removes at its end); None when the test already runs unprivileged. Skips
    the test when no account can be had."""
    if os.geteuid() != 0:
        return None
    try:
        return pwd.getpwnam("nobody")
    except KeyError:
        pass
    result = subprocess.run(["useradd", "--system", "--no-create-home", "--shell",
                             "/usr/sbin/nologin", MADE_USER], capture_output=True, text=True)
    if result.returncode != 0:
        test.skipTest("a read-only folder needs an unprivileged user (the superuser ignores "
                      f"file modes), and none could be made: {result.stderr.strip()}")
    test.addCleanup(subprocess.run, ["userdel", MADE_USER], capture_output=True)
    return pwd.getpwnam(MADE_USER)


class UserSoundServer:
    """A private sound server of the unprivileged user, in a runtime folder of theirs."""

    def __init__(self, user, runtime):
        self.address = None
        self._process = None
        if shutil.which("pulseaudio"):
            env = dict(os.environ, XDG_RUNTIME_DIR=runtime, HOME=runtime)
            env.pop("PULSE_SERVER", None)
            self._process = subprocess.Popen(
                ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--system=false",
                 "--load=module-null-sink sink_name=null", "--load=module-native-protocol-unix"],
                env=env, user=user.pw_uid, group=user.pw_gid, extra_groups=[],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = os.path.join(runtime, "pulse", "native")
            wait_for("the user's sound server",
                     lambda: os.path.exists(socket) or self._process.poll() is not None)
            if os.path.exists(socket):
                self.address = "unix:" + socket

    def env(self):
        return {"PULSE_SERVER": self.address} if self.address else {}

    def stop(self):
        if self._process and self._process.poll() is None:
            self._process.terminate()
            self._process.wait(5)


class UserProgram(harness.Program):
    """The program started as another user, with a runtime folder of theirs."""

    def __init__(self, display, folder, sound, label, user, runtime):
        super().__init__(display, folder, sound, label)
        self.user = user
        self.runtime = runtime

    def start(self):
        env = self.display.env({
            "QT_QPA_PLATFORM": "xcb",
            "QT_QUICK_BACKEND": "software",
            "XDG_RUNTIME_DIR": self.runtime,
            "HOME": self.runtime,
            **self.sound.env(),
        })
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen(
            [self.folder.file("trellis")], cwd=self.folder.path, env=env, stdout=self._log,
            stderr=subprocess.STDOUT, user=self.user.pw_uid, group=self.user.pw_gid,
            extra_groups=[])
        return self


class ReadOnlyFolder(DataFaults):
    def prepare_folder(self):
        self.user = unprivileged_user(self)

    def launch_as_user(self, label="program"):
        if self.user is None:
            return self.launch(label)
        runtime = os.path.join(self.folder.root, "user-runtime")
        if not os.path.isdir(runtime):
            os.mkdir(runtime, 0o700)
            os.chown(runtime, self.user.pw_uid, self.user.pw_gid)
            self.user_sound = UserSoundServer(self.user, runtime)
            self.addCleanup(self.user_sound.stop)
        program = UserProgram(self.display, self.folder, self.user_sound, label, self.user,
                              runtime).start()
        self.programs.append(program)
        self.addCleanup(program.stop)
        return program

    def each_path(self):
        for directory, folders, files in os.walk(self.folder.path):
            yield directory
            for name in folders + files:
                yield os.path.join(directory, name)

    def give_to_user(self):
        """The program folder and everything in it belong to the user."""
        os.chmod(self.folder.root, 0o755)
        if self.user is not None:
            for path in self.each_path():
                os.lchown(path, self.user.pw_uid, self.user.pw_gid)

    def make_read_only(self):
        """No file of the program folder may be changed, made or removed."""
        for path in list(self.each_path()):
            if not os.path.islink(path):
                mode = stat.S_IMODE(os.lstat(path).st_mode)
                os.chmod(path, mode & ~(stat.S_IWUSR | stat.S_IWGRP | stat.S_IWOTH))
        # Removal of the copy at the end needs its folders writable again.
        self.addCleanup(lambda: [os.chmod(d, 0o755) for d, _, _ in os.walk(self.folder.path)])

    def folder_digests(self):
        digests = {}
        for directory, _, files in os.walk(self.folder.path):
            for name in files:
                path = os.path.join(directory, name)
                digests[os.path.relpath(path, self.folder.path)] = file_digest(path)
        return digests

    def test_a_read_only_program_folder(self):
        self.give_to_user()
        # A result stored while the folder could still be written.
        program = self.launch_as_user("writable")
        main = program.main_window()
        self.store_earlier_result(program)
        self.assertEqual(self.close_program(program, main), 0, program.log())
        _, before = store_steps.database_snapshot(self.folder)

        self.make_read_only()
        files = self.folder_digests()
        program = self.launch_as_user("read-only")
        # The program may not write its database: it says so before its main window and ends.
        reason = f"could not open the database: \"The database file '{self.folder.path}/" \
                 "Trellis.db' is read-only.\""

        def box():
            if not program.running():
                raise AssertionError(f"ended without a message:\n{program.log()}")
            if reason not in program.log():
                return None
            for window in program.windows(f"^{harness.TITLE}$"):
                size = window.size()
                if size and size != SPLASH_SIZE and size[0] < 620:
                    return window
            return None
        window = wait_for("the message that the database is read-only", box,
                          timeout=harness.MAIN_WINDOW_TIMEOUT,
                          detail=lambda: program.log())
        self.screenshot("read-only-message")
        window.key("Return")
        self.assertEqual(program.wait_exit(), 1, program.log())
        self.assertEqual(self.folder_digests(), files, "the read-only folder is left as it was")
        self.assert_kept(before, "in the read-only folder")


if __name__ == "__main__":
    harness.main()
