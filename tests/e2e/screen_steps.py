"""Steps shared by the journeys through the screens: pictures of parts of the screen, the
player list's rows, the answer dialog, seeded database rows and game folders.

Places are client coordinates of the main window unless a name says otherwise."""

import datetime
import os
import sqlite3
import subprocess

import harness
from harness import wait_for

# ----------------------------------------------------------------------------------------------
# Parts of the screen as raw RGB bytes, three bytes a pixel, row after row.


class Picture:
    def __init__(self, rect, data):
        self.rect = rect  # (left, top, width, height) on the screen
        self.data = data

    def __eq__(self, other):
        return (isinstance(other, Picture) and self.rect == other.rect
                and self.data == other.data)

    def changed_box(self, other, tolerance=24):
        """(left, top, width, height) inside the picture of the pixels that differ from other's
        by more than tolerance in some colour, or None when none does."""
        width, height = self.rect[2], self.rect[3]
        a, b = self.data, other.data
        left, top, right, bottom = width, height, -1, -1
        for y in range(height):
            row = y * width * 3
            if a[row:row + width * 3] == b[row:row + width * 3]:
                continue
            for x in range(width):
                i = row + x * 3
                if (abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                        or abs(a[i + 2] - b[i + 2]) > tolerance):
                    left, right = min(left, x), max(right, x)
                    top, bottom = min(top, y), max(bottom, y)
        if right < 0:
            return None
        return left, top, right - left + 1, bottom - top + 1


def grab(display, left, top, width, height):
    """The screen's pixels in a rectangle of screen coordinates."""
    out = subprocess.run(
        ["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}", "-depth", "8",
         "rgb:-"], env=display.env(), capture_output=True, timeout=harness.STEP_TIMEOUT)
    if out.returncode != 0 or len(out.stdout) != width * height * 3:
        raise AssertionError(f"could not grab the screen: {out.stderr.decode(errors='replace')}")
    return Picture((left, top, width, height), out.stdout)


def grab_client(window, left, top, width, height):
    """The pixels of a rectangle in a window's client coordinates."""
    wx, wy, _, _ = window.geometry()
    return grab(window.display, wx + left, wy + top, width, height)


def wait_for_change(window, rect, before, what, timeout=harness.STEP_TIMEOUT):
    """Waits until the client rectangle no longer shows the picture before; returns the new
    picture."""
    def probe():
        now = grab_client(window, *rect)
        return now if now != before else None
    return wait_for(what, probe, timeout)


def wait_for_picture(window, rect, expected, what, timeout=harness.STEP_TIMEOUT):
    """Waits until the client rectangle shows exactly the picture expected."""
    return wait_for(what, lambda: grab_client(window, *rect) == expected, timeout)


def settled(window, rect, what="the screen to settle"):
    """The picture of a client rectangle once two grabs in a row agree (hover frames and
    redraws have ended)."""
    last = [None]

    def probe():
        now = grab_client(window, *rect)
        same = now == last[0]
        last[0] = now
        return now if same else None
    return wait_for(what, probe)


def picture_size(path):
    """(width, height) of a picture file."""
    out = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], capture_output=True,
                         text=True, timeout=harness.STEP_TIMEOUT, check=True).stdout
    width, height = out.split()
    return int(width), int(height)


# A place on a background counts as bare when it differs from the skin's picture by at most
# this much per colour on average (decoders may round a little differently), and as drawn on
# when by at least the second.
BARE_MEAN = 4.0
DRAWN_MEAN = 12.0


class JpegPicture:
    """A window background from the skin, decoded to compare with what the window shows over
    it (client coordinates are the picture's)."""

    def __init__(self, path):
        self.width, self.height = picture_size(path)
        self.data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                                   capture_output=True, timeout=harness.STEP_TIMEOUT,
                                   check=True).stdout

    def mean_difference(self, window, rect):
        """The mean difference per colour between the picture and what the window shows in
        a client rectangle: near 0 where the background shows bare."""
        left, top, width, height = rect
        shown = grab_client(window, *rect).data
        total = 0
        for y in range(height):
            start = ((top + y) * self.width + left) * 3
            row = self.data[start:start + width * 3]
            shown_row = shown[y * width * 3:(y + 1) * width * 3]
            total += sum(abs(a - b) for a, b in zip(row, shown_row))
        return total / (width * height * 3)

    def changed_box(self, window, rect, tolerance=24):
        """(left, top, width, height), inside the client rectangle, of what the window shows
        over the picture there; None when it shows the picture bare."""
        left, top, width, height = rect
        rows = [self.data[((top + y) * self.width + left) * 3:
                          ((top + y) * self.width + left + width) * 3] for y in range(height)]
        shown = grab_client(window, *rect)
        return Picture(shown.rect, b"".join(rows)).changed_box(shown, tolerance)


def hover(window, x, y):
    """Moves the pointer onto a spot of a window without clicking."""
    window.display.xdotool("mousemove", "--window", str(window.id), "--sync", str(x), str(y))


def click_here(window, x, y):
    """A click at once, without waiting for a button to light up first (a disabled button never
    does)."""
    window.display.park_pointer()
    hover(window, x, y)
    window.display.xdotool("click", "1")


# ----------------------------------------------------------------------------------------------
# The skinned answer dialog: 312 x 179, OK (or Yes) on the left, Cancel (or No) on the right,
# each 120 x 24; the answer field holds at most 12 characters.

DIALOG_SIZE = harness.QUESTION_SIZE
OK_BUTTON = harness.YES_BUTTON
CANCEL_BUTTON = harness.NO_BUTTON
ANSWER_FIELD = (21, 89, 267, 25)


def type_into(window, text, replace=False):
    """Types into the window's focused field as a person would; replace selects what the field
    holds first, so that the text takes its place."""
    display = window.display
    display.xdotool("windowactivate", "--sync", str(window.id), check=False)
    if replace:
        display.xdotool("key", "--clearmodifiers", "ctrl+a")
    display.xdotool("type", "--clearmodifiers", "--delay", "15", text)


def wait_closed(window, what="the dialog to close"):
    wait_for(what, lambda: not window.exists() or not window.is_viewable())


# ----------------------------------------------------------------------------------------------
# The player list: eight rows inside the skin's game area; the current player's name tab
# beside it.


def name_tab_rect(folder, skin="Meadow"):
    layout = folder.skin(skin)
    return (int(layout.value("Position", "PlayerNameLeft")),
            int(layout.value("Position", "PlayerNameTop")),
            *picture_size(folder.file("skins", skin, "PlayerNameSideTabnormal.tif")))


ROW_LEFT = 22
ROW_TOPS = (74, 128, 182, 235, 289, 343, 397, 451)
ROW_SIZE = (465, 44)
EDIT_LEFT = 492
DELETE_LEFT = 532
ICON_TOPS = (79, 133, 186, 240, 294, 347, 401, 455)
ICON_SIZE = 35


class PlayerList:
    def __init__(self, journey, program, main):
        self.journey = journey
        self.program = program
        self.main = main
        skin = journey.folder.skin()
        self.area = (int(skin.value("Position", "GameAreaLeft")),
                     int(skin.value("Position", "GameAreaTop")))

    def row_rect(self, row):
        return (self.area[0] + ROW_LEFT, self.area[1] + ROW_TOPS[row], *ROW_SIZE)

    def icons_rect(self, row):
        """The edit and delete buttons of a row together."""
        return (self.area[0] + EDIT_LEFT, self.area[1] + ICON_TOPS[row],
                DELETE_LEFT + ICON_SIZE - EDIT_LEFT, ICON_SIZE)

    def row_centre(self, row):
        left, top, width, height = self.row_rect(row)
        return left + width // 2, top + height // 2

    def click_row(self, row):
        self.main.click(*self.row_centre(row))

    def click_edit(self, row):
        self.main.click(self.area[0] + EDIT_LEFT + ICON_SIZE // 2,
                        self.area[1] + ICON_TOPS[row] + ICON_SIZE // 2)

    def click_delete(self, row):
        self.main.click(self.area[0] + DELETE_LEFT + ICON_SIZE // 2,
                        self.area[1] + ICON_TOPS[row] + ICON_SIZE // 2)

    def names(self):
        return [name for (name,) in self.journey.folder.rows(
            "SELECT PlayerName FROM Player ORDER BY PlayerKey")]

    def wait_names(self, expected, what):
        return wait_for(what, lambda: self.names() == expected,
                        detail=lambda: f"Player holds {self.names()}")

    def ask(self):
        """The answer dialog the last click opened."""
        return self.program.dialog(*DIALOG_SIZE)

    def add(self, name):
        """Adds a player through the new-player row (the row after the last player) and waits
        for its database row."""
        before = self.names()
        self.click_row(len(before))
        box = self.ask()
        type_into(box, name)
        box.key("Return")
        wait_closed(box)
        return self.wait_names(before + [name], f"the player {name!r} to be stored")


# ----------------------------------------------------------------------------------------------
# Rows and files a journey puts into its program folder before the program starts.

def stored_time(moment):
    """A date-time as the database stores it: local time as text."""
    return moment.strftime("%Y-%m-%d %H:%M:%S.000")


def seed(folder, statements):
    """Runs (sql, parameters) pairs on the program folder's database in one transaction."""
    db = sqlite3.connect(folder.file("Trellis.db"), timeout=5)
    try:
        with db:
            keys = [db.execute(sql, params).lastrowid for sql, params in statements]
        return keys
    finally:
        db.close()


def seed_player(folder, name, completed_workouts=0):
    """Stores a player with a number of completed daily tests on the days before today;
    returns the player's key."""
    (key,) = seed(folder, [("INSERT INTO Player (PlayerName) VALUES (?)", (name,))])
    days_ago = [datetime.datetime.now() - datetime.timedelta(days=n + 1)
                for n in range(completed_workouts)]
    seed(folder, [("INSERT INTO Workout (WorkoutPlayer, WorkoutTimestamp, WorkoutStatus, "
                   "WorkoutMode, WorkoutPoints) VALUES (?, ?, 1, 1, 0)", (key, stored_time(day)))
                  for day in sorted(days_ago)])
    return key


def write_game(folder, directory, component, name, category, order, levels=5, reward=None,
               title=None):
    """A game folder with its GameSettings.ini, as a game maker would write it (comments on
    lines of their own). No movie is needed to list and choose the game."""
    path = folder.file(directory)
    os.makedirs(os.path.join(path, "sounds"), exist_ok=True)
    lines = ["[config]",
             "; the movie played for the game",
             f"component={component}",
             f"name={name}",
             "; seconds",
             "timelimit=60",
             f"order={order}",
             f"category={category}",
             f"levels={levels}"]
    if reward is not None:
        lines += ["; completed daily tests that unlock each level", f"Reward={reward}"]
    lines += ["[EN]", f"Name={title or name}"]
    with open(os.path.join(path, "GameSettings.ini"), "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")
