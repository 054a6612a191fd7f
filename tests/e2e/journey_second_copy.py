#!/usr/bin/env python3
"""A second start while the first copy runs: the first comes back from the task bar to the
front, and the second ends without showing anything."""

import harness
from harness import Journey, wait_for


class SecondCopy(Journey):
    def test_second_copy_brings_the_first_to_the_front_and_ends(self):
        first = self.launch("first")
        main = first.main_window()
        main.minimise()
        wait_for("the first copy to be minimised", lambda: not main.is_viewable())
        self.screenshot("first-minimised")

        second = self.launch("second")
        seen = set()

        def second_ended():
            # Any window the second copy shows (a splash, say) is noted on the way.
            seen.update(second.windows())
            return not second.running()
        wait_for("the second copy to end", second_ended, timeout=harness.STEP_TIMEOUT + 10)
        self.assertEqual(second.process.returncode, 0, second.log())
        self.assertEqual(seen, set(), "the second copy showed no window")

        wait_for("the first copy to come back", lambda: main.is_viewable()
                 and not main.is_minimised())
        self.assertTrue(first.running())
        self.assertEqual(first.windows(f"^{harness.TITLE}$").count(main), 1)
        self.screenshot("first-restored")


if __name__ == "__main__":
    harness.main()
