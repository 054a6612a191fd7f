"""Steps shared by the journeys that play games: scripted game folders, the in-game panel, the
game running, the score dialog and the results the program stores.

The scripted game is the test movie tests/mainwindow/movies/scripted_game.qml, copied into a
game folder as the component's movie (a component "X.swf" plays from X.qml). Its [script]
section says which key ends it, the points it ends with and its answer to "score".

Places are client coordinates of the main window unless a name says otherwise."""

import os
import shutil

import harness
from harness import wait_for
import screen_steps as steps

MOVIE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "mainwindow",
                     "movies", "scripted_game.qml")

# The key that ends the scripted games: the letter g, which the window passes on as its
# character code 103.
END_KEY = "g"
END_KEY_CODE = 103

# The game's movie fills the game area above the summary bar; the movie's own colour.
MOVIE_COLOUR = (0x2C, 0x4A, 0x6E)
SUMMARY_HEIGHT = 66

# The in-game panel: 244 x 44 buttons from the skin's menu place down, 50 pixels apart. On a
# ready screen: play, instructions; playing: pause, abandon, instructions; paused: continue,
# abandon, instructions.
PANEL_SIZE = (244, 44)
PANEL_SPACING = 50

# The score dialog: 312 x 179; OK (120 x 32 at 96, 138) shows three seconds after the dialog
# opens, with the total line and, for an award, the star at the top right.
SCORE_SIZE = (312, 179)
SCORE_OK = (96 + 60, 138 + 16)
SCORE_STAR = (254, 6, 46, 46)
SCORE_OK_RECT = (96, 138, 120, 32)
SCORE_TOTAL_LINE = (40, 116, 214, 20)

# Modes of the stored results: practice and reward plays are filed with mode 3.
PRACTICE_MODE = 3


def write_scripted_game(folder, directory, name, category, order, points, score=0,
                        timelimit=60, levels=5, reward=None, title=None):
    """A game folder whose component plays the scripted movie: it ends with points when G is
    pressed and answers "score" with score."""
    steps.write_game(folder, directory, name + ".swf", name, category, order, levels=levels,
                     reward=reward, title=title)
    path = folder.file(directory, "GameSettings.ini")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("timelimit=60", f"timelimit={timelimit}")
    text += "\r\n".join(["[script]", f"endkey={END_KEY_CODE}", f"points={points}",
                         f"score={score}"]) + "\r\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    shutil.copyfile(MOVIE, folder.file(directory, name + ".qml"))


def game_keys(folder):
    return dict(folder.rows("SELECT GameComponent, GameKey FROM Game"))


def results(folder, player):
    """The stored results of a player, oldest first, as dictionaries by short column name."""
    columns = ("Game", "Score", "Points", "Time", "Mode", "Level", "Award", "Workout")
    rows = folder.rows(
        "SELECT GamePlayedGame, GamePlayedScore, GamePlayedPoints, GamePlayedTime, "
        "GamePlayedMode, GamePlayedLevel, GamePlayedAward, GamePlayedWorkout FROM GamePlayed "
        "WHERE GamePlayedPlayer = ? ORDER BY GamePlayedKey", (player,))
    return [dict(zip(columns, row)) for row in rows]


def wait_results(folder, player, count, what):
    """Waits until the player has count stored results; returns them."""
    def probe():
        rows = results(folder, player)
        return rows if len(rows) == count else None
    return wait_for(what, probe, detail=lambda: f"GamePlayed holds {results(folder, player)}")


def round_half_even(value):
    return round(value)  # Python rounds halves to even, as the program does


class GameScreen:
    """The main window while games are chosen and played."""

    def __init__(self, journey, program, main):
        self.journey = journey
        self.program = program
        self.main = main
        self.display = main.display
        self.skin = journey.folder.skin()
        self.area = tuple(int(self.skin.value("Position", key)) for key in
                          ("GameAreaLeft", "GameAreaTop", "GameAreaWidth", "GameAreaHeight"))
        self.menu = (int(self.skin.value("Position", "MenuLeft")),
                     int(self.skin.value("Position", "MenuTop")))
        left, top, width, height = self.area
        self.movie = (left, top, width, height - SUMMARY_HEIGHT - 3)
        self.summary = (left, top + height - SUMMARY_HEIGHT, width, SUMMARY_HEIGHT)
        self.panel = (self.menu[0], self.menu[1], PANEL_SIZE[0], 3 * PANEL_SPACING)
        self.levels = (int(self.skin.value("Position", "levelleft")),
                       int(self.skin.value("Position", "leveltop")), 200, 40)

    # -- places

    def panel_centre(self, index):
        return (self.menu[0] + PANEL_SIZE[0] // 2,
                self.menu[1] + index * PANEL_SPACING + PANEL_SIZE[1] // 2)

    def click_panel(self, index):
        self.main.click(*self.panel_centre(index))

    def game_button(self, category, number):
        return self.skin.button(category, f"Game{number}")

    def movie_spot(self):
        """A spot of the movie away from its caption."""
        return self.movie[0] + 40, self.movie[1] + 40

    # -- what the screen shows

    def shows_movie(self):
        x, y = self.movie_spot()
        wx, wy, _, _ = self.main.geometry()
        return self.display.pixel(wx + x, wy + y) == MOVIE_COLOUR

    def settled_panel(self):
        self.display.park_pointer()
        return steps.settled(self.main, self.panel, "the panel to settle")

    # -- steps

    def choose_player(self, players, row=0):
        """Clicks a player's row and waits for the main menu."""
        menu = self.skin.button("MainMenu", "Practice")
        list_rows = steps.grab_client(self.main, *menu)
        players.click_row(row)
        steps.wait_for_change(self.main, menu, list_rows, "the main menu")
        self.display.park_pointer()
        return steps.settled(self.main, self.area, "the main menu to settle")

    def open_list(self, menu_button, category, what):
        """Clicks a button of the main menu and waits for the list of games, whose first game
        button takes a place of the main menu's buttons."""
        first = self.game_button(category, 1)
        self.display.park_pointer()
        menu = steps.grab_client(self.main, *first)
        self.main.click(*self.skin.button_centre("MainMenu", menu_button))
        self.display.park_pointer()
        steps.wait_for_change(self.main, first, menu, what)
        return steps.settled(self.main, self.area, f"{what} to settle")

    def choose(self, category, number, what):
        """Clicks a game button of a list and waits for the ready screen's level selector."""
        self.display.park_pointer()
        before = steps.grab_client(self.main, *self.levels)
        self.main.click(*self.skin.button_centre(category, f"Game{number}"))
        steps.wait_for_change(self.main, self.levels, before, f"the ready screen of {what}")
        self.display.park_pointer()
        return steps.settled(self.main, self.area, "the ready screen to settle")

    def play(self, what):
        """Clicks the ready screen's play button and waits for the movie to show."""
        self.click_panel(0)
        wait_for(f"{what} to run", self.shows_movie,
                 detail=lambda: f"the program says:\n{self.program.log()}")

    def end_by_key(self):
        """Presses the scripted game's end key: the game ends itself with its points."""
        self.main.key(END_KEY)

    def score_dialog(self, timeout=harness.STEP_TIMEOUT):
        return self.program.dialog(*SCORE_SIZE, timeout=timeout)

    def wait_score_ok(self, dialog):
        """Waits for the score dialog's OK button to appear (it comes with the total line);
        returns the dialog's picture then."""
        self.display.park_pointer()
        ok = SCORE_OK_RECT
        without_ok = steps.grab_client(dialog, *ok)
        steps.wait_for_change(dialog, ok, without_ok, "the score dialog's OK button",
                              timeout=8)
        return steps.settled(dialog, (0, 0, *SCORE_SIZE), "the score dialog to settle")

    def close_score(self, dialog):
        # The OK button has no hover picture to wait for; it shows once the dialog settled.
        steps.click_here(dialog, *SCORE_OK)
        steps.wait_closed(dialog, "the score dialog to close")
