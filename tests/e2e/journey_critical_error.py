#!/usr/bin/env python3
"""A screen smaller than every skin: one "Critical Error" box, then the program ends without
ever showing its main window."""

import harness
from harness import Journey, wait_for


class CriticalError(Journey):
    # Below the default skin's minimum screen size ([Graphics] MinX, MinY of Skin.ini).
    screen = (800, 600)

    def test_too_small_a_screen_ends_with_a_critical_error(self):
        graphics = harness.read_ini(self.folder.file("skins", "Meadow", "Skin.ini"))["graphics"]
        self.assertLess(self.screen[0], int(graphics["minx"]))
        self.assertLess(self.screen[1], int(graphics["miny"]))

        program = self.launch()
        seen = set()  # (title, width, height) of every window the program showed

        def note_windows():
            for window in program.windows():
                size = window.size()
                if size:
                    seen.add((window.name(), *size))

        def box():
            if not program.running():
                raise AssertionError(f"ended without a box:\n{program.log()}")
            note_windows()
            return program.windows("^Critical Error")
        window = wait_for("the Critical Error box", box, timeout=harness.MAIN_WINDOW_TIMEOUT)[0]
        self.screenshot("critical-error")

        window.key("Return")

        def ended():
            note_windows()
            return not program.running()
        wait_for("the program to end", ended)
        main_windows = [w for w in seen if w[0] == harness.TITLE and w[1] >= 620 and w[2] >= 460]
        self.assertEqual(main_windows, [], "no main window was shown")

if __name__ == "__main__":
    harness.main()
