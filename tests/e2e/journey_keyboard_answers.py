#!/usr/bin/env python3
"""Questions answered from the keyboard: a delete question opens on No, so Enter keeps the
player; Tab moves to Yes and Enter removes them. The close question opens on Yes: Escape answers
No and Enter ends the program."""

import harness
from harness import Journey
import screen_steps as steps


class KeyboardAnswers(Journey):
    def test_enter_tab_and_escape_answer_the_questions(self):
        steps.seed_player(self.folder, "Ada")
        steps.seed_player(self.folder, "Ben")
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)

        players.click_delete(1)
        box = program.dialog(*harness.QUESTION_SIZE)
        self.screenshot("delete-question")
        box.key("Return")
        steps.wait_closed(box)
        self.assertEqual(players.names(), ["Ada", "Ben"], "Enter on the delete question is No")

        players.click_delete(1)
        box = program.dialog(*harness.QUESTION_SIZE)
        box.key("Tab", "Return")
        steps.wait_closed(box)
        players.wait_names(["Ada"], "Ben to leave the list after Tab and Enter")

        main.request_close()
        box = program.dialog(*harness.QUESTION_SIZE)
        box.key("Escape")
        steps.wait_closed(box)
        self.assertTrue(program.running(), "Escape on the close question is No")

        main.request_close()
        box = program.dialog(*harness.QUESTION_SIZE)
        box.key("Return")
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
