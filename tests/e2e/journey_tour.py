#!/usr/bin/env python3
"""A tour of every screen that needs no running game, one screenshot each: the player list,
the main menu, the three game lists and a ready screen of each, the progress screen, the help
window and the close question. Each screen is checked by a fact that only it shows, and the
tour waits for that fact before it looks on."""

import harness
from harness import Journey, wait_for
import screen_steps as steps
from screen_steps import BARE_MEAN, DRAWN_MEAN

# Two games in each of "Core" and "Workout", one reward game; no movie is needed to list and
# choose them. (folder and component, category, order, levels, reward list, title)
GAMES = [
    ("Sums", "Core", 10, 5, None, "Quick Sums"),
    ("Words", "Core", 20, 5, None, "Word Hunt"),
    ("Shapes", "Workout", 30, 5, None, "Shape Match"),
    ("Memory", "Workout", 40, 3, None, "Memory Grid"),
    ("Bubbles", "Fun", 50, 3, "3,4,5", "Bubble Pop"),
]


class Tour(Journey):
    def setUp(self):
        super().setUp()
        for name, category, order, levels, reward, title in GAMES:
            steps.write_game(self.folder, name, name + ".swf", name, category, order,
                             levels=levels, reward=reward, title=title)
        # Three finished daily tests on earlier days unlock the reward game's first level.
        self.player = steps.seed_player(self.folder, "Robin", completed_workouts=3)
        self.background = steps.JpegPicture(self.folder.file("skins", "Meadow", "bg.jpg"))
        self.skin = self.folder.skin()

    def place(self, section, number):
        return self.skin.button(section, f"Game{number}")

    def bare(self, main, rect):
        return self.background.mean_difference(main, rect) < BARE_MEAN

    def drawn(self, main, rect):
        return self.background.mean_difference(main, rect) > DRAWN_MEAN

    def progress_rows(self, component):
        return self.folder.rows(
            "SELECT PlayerGameLevel FROM PlayerGame JOIN Game ON GameKey = PlayerGameGame "
            "WHERE PlayerGamePlayer = ? AND GameComponent = ?", (self.player, component))

    def go(self, main, section, button, what, arrived):
        """Clicks a skinned button, waits until arrived() tells the new screen shows, and lets
        it settle."""
        main.click(*self.skin.button_centre(section, button))
        wait_for(what, arrived)
        self.display.park_pointer()
        steps.settled(main, self.game_area)

    def open_ready(self, main, section, number, component):
        """Clicks a game's button on a list and waits for its ready screen: the player's
        progress record of the game is stored, and the level selector shows."""
        self.assertEqual(self.progress_rows(component), [], f"no record of {component} yet")
        self.display.park_pointer()
        no_levels = steps.grab_client(main, *self.levels)
        main.click(*self.skin.button_centre(section, f"Game{number}"))
        wait_for(f"the progress record of {component}", lambda: self.progress_rows(component))
        steps.wait_for_change(main, self.levels, no_levels, "the level selector")
        self.display.park_pointer()
        steps.settled(main, self.game_area)

    def test_every_screen_without_a_game(self):
        program = self.launch()
        main = program.main_window()
        skin = self.skin
        players = steps.PlayerList(self, program, main)
        self.game_area = (*players.area, int(skin.value("Position", "GameAreaWidth")),
                          int(skin.value("Position", "GameAreaHeight")))
        self.levels = (int(skin.value("Position", "levelleft")),
                       int(skin.value("Position", "leveltop")), 200, 40)
        name_tab = steps.name_tab_rect(self.folder)
        tab_width, tab_height = steps.picture_size(
            self.folder.file("skins", "Meadow", "PlayerTabnormal.tif"))
        _, exit_top, _, exit_height = skin.button("CommonOptions", "exit")
        workout_button = (100, exit_top + exit_height + 5 - tab_height, tab_width, tab_height)
        menu = skin.button("MainMenu", "Daily")

        # The player list: Robin's row has its edit and delete buttons, the new-player row
        # below it has none.
        self.display.park_pointer()
        self.assertNotEqual(steps.grab_client(main, *players.icons_rect(0)),
                            steps.grab_client(main, *players.icons_rect(1)))
        no_name_tab = steps.grab_client(main, *name_tab)
        self.screenshot("01-players")

        # The main menu, with Robin's name tab.
        players.click_row(0)
        steps.wait_for_change(main, name_tab, no_name_tab, "Robin's name tab")
        self.display.park_pointer()
        main_menu = steps.settled(main, menu)
        steps.settled(main, self.game_area)
        self.screenshot("02-main-menu")

        def to_main_menu():
            self.go(main, "CommonOptions", "MainMenu", "the main menu",
                    lambda: steps.grab_client(main, *menu) == main_menu)

        # The practice list: the two Workout games, no daily-test button. (The main menu's
        # Practice button covers the third place.)
        self.go(main, "MainMenu", "Practice", "the practice list",
                lambda: self.bare(main, self.place("Workout", 3)))
        self.assertTrue(self.drawn(main, self.place("Workout", 1)))
        self.assertTrue(self.drawn(main, self.place("Workout", 2)))
        self.assertTrue(self.bare(main, workout_button), "no daily-test button")
        self.screenshot("03-practice-list")

        # A practice game's ready screen: the 3-level Workout game, second in order.
        self.open_ready(main, "Workout", 2, "Memory.swf")
        self.screenshot("04-practice-ready")

        # The daily-test list: both Core games and the daily-test button; starting today's
        # test stores it and lets the games be chosen.
        to_main_menu()
        self.go(main, "MainMenu", "Daily", "the daily-test list",
                lambda: self.drawn(main, workout_button))
        self.assertTrue(self.drawn(main, self.place("Core", 1)))
        self.assertTrue(self.drawn(main, self.place("Core", 2)))
        self.assertTrue(self.bare(main, self.place("Core", 3)))
        self.screenshot("05-daily-list")
        main.click(workout_button[0] + tab_width // 2, workout_button[1] + tab_height // 2)
        wait_for("today's daily test", lambda: self.folder.rows(
            "SELECT WorkoutKey FROM Workout WHERE WorkoutPlayer = ? AND WorkoutStatus = 0",
            (self.player,)))
        self.display.park_pointer()
        wait_for("the daily-test button to go", lambda: self.bare(main, workout_button))

        # A daily-test game's ready screen.
        self.open_ready(main, "Core", 1, "Sums.swf")
        self.screenshot("06-daily-ready")

        # The reward list: the one Fun game, unlocked by three finished tests.
        to_main_menu()
        self.go(main, "MainMenu", "RewardGames", "the reward list",
                lambda: self.bare(main, self.place("Fun", 2)))
        self.assertTrue(self.drawn(main, self.place("Fun", 1)))
        self.screenshot("07-reward-list")

        self.open_ready(main, "Fun", 1, "Bubbles.swf")
        self.screenshot("08-reward-ready")

        # The progress screen: its result picker fills the column under the name tab.
        to_main_menu()
        back_top = skin.button("CommonOptions", "back")[1]
        below_tab = name_tab[1] + name_tab[3] + 10
        picker = (name_tab[0], below_tab, name_tab[2], back_top - below_tab)
        menu_column = steps.grab_client(main, *picker)
        self.go(main, "MainMenu", "Progress", "the progress screen",
                lambda: steps.grab_client(main, *picker) != menu_column)
        self.screenshot("09-progress")

        # The help window opens at the getting-started page.
        main.click(*skin.button_centre("CommonOptions", "help"))
        help_window = wait_for("the help window", lambda: program.windows("^Help.*Trellis$"))[0]
        self.assertEqual(self.folder.settings().get("gettingstarted"), "Getting Started.htm")
        self.screenshot("10-help")
        help_window.request_close()
        wait_for("the help window to close", lambda: not help_window.is_viewable())

        # The close question, answered Yes.
        main.request_close()
        program.dialog(*steps.DIALOG_SIZE)
        self.screenshot("11-close-question")
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
