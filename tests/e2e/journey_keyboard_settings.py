#!/usr/bin/env python3
"""The keyboard alone: Tab and Enter choose the player, Ctrl+Comma opens the settings, where the
arrow keys pick French and the evening skin and Enter applies them; the window is built again in
French and the evening skin on the main menu, and the same keys bring English and the daytime
skin back. Each step is checked in Settings.ini and in what a screen reader sees of the screen
(the panel's name, the focused control), so the journey needs no pictures of its own.

One journey per process: pyatspi keeps its first connection to the accessibility bus."""

import harness
from harness import Journey, TITLE, wait_for
import accessible_steps as a11y
import screen_steps as steps


class KeyboardSettings(Journey):
    def setUp(self):
        super().setUp()
        self.bus = a11y.SessionBus(self.display, self.folder.runtime)
        self.addCleanup(self.bus.stop)
        self.program_env = self.bus.program_env()

    def settings_dialog(self, program):
        return wait_for("the settings window",
                        lambda: next(iter(program.windows("^(Settings|Réglages)")), None))

    def choose(self, program, main, language_keys, skin_keys):
        main.key("ctrl+comma")
        dialog = self.settings_dialog(program)
        # The language list has the focus; Tab goes on to the skins.
        dialog.key(*language_keys, "Tab", *skin_keys, "Return")
        steps.wait_closed(dialog, "the settings to close")

    def test_the_keyboard_alone_chooses_the_player_and_changes_language_and_skin(self):
        steps.seed_player(self.folder, "Ada")
        program = self.launch()
        main = program.main_window()
        app = a11y.application(TITLE)
        a11y.wait_find(app, "panel", "Players")

        main.key("Tab")
        focused = wait_for("a focused control", lambda: a11y.focused(app))
        self.assertEqual(focused.name, "Ada", "the first Tab shows the focus on the first row")
        main.key("Return")
        a11y.wait_find(app, "panel", "Main Menu", "the main menu after Enter on Ada's row")

        # Languages by file name: DE, EN, ES, FR; skins by name: Evening, Meadow.
        self.choose(program, main, ["End"], ["Home"])
        settings = lambda: self.folder.settings()
        wait_for("French and the evening skin saved",
                 lambda: (settings().get("language"), settings().get("skin")) == ("FR", "Evening"),
                 detail=lambda: f"Settings.ini holds {settings()}")
        main = program.main_window()
        a11y.wait_find(app, "panel", "Menu principal", "the main menu built again in French")
        self.screenshot("french-evening")

        self.choose(program, main, ["Home", "Down"], ["End"])
        wait_for("English and the daytime skin saved",
                 lambda: (settings().get("language"), settings().get("skin")) == ("EN", "Meadow"),
                 detail=lambda: f"Settings.ini holds {settings()}")
        main = program.main_window()
        a11y.wait_find(app, "panel", "Main Menu", "the main menu built again in English")

        main.request_close()
        box = program.dialog(*harness.QUESTION_SIZE)
        box.key("Return")
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
