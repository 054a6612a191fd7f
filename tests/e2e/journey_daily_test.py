#!/usr/bin/env python3
"""Today's daily test played through: both Core games, the first at its stored level 2 with two
awards saved up, so that its award raises it to level 3; after the second game the workout is
complete, its message names the reward game it unlocks, the progress screen charts the test,
and the reward list lets the reward game be chosen."""

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

POINTS = {"Sums": 80, "Words": 60}
DAILY_MODE = 1
# Categories and games as the program stores them once it has seen the folders; stored before
# the first start so that the progress record of "Sums" can be stored with them.
# (folder and component, category, order, title)
GAMES = [("Sums", "Core", 10, "Quick Sums"), ("Words", "Core", 20, "Word Hunt"),
         ("Bubbles", "Fun", 50, "Bubble Pop")]


class DailyTest(Journey):
    def setUp(self):
        super().setUp()
        for name, category, order, title in GAMES:
            games.write_scripted_game(self.folder, name, name, category, order,
                                      POINTS.get(name, 10), title=title,
                                      reward="1,2,3" if category == "Fun" else None,
                                      levels=3 if category == "Fun" else 5)
        self.player = steps.seed_player(self.folder, "Robin")
        categories = dict(zip(("Core", "Fun"), steps.seed(self.folder, [
            ("INSERT INTO Category (CategoryName) VALUES (?)", (name,))
            for name in ("Core", "Fun")])))
        self.keys = dict(zip([g[0] for g in GAMES], steps.seed(self.folder, [
            ("INSERT INTO Game (GameName, GameComponent, GameTimeLimit, GameCategory, "
             "GameOrder) VALUES (?, ?, 60, ?, ?)", (name, name + ".swf", categories[category],
                                                    order))
            for name, category, order, _ in GAMES])))
        # Level 2 of Sums with two unspent awards: the next award raises the level.
        steps.seed(self.folder, [(
            "INSERT INTO PlayerGame (PlayerGamePlayer, PlayerGameGame, PlayerGameLevel, "
            "PlayerGameAwards, PlayerGameMaxLevel, PlayerGameUnspentAwards) "
            "VALUES (?, ?, 2, 2, 0, 2)", (self.player, self.keys["Sums"]))])

    def progress(self, game):
        rows = self.folder.rows(
            "SELECT PlayerGameLevel, PlayerGameAwards, PlayerGameUnspentAwards, "
            "PlayerGameMaxLevel FROM PlayerGame WHERE PlayerGamePlayer = ? AND "
            "PlayerGameGame = ?", (self.player, self.keys[game]))
        return rows[0] if rows else None

    def workouts(self):
        return self.folder.rows("SELECT WorkoutKey, WorkoutStatus, WorkoutMode, WorkoutPoints "
                                "FROM Workout WHERE WorkoutPlayer = ?", (self.player,))

    def play_daily(self, screen, number, name, title):
        """Chooses a Core game of the daily list, plays it to its end by key and closes the
        score dialog; returns the dialog's picture once complete."""
        screen.choose("Core", number, title)
        screen.play(title)
        if number == 1:
            self.display.park_pointer()
            steps.settled(screen.main, screen.summary, "the summary bar to settle")
            self.screenshot("02-daily-game-running")
        screen.end_by_key()
        dialog = screen.score_dialog()
        no_star = steps.grab_client(dialog, *games.SCORE_STAR)
        screen.wait_score_ok(dialog)
        self.assertNotEqual(steps.grab_client(dialog, *games.SCORE_STAR), no_star,
                            f"{title} earned an award: the star shows")
        self.screenshot(f"0{2 + number}-score-{name}")
        screen.close_score(dialog)

    def test_daily_test_raises_a_level_completes_and_unlocks_the_reward_game(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        skin = screen.skin

        screen.choose_player(players)
        screen.open_list("Daily", "Core", "the daily-test list")

        # Start today's test with the button under the game buttons.
        tab_width, tab_height = steps.picture_size(
            self.folder.file("skins", "Meadow", "PlayerTabnormal.tif"))
        _, exit_top, _, exit_height = skin.button("CommonOptions", "exit")
        main.click(100 + tab_width // 2, exit_top + exit_height + 5 - tab_height // 2)
        (workout, status, mode, _), = wait_for("today's daily test", self.workouts)
        self.assertEqual((status, mode), (0, DAILY_MODE))
        self.screenshot("01-daily-list")

        # Sums at level 2: points, time bonus and level bonus pass 150, an award, the third.
        self.play_daily(screen, 1, "Sums", "Quick Sums")
        (sums,) = games.wait_results(self.folder, self.player, 1, "the result of Sums")
        self.assertEqual((sums["Game"], sums["Score"], sums["Mode"], sums["Level"],
                          sums["Award"], sums["Workout"]),
                         (self.keys["Sums"], POINTS["Sums"], DAILY_MODE, 2, 1, workout))
        bonus = games.round_half_even(sums["Time"] / 60 * POINTS["Sums"])
        self.assertEqual(sums["Points"], POINTS["Sums"] + bonus + 50)
        wait_for("Sums to rise to level 3", lambda: self.progress("Sums") == (3, 3, 0, 0),
                 detail=lambda: f"PlayerGame holds {self.progress('Sums')}")
        self.assertEqual(self.workouts()[0][1], 0, "the test is still open")

        # Back on the daily list: Words completes the test.
        wait_for("the daily list", lambda: not screen.shows_movie())
        self.display.park_pointer()
        steps.settled(main, screen.area, "the daily list to settle")
        self.play_daily(screen, 2, "Words", "Word Hunt")
        message = program.dialog(*steps.DIALOG_SIZE)
        sx, sy, sw, sh = message.geometry()
        self.assertLessEqual(abs(sx + sw // 2 - self.display.width // 2), harness.CENTRE_SLACK,
                             "the message is centred on the screen")
        self.screenshot("05-workout-complete")
        _, words = games.results(self.folder, self.player)
        self.assertEqual((words["Game"], words["Level"], words["Award"], words["Workout"]),
                         (self.keys["Words"], 1, 1, workout))
        self.assertEqual(self.workouts(),
                         [(workout, 1, DAILY_MODE, sums["Points"] + words["Points"])])
        self.assertEqual(self.progress("Words")[:3], (1, 1, 1))
        # The first completed test unlocks the reward game's first level.
        self.assertEqual(self.progress("Bubbles")[3], 1)
        message.click(*steps.CANCEL_BUTTON)  # OK, the only button
        steps.wait_closed(message, "the workout-complete message to close")

        # The progress screen charts today's test.
        wait_for("the game to go", lambda: not screen.shows_movie())
        self.display.park_pointer()
        chart = steps.settled(main, screen.area, "the chart to settle")
        self.screenshot("06-progress-chart")

        # The reward list: Bubble Pop can be chosen.
        main.click(*skin.button_centre("CommonOptions", "MainMenu"))
        self.display.park_pointer()
        steps.wait_for_change(main, screen.area, chart, "the main menu")
        steps.settled(main, screen.area, "the main menu to settle")
        screen.open_list("RewardGames", "Fun", "the reward list")
        self.screenshot("07-reward-list")
        screen.choose("Fun", 1, "Bubble Pop")
        self.screenshot("08-reward-ready")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
