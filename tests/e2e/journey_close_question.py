#!/usr/bin/env python3
"""Closing the main window asks first: No keeps everything as it was, Yes ends the program."""

import harness
from harness import Journey, wait_for


class CloseQuestion(Journey):
    def test_no_keeps_the_program_and_yes_ends_it(self):
        program = self.launch()
        main = program.main_window()

        main.request_close()
        self.answer_question(program, main, yes=False)
        self.assertTrue(program.running())
        self.assertTrue(main.is_viewable())
        self.screenshot("after-no")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())
        self.assertIn("skin", self.folder.settings(), "the settings are saved on leaving")


if __name__ == "__main__":
    harness.main()
