#!/usr/bin/env python3
"""What a screen reader sees: the program on an accessibility bus of the journey's own. The
journey finds the player's row, the menu tiles and the common options by their accessible names,
presses them through their accessible actions (no mouse, no keys), reads a game's best scores as
tables and chooses a level among radio buttons, and answers the close question the same way;
the sound switch it pressed is then saved in Settings.ini.

One journey per process: pyatspi keeps its first connection to the accessibility bus."""

import os

import harness
from harness import Journey, TITLE, wait_for
import accessible_steps as a11y
import screen_steps as steps

MENU_TILES = ["Daily Test", "Practice", "Reward Games", "My Progress"]
COMMON_OPTIONS = ["Main Menu", "Players", "Help", "Sound Off", "Settings", "Exit"]


class Accessibility(Journey):
    sample_games = True

    def setUp(self):
        super().setUp()
        self.bus = a11y.SessionBus(self.display, self.folder.runtime)
        self.addCleanup(self.bus.stop)
        self.program_env = self.bus.program_env()

    def keep_listing(self, step, root):
        path = os.path.join(harness.SCREENS_DIR, f"{type(self).__name__}-{step}.txt")
        os.makedirs(harness.SCREENS_DIR, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(a11y.listing(root) + "\n")

    def test_a_screen_reader_names_and_presses_the_controls(self):
        steps.seed_player(self.folder, "Ada")
        program = self.launch()
        program.main_window()
        app = a11y.application(TITLE)

        ada = a11y.wait_find(app, "push button", "Ada", "Ada's row in the player list")
        self.assertIsNotNone(a11y.find(app, "panel", "Players"), "the screen is named")
        self.assertIsNotNone(a11y.find(app, "push button", "Remove this player: Ada"),
                             "the picture buttons of a row are named by what they do and to whom")
        self.keep_listing("player-list", app)
        a11y.press(ada)

        a11y.wait_find(app, "panel", "Main Menu", "the main menu named after Ada's row")
        a11y.wait_find(app, "push button", "Daily Test", "the main menu's tiles")
        self.keep_listing("main-menu", app)
        buttons = [node.name for node in a11y.find_all(app, "push button")]
        for name in MENU_TILES + COMMON_OPTIONS:
            self.assertIn(name, buttons, f"the main menu shows a button named {name!r}")
        self.assertFalse([name for name in buttons if not name.strip()],
                         "every button showing has a name")

        a11y.press(a11y.find(app, "push button", "Sound Off"))
        a11y.wait_find(app, "push button", "Sound On", "the sound switch to turn off")

        # A game's ready screen: its best scores are tables, its levels radio buttons.
        a11y.press(a11y.find(app, "push button", "Practice"))
        a11y.press(a11y.wait_find(app, "push button", "Mirror Shapes", "the practice games"))
        top_ten = a11y.wait_find(app, "table", "Top Ten", "the ready screen's best scores")
        self.assertEqual(top_ten.queryTable().nRows, 10)
        self.assertEqual(top_ten.queryTable().getColumnDescription(1), "Player")
        self.assertIsNotNone(a11y.find(app, "table", "Personal Bests"))
        self.keep_listing("ready", app)
        levels = [node for node in a11y.find_all(app, "radio button")]
        self.assertEqual([node.name for node in levels][:2], ["Level 1", "Level 2"])
        self.assertTrue(a11y.checked(levels[0]), "a new player starts at level 1")
        a11y.press(levels[1])
        wait_for("Level 2 to be chosen", lambda: a11y.checked(levels[1]) and
                 not a11y.checked(levels[0]))

        a11y.press(a11y.find(app, "push button", "Exit"))
        yes = a11y.wait_find(app, "push button", "Yes", "the close question")
        self.screenshot("close-question")
        a11y.press(yes)
        self.assertEqual(program.wait_exit(), 0, program.log())
        self.assertEqual(self.folder.settings().get("soundon"), "0",
                         "the sound switch pressed by its accessible action is saved")


if __name__ == "__main__":
    harness.main()
