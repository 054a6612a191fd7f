#!/usr/bin/env python3
"""The main menu and the daily-test button: without a chosen player "Practice", "Daily" and
"Progress" do nothing; with one, the daily-test list offers "Start today's Daily Test" under
the game buttons, and clicking it stores a new open daily test and hides the button."""

import harness
from harness import Journey, wait_for
import screen_steps as steps

MENU_BUTTONS = ("Daily", "Practice", "RewardGames", "Progress")


def union(rects):
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[0] + r[2] for r in rects)
    bottom = max(r[1] + r[3] for r in rects)
    return left, top, right - left, bottom - top


class Menus(Journey):
    def test_menu_needs_a_player_and_the_daily_test_button_starts_a_test(self):
        key = steps.seed_player(self.folder, "Robin")
        steps.write_game(self.folder, "Sums", "Sums.swf", "Sums", "Core", order=10,
                         title="Quick Sums")
        program = self.launch()
        main = program.main_window()
        skin = self.folder.skin()
        players = steps.PlayerList(self, program, main)
        menu = union([skin.button("MainMenu", b) for b in MENU_BUTTONS])
        practice = skin.button("MainMenu", "Practice")
        name_tab = steps.name_tab_rect(self.folder)
        background = steps.JpegPicture(self.folder.file("skins", "Meadow", "bg.jpg"))

        # The main menu without a player: the common "MainMenu" button leads there.
        self.display.park_pointer()
        player_list = steps.grab_client(main, *menu)
        main.click(*skin.button_centre("CommonOptions", "MainMenu"))
        steps.wait_for_change(main, menu, player_list, "the main menu")
        self.display.park_pointer()
        without_player = steps.settled(main, menu)
        disabled_practice = steps.grab_client(main, *practice)
        self.screenshot("01-menu-without-player")

        # A click on "Practice" changes nothing. The common buttons' tooltip shown by a later
        # hover tells that the click has been handled by then.
        window_place = main.geometry()
        steps.click_here(main, practice[0] + practice[2] // 2, practice[1] + practice[3] // 2)
        common = union([skin.button("CommonOptions", b) for b in ("back", "exit")])
        _, _, client_width, _ = main.geometry()
        tooltip_band = (common[0] - 40, common[1] + common[3],
                        min(common[2] + 80, client_width - common[0] + 40), 30)
        no_tooltip = steps.grab_client(main, *tooltip_band)
        steps.hover(main, *skin.button_centre("CommonOptions", "help"))
        steps.wait_for_change(main, tooltip_band, no_tooltip, "the help button's tooltip")
        self.assertEqual(steps.grab_client(main, *menu), without_player,
                         "a click on the disabled Practice button changed the screen")
        self.assertEqual(main.geometry(), window_place, "the window stayed in its place")
        self.screenshot("02-practice-clicked-without-player")

        # With a player the same button is enabled and opens the practice list (where this
        # folder, without Workout games, shows the Core game), leaving the rest of the menu
        # background bare.
        main.click(*skin.button_centre("CommonOptions", "player"))
        steps.wait_for_change(main, menu, without_player, "the player list")
        self.display.park_pointer()
        no_name_tab = steps.grab_client(main, *name_tab)
        players.click_row(0)
        steps.wait_for_change(main, name_tab, no_name_tab, "Robin's name tab")
        self.display.park_pointer()
        with_player = steps.settled(main, menu)
        self.assertNotEqual(steps.grab_client(main, *practice), disabled_practice,
                            "Practice looks enabled with a player")
        self.screenshot("03-menu-with-player")
        main.click(practice[0] + practice[2] // 2, practice[1] + practice[3] // 2)
        progress = skin.button("MainMenu", "Progress")
        wait_for("the practice list", lambda: background.mean_difference(
            main, progress) < steps.BARE_MEAN)
        main.click(*skin.button_centre("CommonOptions", "MainMenu"))
        self.display.park_pointer()
        steps.wait_for_picture(main, menu, with_player, "the main menu")

        # The daily-test list without a test today: its Core game cannot be chosen, and the
        # daily-test button shows with the size of the "PlayerTab" frame set, 100 px from the
        # left, its bottom 5 px below the exit button's.
        width, height = steps.picture_size(self.folder.file("skins", "Meadow",
                                                            "PlayerTabnormal.tif"))
        _, exit_top, _, exit_height = skin.button("CommonOptions", "exit")
        button = (100, exit_top + exit_height + 5 - height, width, height)
        margin = 12
        around = (button[0] - margin, button[1] - margin, width + 2 * margin, height + 2 * margin)
        core_game = skin.button("Core", "Game1")  # Sums, the only Core game, takes place 1
        main.click(*skin.button_centre("MainMenu", "Daily"))
        wait_for("the daily-test button", lambda: background.mean_difference(
            main, button) > steps.DRAWN_MEAN)
        self.display.park_pointer()
        steps.settled(main, around)
        box = background.changed_box(main, around)
        self.assertIsNotNone(box)
        left, top, box_width, box_height = box
        self.assertGreaterEqual(left, margin - 1, f"the button starts at x 100: {box}")
        self.assertGreaterEqual(top, margin - 1, f"the button starts at its top: {box}")
        self.assertLessEqual(left + box_width, margin + width + 1, f"width {width}: {box}")
        self.assertLessEqual(top + box_height, margin + height + 1, f"height {height}: {box}")
        self.assertGreater(box_width, width * 0.9, f"the button fills its width: {box}")
        self.assertGreater(box_height, height * 0.7, f"the button fills its height: {box}")
        disabled_game = steps.grab_client(main, *core_game)
        self.assertEqual(self.folder.rows("SELECT COUNT(*) FROM Workout"), [(0,)])
        self.screenshot("04-daily-test-button")

        # Starting today's test stores an open test for Robin, hides the button and lets the
        # Core game be chosen.
        main.click(100 + width // 2, button[1] + height // 2)
        workouts = "SELECT WorkoutPlayer, WorkoutStatus FROM Workout"
        wait_for("the new daily test", lambda: self.folder.rows(workouts))
        self.assertEqual(self.folder.rows(workouts), [(key, 0)])
        self.display.park_pointer()
        wait_for("the daily-test button to go", lambda: background.mean_difference(
            main, around) < steps.BARE_MEAN)
        steps.wait_for_change(main, core_game, disabled_game, "the Core game to be enabled")
        self.screenshot("05-daily-test-started")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
