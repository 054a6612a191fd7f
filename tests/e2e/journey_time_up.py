#!/usr/bin/env python3
"""A practice game whose time runs out: the time-up question comes after the game's few
seconds, the player plays on (Yes), the game stays on screen with its clock at 0, and quitting
it then (Yes to the abandon question) scores it with the points the game gave when the time ran
out: its answer to "score", without a time bonus."""

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

POINTS = 80  # what the game ends with by its key, which this journey never presses
SCORE = 33  # the game's answer to "score"
TIME_LIMIT = 3


class TimeUp(Journey):
    def setUp(self):
        super().setUp()
        games.write_scripted_game(self.folder, "Shapes", "Shapes", "Workout", 30, POINTS,
                                  score=SCORE, timelimit=TIME_LIMIT, title="Shape Match")
        self.player = steps.seed_player(self.folder, "Robin")

    def test_time_up_play_on_then_quit_scores_the_points_of_the_time_up(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)

        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        screen.choose("Workout", 1, "Shape Match")
        screen.play("Shape Match")

        # The time runs out: the question asks whether to stop.
        program.dialog(*harness.QUESTION_SIZE, timeout=TIME_LIMIT + 10)
        self.screenshot("01-time-up-question")
        self.answer_question(program, main, yes=True)  # play on

        # The game goes on, its clock stopped at 0; nothing is stored yet.
        self.assertTrue(screen.shows_movie(), "the game stays on screen")
        self.display.park_pointer()
        time_up_bar = steps.settled(main, screen.summary, "the summary bar to settle")
        self.screenshot("02-playing-on")
        self.assertEqual(games.results(self.folder, self.player), [])

        # Quit Game, answered Yes: the game is scored with its "score" answer.
        screen.click_panel(1)
        program.dialog(*harness.QUESTION_SIZE)
        self.screenshot("03-abandon-question")
        self.answer_question(program, main, yes=True)
        dialog = screen.score_dialog()
        screen.wait_score_ok(dialog)
        self.screenshot("04-score-dialog")
        self.assertEqual(steps.grab_client(main, *screen.summary), time_up_bar,
                         "the clock stayed at 0 while the game went on")
        screen.close_score(dialog)

        (row,) = games.wait_results(self.folder, self.player, 1, "the scored result")
        self.assertEqual(row["Game"], games.game_keys(self.folder)["Shapes.swf"])
        self.assertEqual({k: row[k] for k in ("Score", "Points", "Time", "Mode", "Award")},
                         {"Score": SCORE, "Points": SCORE, "Time": 0,
                          "Mode": games.PRACTICE_MODE, "Award": 0})
        wait_for("the ready screen", lambda: not screen.shows_movie())

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
