#!/usr/bin/env python3
"""Minimising the window pauses a running game: restored, the window shows the pause screen
(the game hidden, the panel offering Continue) until the player continues; the game then runs
on, ends by its key and its result is stored."""

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

POINTS = 45


class PauseMinimise(Journey):
    def setUp(self):
        super().setUp()
        games.write_scripted_game(self.folder, "Shapes", "Shapes", "Workout", 30, POINTS,
                                  title="Shape Match")
        self.player = steps.seed_player(self.folder, "Robin")

    def test_minimised_game_pauses_and_continues(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)

        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        screen.choose("Workout", 1, "Shape Match")
        screen.play("Shape Match")
        playing_panel = screen.settled_panel()

        main.minimise()
        wait_for("the window to be minimised", main.is_minimised)
        self.display.xdotool("windowactivate", "--sync", str(main.id))
        wait_for("the window to come back", lambda: main.is_viewable()
                 and not main.is_minimised())

        # The pause screen: the game is hidden and the panel's first button is Continue.
        wait_for("the game to be hidden", lambda: not screen.shows_movie())
        paused_panel = screen.settled_panel()
        self.assertNotEqual(paused_panel, playing_panel, "the panel offers Continue")
        self.display.park_pointer()
        steps.settled(main, screen.area, "the pause screen to settle")
        self.screenshot("01-pause-screen")
        self.assertTrue(program.running())
        self.assertEqual(games.results(self.folder, self.player), [])

        # Continue: the game shows again with the playing panel, and ends by its key.
        screen.click_panel(0)
        wait_for("the game to show again", screen.shows_movie)
        wait_for("the playing panel", lambda: screen.settled_panel() == playing_panel)
        self.screenshot("02-continued")
        screen.end_by_key()
        dialog = screen.score_dialog()
        screen.wait_score_ok(dialog)
        screen.close_score(dialog)

        (row,) = games.wait_results(self.folder, self.player, 1, "the result")
        self.assertEqual((row["Score"], row["Mode"], row["Level"]),
                         (POINTS, games.PRACTICE_MODE, 1))
        wait_for("the ready screen", lambda: not screen.shows_movie())

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
