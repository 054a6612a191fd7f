#!/usr/bin/env python3
"""The sound switch: switching the sound off on the player list is kept in Settings.ini once
the program is left with Yes."""

import harness
from harness import Journey, wait_for


class SoundSwitch(Journey):
    def test_sound_off_is_saved_on_leaving(self):
        program = self.launch()
        main = program.main_window()
        self.assertEqual(self.folder.settings().get("soundon"), "1")

        x, y = self.folder.skin().button_centre("CommonOptions", "SoundOn")
        left, top, _, _ = main.geometry()
        self.display.park_pointer()
        sound_on = self.display.pixel(left + x, top + y)
        main.click(x, y)
        self.display.park_pointer()
        # The "SoundOff" button takes the place of "SoundOn": the picture there changes.
        wait_for("the sound-off button to show",
                 lambda: self.display.pixel(left + x, top + y) != sound_on)
        self.screenshot("sound-off")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())
        self.assertEqual(self.folder.settings().get("soundon"), "0")


if __name__ == "__main__":
    harness.main()
