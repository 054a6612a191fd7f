"""End-to-end driver: starts the real staged program on a display of its own and works it the
way a person would.

Each journey gets an X server of its own (Xvfb, with the openbox window manager so that windows
can be minimised, restored and closed as on a desktop), a fresh copy of the staged program
folder and a private runtime folder (so copies of the program in other journeys never meet).
Input is real: xdotool moves the pointer, clicks and types through the X server. Nothing waits
a fixed time: every step polls for a window, a file, a database row or the end of a process,
with a deadline.

Journey files call main(), which takes two arguments before the unittest ones:
    --stage <staged program folder>   --screens <folder for screenshots>
"""

import argparse
import os
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

TITLE = "Trellis"  # string 100 of the English string library
STAGE_DIR = None
SCREENS_DIR = None



def _time_scale():
    try:
        return max(1.0, float(os.environ.get("TRELLIS_E2E_TIME_SCALE") or 1))
    except ValueError:
        return 1.0


# Deadlines. Each figure is what the awaited thing may take on a busy two-core machine (other
# builds and tests running beside the journey); none is ever waited out when all goes well, as
# every wait polls for what it awaits. TRELLIS_E2E_TIME_SCALE (a factor, 1 unless set) stretches
# every deadline of the harness and the journeys for a slower machine.
TIME_SCALE = _time_scale()


def scaled(seconds):
    """A deadline in seconds, stretched by TIME_SCALE."""
    return seconds * TIME_SCALE


# The splash stays about five seconds; the main window follows once everything is loaded.
MAIN_WINDOW_TIMEOUT = 90.0
# A step: what a click, a key or a file brings about (a screen, a dialog, a row, an exit).
STEP_TIMEOUT = 45.0
POLL_INTERVAL = 0.1


def wait_for(what, probe, timeout=STEP_TIMEOUT, detail=None):
    """Calls probe until it returns something true and returns that; fails after timeout
    (stretched by TIME_SCALE), adding what detail() returns to the message."""
    timeout = scaled(timeout)
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            extra = f": {detail()}" if detail else ""
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}{extra}")
        time.sleep(POLL_INTERVAL)


# ----------------------------------------------------------------------------------------------
# INI files, read by our rules: names without regard to letter case, the first occurrence of a
# key wins, spaces around names and values ignored, UTF-8 (or UTF-16 with its byte order mark,
# or the Windows Western code page).

def read_ini(path):
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith((b"\xff\xfe", b"\xfe\xff")):
        text = raw.decode("utf-16")
    else:
        try:
            text = raw.decode("utf-8-sig")
        except UnicodeDecodeError:
            text = raw.decode("cp1252", errors="replace")
    sections = {}
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and "]" in line:
            current = sections.setdefault(line[1:line.index("]")].strip().lower(), {})
        elif current is not None and "=" in line and not line.startswith(";"):
            key, value = line.split("=", 1)
            current.setdefault(key.strip().lower(), value.strip())
    return sections


class SkinLayout:
    """Where the skin places the main window's buttons: Skin.ini button sections hold
    ButtonN=id,left,top,width,height,caption in client coordinates of the main window."""

    def __init__(self, skin_ini):
        self.ini = read_ini(skin_ini)

    def button(self, section, button_id):
        for key, value in self.ini.get(section.lower(), {}).items():
            if not re.fullmatch(r"button\d+", key):
                continue
            parts = [p.strip() for p in value.split(",")]
            if parts[0].lower() == button_id.lower():
                left, top, width, height = (int(p) for p in parts[1:5])
                return left, top, width, height
        raise AssertionError(f"Skin.ini has no button {button_id} in [{section}]")

    def button_centre(self, section, button_id):
        left, top, width, height = self.button(section, button_id)
        return left + width // 2, top + height // 2

    def value(self, section, key):
        return self.ini.get(section.lower(), {}).get(key.lower())


# ----------------------------------------------------------------------------------------------
# The X server of one journey.

# Windows appear, minimise and come back at once (no animation a screenshot could catch
# half-way), and a new window gets the focus.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><animateIconify>no</animateIconify></theme>
  <focus><focusNew>yes</focusNew></focus>
  <placement><policy>Smart</policy></placement>
</openbox_config>
"""

class Display:
    def __init__(self, width=1280, height=1024, window_manager=True):
        self.width = width
        self.height = height
        self.window_manager = window_manager
        self.name = None
        self._xvfb = None
        self._wm = None
        self._config = None

    def __enter__(self):
        # -displayfd lets the server pick a free display number itself, so journeys run in
        # parallel without racing for one.
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + scaled(STEP_TIMEOUT)
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(0.0, remaining))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.__exit__(None, None, None)
                raise AssertionError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        if self.window_manager:
            self._config = tempfile.NamedTemporaryFile("w", suffix=".xml", delete=False)
            self._config.write(OPENBOX_CONFIG)
            self._config.close()
            self._wm = subprocess.Popen(
                ["openbox", "--sm-disable", "--config-file", self._config.name],
                env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("the window manager", lambda: self.run("wmctrl", "-m", check=False)
                     .returncode == 0)
        return self

    def __exit__(self, *exc):
        for process in (self._wm, self._xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self._config:
            os.unlink(self._config.name)
            self._config = None
        return False

    def env(self, extra=None):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra or {})
        return env

    def run(self, *args, check=True, timeout=STEP_TIMEOUT):
        result = subprocess.run(args, env=self.env(), capture_output=True, text=True,
                                timeout=scaled(timeout))
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result

    def xdotool(self, *args, check=True):
        return self.run("xdotool", *args, check=check).stdout

    def windows(self, name_regex=None, pid=None, visible=True):
        """Ids of the windows matching a name (a regular expression) and/or a process."""
        # --all: a window must match the process and the name (an empty pattern matches any).
        args = ["search", "--all"]
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        args += ["--name", name_regex if name_regex is not None else ""]
        result = self.run("xdotool", *args, check=False)
        return [Window(self, int(w)) for w in result.stdout.split()]

    def screenshot(self, name):
        os.makedirs(SCREENS_DIR, exist_ok=True)
        path = os.path.join(SCREENS_DIR, name + ".png")
        self.run("import", "-window", "root", path)
        return path

    def park_pointer(self):
        """Moves the pointer to the screen's bottom right corner, off the program's buttons."""
        corner = (self.width - 1, self.height - 1)
        # "--sync" waits for a movement, so a pointer already there is left alone.
        if self.pointer() != corner:
            self.xdotool("mousemove", "--sync", *map(str, corner))

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def pixel(self, x, y):
        """The colour of one screen pixel as (red, green, blue)."""
        out = self.run("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8",
                       "txt:-").stdout
        match = re.search(r"\((\d+),(\d+),(\d+)", out.splitlines()[-1])
        return tuple(int(v) for v in match.groups())

    def square(self, x, y, half=7):
        """The raw pixels of a small square centred on a screen spot."""
        side = 2 * half + 1
        return subprocess.run(["import", "-window", "root", "-crop",
                               f"{side}x{side}+{max(x - half, 0)}+{max(y - half, 0)}",
                               "-depth", "8", "rgb:-"],
                              env=self.env(), capture_output=True,
                              timeout=scaled(STEP_TIMEOUT)).stdout


class Window:
    def __init__(self, display, wid):
        self.display = display
        self.id = wid

    def __repr__(self):
        return f"Window({self.id:#x})"

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def geometry(self):
        """(left, top, width, height) of the client area on the screen (xwininfo: xdotool's
        getwindowgeometry counts a window manager's frame in twice)."""
        out = self.display.run("xwininfo", "-id", str(self.id)).stdout
        values = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):"
                                 r"\s+(-?\d+)", out, re.MULTILINE))
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def size(self):
        """(width, height) of the client area, or None when the window has gone: a window
        listed a moment ago (the splash, a box) may close before it is read."""
        try:
            return self.geometry()[2:]
        except AssertionError:
            if self.exists():
                raise
            return None

    def name(self):
        return self.display.xdotool("getwindowname", str(self.id), check=False).strip()

    def is_viewable(self):
        out = self.display.run("xwininfo", "-id", str(self.id), check=False).stdout
        return "Map State: IsViewable" in out

    def is_minimised(self):
        out = self.display.run("xprop", "-id", str(self.id), "_NET_WM_STATE", "WM_STATE",
                               check=False).stdout
        return "_NET_WM_STATE_HIDDEN" in out or "Iconic" in out

    def exists(self):
        return self.display.run("xwininfo", "-id", str(self.id), check=False).returncode == 0

    def click(self, x, y):
        """A left click at (x, y) of the client area, as a person makes it: the pointer comes
        onto the spot from elsewhere, the skinned button there lights up (it sees the pointer,
        so the window takes input), and then the button is pressed."""
        left, top, _, _ = self.geometry()
        self.display.park_pointer()
        # A square around the spot: the spot itself may be a caption's or an icon's pixel,
        # which keeps its colour when the button lights up.
        before = self.display.square(left + x, top + y)
        self.display.xdotool("mousemove", "--window", str(self.id), "--sync", str(x), str(y))
        try:
            wait_for(f"the button at {x},{y} to light up",
                     lambda: self.display.square(left + x, top + y) != before, timeout=5)
        except AssertionError:
            pass  # not every button has a hover picture; the press tells
        self.display.xdotool("click", "1")

    def key(self, *keys):
        self.display.xdotool("windowactivate", "--sync", str(self.id), check=False)
        self.display.xdotool("key", "--clearmodifiers", *keys)

    def minimise(self):
        self.display.xdotool("windowminimize", "--sync", str(self.id))

    def request_close(self):
        """The title bar's close button: the window manager asks the program to close the
        window (WM_DELETE_WINDOW), which the program may refuse."""
        self.display.run("wmctrl", "-i", "-c", hex(self.id))


# ----------------------------------------------------------------------------------------------
# One copy of the program on a copy of the staged folder.

def session_sound_server():
    """The address of the sound server this session already has, or None."""
    if os.environ.get("PULSE_SERVER"):
        return os.environ["PULSE_SERVER"]
    try:
        out = subprocess.run(["pactl", "info"], capture_output=True, text=True,
                             timeout=scaled(STEP_TIMEOUT)).stdout
    except (OSError, subprocess.TimeoutExpired):
        return None
    match = re.search(r"^Server String: (.+)$", out, re.MULTILINE)
    return match.group(1).strip() if match else None


class SoundServer:
    """Sound output for the program, so that it starts without the "no sound output" box: a
    private PulseAudio server with a null sink in the journey's runtime folder (the program's
    sounds never reach the sink that the sound tests record), or the session's server when no
    private one can be started."""

    def __init__(self, runtime):
        self.address = None
        self._process = None
        if shutil.which("pulseaudio"):
            env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
            env.pop("PULSE_SERVER", None)
            self._process = subprocess.Popen(
                ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--system=false",
                 "--load=module-null-sink sink_name=null", "--load=module-native-protocol-unix"],
                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = os.path.join(runtime, "pulse", "native")
            wait_for("the private sound server",
                     lambda: os.path.exists(socket) or self._process.poll() is not None)
            if os.path.exists(socket):
                self.address = "unix:" + socket
        if not self.address:
            self.address = session_sound_server()

    def env(self):
        return {"PULSE_SERVER": self.address} if self.address else {}

    def stop(self):
        if self._process and self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(5)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()


class ProgramFolder:
    """A temporary copy of the staged program folder and a private runtime folder."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="trellis-e2e-")
        self.path = os.path.join(self.root, "program")
        shutil.copytree(STAGE_DIR, self.path, symlinks=True)
        self.runtime = os.path.join(self.root, "runtime")
        os.mkdir(self.runtime, 0o700)

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def settings(self):
        return read_ini(self.file("Settings.ini")).get("settings", {})

    def skin(self, name="Meadow"):
        return SkinLayout(self.file("skins", name, "Skin.ini"))

    def rows(self, sql, params=()):
        db = sqlite3.connect(f"file:{self.file('Trellis.db')}?mode=ro", uri=True, timeout=5)
        try:
            return db.execute(sql, params).fetchall()
        finally:
            db.close()

    def remove_sample_games(self):
        """Takes the staged sample games out, so that a journey sees only the games it writes."""
        for entry in os.listdir(self.path):
            if os.path.isfile(os.path.join(self.path, entry, "GameSettings.ini")):
                shutil.rmtree(os.path.join(self.path, entry))

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def read_kib(path, key):
    """The value in KiB of a "Key:   123 kB" line of a /proc file; 0 when it cannot be read."""
    try:
        with open(path, encoding="ascii") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def children(pid):
    """The processes pid started that are still running."""
    found = []
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/children", encoding="ascii") as f:
                found += [int(child) for child in f.read().split()]
    except OSError:
        pass
    return found


def game_runners(pid):
    """The game runners among the children of the program pid."""
    result = []
    for child in children(pid):
        try:
            with open(f"/proc/{child}/comm", encoding="ascii") as f:
                if f.read().strip().startswith("trellis-game-ru"):
                    result.append(child)
        except OSError:
            pass
    return result


class Program:
    def __init__(self, display, folder, sound, label, env=None):
        self.extra_env = env or {}
        self.display = display
        self.folder = folder
        self.sound = sound
        self.label = label
        self.log_path = os.path.join(folder.root, f"{label}.log")
        self.process = None

    def start(self):
        env = self.display.env({
            "QT_QPA_PLATFORM": "xcb",
            "QT_QUICK_BACKEND": "software",
            "XDG_RUNTIME_DIR": self.folder.runtime,
            **self.sound.env(),
            **self.extra_env,
        })
        self._log = open(self.log_path, "wb")
        self.process = subprocess.Popen([self.folder.file("trellis")], cwd=self.folder.path,
                                        env=env, stdout=self._log, stderr=subprocess.STDOUT)
        return self

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=STEP_TIMEOUT):
        timeout = scaled(timeout)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"{self.label} did not end within {timeout:.0f} s") from None

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        if self.process:
            self._log.close()

    def log(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def windows(self, name_regex=None):
        return self.display.windows(name_regex, pid=self.pid)

    def main_window(self, timeout=MAIN_WINDOW_TIMEOUT):
        """Waits for the main window: the program's window titled with the program title that
        is at least the main window's minimum size (620 x 460), so neither the splash nor a
        message box is taken for it."""
        def probe():
            if not self.running():
                raise AssertionError(f"{self.label} ended with {self.process.returncode} "
                                     f"before its main window showed:\n{self.log()}")
            for window in self.windows(f"^{TITLE}$"):
                size = window.size()
                if size and size[0] >= 620 and size[1] >= 460:
                    return window
            return None
        return wait_for(f"the main window of {self.label}", probe, timeout)

    def dialog(self, width, height, timeout=STEP_TIMEOUT):
        """Waits for a window of the program with exactly this client size."""
        def probe():
            for window in self.windows():
                if window.size() == (width, height):
                    return window
            return None
        def shown():
            return ", ".join(f"{w.name()!r} {w.size()}" for w in self.windows())
        return wait_for(f"a {width} x {height} dialog of {self.label}", probe, timeout,
                        detail=lambda: f"the program shows {shown()}")


# The skinned question box: 312 x 179, centred on the main window, Yes on the left and No on
# the right, each 120 x 24.
QUESTION_SIZE = (312, 179)
YES_BUTTON = (20 + 60, 144 + 12)
NO_BUTTON = (170 + 60, 144 + 12)
CENTRE_SLACK = 16


class Journey(unittest.TestCase):
    """Base of the journeys: a display, a program folder, and clean-up of what they start."""

    screen = (1280, 1024)
    # Off: the staged sample games are taken out of the journey's program folder.
    sample_games = False
    # Variables added to the program's environment.
    program_env = {}

    def setUp(self):
        if not STAGE_DIR or not os.path.exists(os.path.join(STAGE_DIR, "trellis")):
            self.fail(f"no staged program at {STAGE_DIR}")
        self.display = Display(*self.screen).__enter__()
        self.addCleanup(self.display.__exit__, None, None, None)
        self.folder = ProgramFolder()
        self.addCleanup(self.folder.remove)
        if not self.sample_games:
            self.folder.remove_sample_games()
        self.sound = SoundServer(self.folder.runtime)
        self.addCleanup(self.sound.stop)
        self.programs = []

    def launch(self, label="program"):
        program = Program(self.display, self.folder, self.sound, label, self.program_env).start()
        self.programs.append(program)
        # Cleanups run last-in first-out: the program ends before the display and the folder.
        self.addCleanup(program.stop)
        return program

    def screenshot(self, step):
        return self.display.screenshot(f"{type(self).__name__}-{step}")

    def answer_question(self, program, main, yes):
        """Answers the skinned question box centred on the main window."""
        box = program.dialog(*QUESTION_SIZE)
        mx, my, mw, mh = main.geometry()
        bx, by, _, _ = box.geometry()
        # Centred on the window's inside or on its frame: they differ by the title bar.
        self.assertLessEqual(abs((bx + QUESTION_SIZE[0] // 2) - (mx + mw // 2)), CENTRE_SLACK,
                             "the question is centred on the main window")
        self.assertLessEqual(abs((by + QUESTION_SIZE[1] // 2) - (my + mh // 2)), CENTRE_SLACK,
                             "the question is centred on the main window")
        self.screenshot("question")
        box.click(*(YES_BUTTON if yes else NO_BUTTON))
        wait_for("the question to close", lambda: not box.exists() or not box.is_viewable())


def main():
    global STAGE_DIR, SCREENS_DIR
    parser = argparse.ArgumentParser()
    parser.add_argument("--stage", required=True)
    parser.add_argument("--screens", required=True)
    args, rest = parser.parse_known_args()
    STAGE_DIR = os.path.abspath(args.stage)
    SCREENS_DIR = os.path.abspath(args.screens)
    unittest.main(module="__main__", argv=[sys.argv[0]] + rest, verbosity=2)
