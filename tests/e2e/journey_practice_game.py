#!/usr/bin/env python3
"""A practice game played to its end: a new player chooses the scripted game from the practice
list, plays it, ends it with its key, reads the score dialog line by line (the star shows for a
total above the level's threshold) and closes it; the ready screen of the same game then shows
the result among the best scores, and the result is stored as a practice play."""

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

POINTS = 80
TIME_LIMIT = 60


class PracticeGame(Journey):
    def setUp(self):
        super().setUp()
        games.write_scripted_game(self.folder, "Shapes", "Shapes", "Workout", 30, POINTS,
                                  timelimit=TIME_LIMIT, title="Shape Match")

    def test_practice_game_is_scored_shown_and_stored(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)

        players.add("Robin")
        (player,) = [key for (key,) in self.folder.rows("SELECT PlayerKey FROM Player")]
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")

        # The ready screen before any play: its best scores are empty.
        no_scores = screen.choose("Workout", 1, "Shape Match")
        self.screenshot("01-ready-before")

        screen.play("Shape Match")
        self.display.park_pointer()
        steps.settled(main, screen.summary, "the summary bar to settle")
        self.screenshot("02-game-running")

        screen.end_by_key()
        # The dialog opens with its heading and the points line; the total comes last, with
        # OK, a few seconds later.
        dialog = screen.score_dialog()
        self.display.park_pointer()
        steps.settled(dialog, (0, 0, *games.SCORE_SIZE), "the score dialog to show")
        no_total = steps.grab_client(dialog, *games.SCORE_TOTAL_LINE)
        no_star = steps.grab_client(dialog, *games.SCORE_STAR)
        screen.wait_score_ok(dialog)
        self.assertNotEqual(steps.grab_client(dialog, *games.SCORE_TOTAL_LINE), no_total,
                            "the total line shows with OK")
        # Points and a time bonus pass 100, the threshold of level 1: the star shows.
        self.assertNotEqual(steps.grab_client(dialog, *games.SCORE_STAR), no_star,
                            "the award star shows")
        self.screenshot("03-score-dialog")
        self.assertEqual(games.results(self.folder, player), [],
                         "the result is stored only after the dialog closes")
        screen.close_score(dialog)

        (row,) = games.wait_results(self.folder, player, 1, "the practice result")
        self.assertEqual(row["Game"], games.game_keys(self.folder)["Shapes.swf"])
        self.assertEqual((row["Score"], row["Mode"], row["Level"], row["Award"]),
                         (POINTS, games.PRACTICE_MODE, 1, 0))
        self.assertTrue(0 < row["Time"] <= TIME_LIMIT, row)
        bonus = games.round_half_even(row["Time"] / TIME_LIMIT * POINTS)
        self.assertEqual(row["Points"], POINTS + bonus, row)

        # Back on the ready screen of the same game, its best scores now list the play.
        wait_for("the game to go", lambda: not screen.shows_movie())
        self.display.park_pointer()
        self.assertNotEqual(steps.settled(main, screen.area), no_scores,
                            "the best scores list the play")
        self.screenshot("04-ready-after")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
