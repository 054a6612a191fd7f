#!/usr/bin/env python3
"""First start on a fresh program folder: the splash, then the main window with the player
list; Settings.ini gets every setting with its default as the program first reads it (the help
topic when help is first opened, the skin when the program is left)."""

import harness
from harness import Journey, wait_for


class FirstStart(Journey):
    def test_first_start_writes_the_settings_and_shows_the_player_list(self):
        program = self.launch()
        # The splash comes first: a window of the program that is not yet the main window.
        wait_for("the splash", lambda: program.windows() or not program.running())
        self.screenshot("splash")

        main = program.main_window()
        self.assertTrue(main.is_viewable())
        skin = self.folder.skin()
        _, _, width, height = main.geometry()
        area_right = int(skin.value("Position", "GameAreaLeft")) + int(
            skin.value("Position", "GameAreaWidth"))
        area_bottom = int(skin.value("Position", "GameAreaTop")) + int(
            skin.value("Position", "GameAreaHeight"))
        self.assertGreaterEqual(width, area_right, "the game area fits the window")
        self.assertGreaterEqual(height, area_bottom, "the game area fits the window")
        self.screenshot("player-list")

        # Settings read at start-up are written back at once, with their defaults where the
        # staged Settings.ini (which names the language) has none.
        staged = harness.read_ini(harness.STAGE_DIR + "/Settings.ini").get("settings", {})
        defaults = {"language": "0", "soundon": "1", "whitebackground": "0", "online": "0",
                    "splash": "0"}
        expected = {**defaults, **staged}
        settings = wait_for("the defaults in Settings.ini", lambda: (
            s := self.folder.settings()) and set(expected) <= set(s) and s,
            detail=self.folder.settings)
        for key, value in expected.items():
            self.assertEqual(settings.get(key), value, key)
        self.assertEqual(self.folder.rows("SELECT COUNT(*) FROM Player"), [(0,)])

        # Help opens at the "GettingStarted" topic, which is written with its default.
        main.click(*skin.button_centre("CommonOptions", "help"))
        help_window = wait_for("the help window", lambda: program.windows("^Help.*Trellis$"))[0]
        self.assertEqual(self.folder.settings().get("gettingstarted"), "Getting Started.htm")
        self.screenshot("help")
        help_window.request_close()
        wait_for("the help window to close", lambda: not help_window.is_viewable())
        self.assertTrue(program.running())

        # Leaving stores the skin in use.
        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())
        self.assertEqual(self.folder.settings().get("skin"), "Meadow")

if __name__ == "__main__":
    harness.main()
