#!/usr/bin/env python3
"""The program killed (SIGKILL) again and again around the moment a result is stored: while the
score dialog shows, just after its OK is clicked, once the dialog has gone, and while the next
copy starts. After every kill the database passes its integrity check and holds every result
whose score dialog was seen closed before the kill.

A round plays the scripted practice game of a player stored beforehand to its score dialog.
Every round plays for more points than the one before, so that each result is a better one of
the same game, level and day: the program stores the first with an insert and every later one
as an update of that row (a practice result is kept only when it beats the day's best). A
result is therefore there when the row holds its points or a later round's.

The moments come from a seeded generator; the seed is printed and may be given again:
    TRELLIS_KILL_ROUNDS   rounds to run (8 unless set; 50 for the long run)
    TRELLIS_KILL_SEED     the generator's seed (a fresh one unless set)
"""

import os
import random
import signal
import sys
import time

import harness
from harness import Journey
import game_steps as games
import screen_steps as steps
import store_steps

ROUNDS = int(os.environ.get("TRELLIS_KILL_ROUNDS", "8"))
SEED = int(os.environ.get("TRELLIS_KILL_SEED", str(random.SystemRandom().randrange(1 << 32))))

FIRST_POINTS = 100
# Without a time limit there is no time bonus: a level-1 result's points are its score.
TIME_LIMIT = 0

# Where the kill falls, and the longest random delay before it (seconds). "closed" waits for
# the dialog to have gone first: only then must the result be there.
MOMENTS = {
    "dialog": 4.0,   # from the moment the score dialog shows (OK comes after three seconds)
    "ok": 0.25,      # from the click on OK, without waiting for anything
    "closed": 0.5,   # from the moment the dialog is seen gone
}
START_KILL_CHANCE = 0.3
START_KILL_DELAY = 7.0  # the splash alone stays five seconds


class KillLoop(Journey):
    def setUp(self):
        super().setUp()
        games.write_scripted_game(self.folder, "Quick", "Quick", "Workout", 30, FIRST_POINTS,
                                  timelimit=TIME_LIMIT, title="Quick Game")
        self.player = steps.seed_player(self.folder, "Robin")

    def kill(self, program):
        program.process.send_signal(signal.SIGKILL)
        program.process.wait()
        self.assertEqual(program.process.returncode, -signal.SIGKILL,
                         f"{program.label} was still running when killed:\n{program.log()}")

    def check_after_kill(self, label, confirmed, played):
        check, tables = store_steps.database_snapshot(self.folder)
        self.assertEqual(check, ["ok"], f"{label}: integrity check")
        rows = [(row["GamePlayedScore"], row["GamePlayedPoints"], row["GamePlayedMode"],
                 row["GamePlayedLevel"]) for row in map(dict, tables["GamePlayed"])]
        for score, points, mode, level in rows:
            self.assertIn(score, played, f"{label}: a stored result was played")
            self.assertEqual((points, mode, level), (score, games.PRACTICE_MODE, 1), label)
        best = max((row[0] for row in rows), default=None)
        if confirmed is not None:
            self.assertIsNotNone(best, f"{label}: the result of {confirmed} points is lost")
            self.assertGreaterEqual(best, confirmed,
                                    f"{label}: the result of {confirmed} points is lost")
        return best

    def play_to_score_dialog(self, program):
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        screen.choose("Workout", 1, "Quick Game")
        screen.play("Quick Game")
        screen.end_by_key()
        return screen, screen.score_dialog()

    def test_killed_at_any_moment_around_a_store_loses_no_closed_result(self):
        print(f"\nkill loop: {ROUNDS} rounds, seed {SEED} (TRELLIS_KILL_SEED={SEED} repeats "
              f"them)", file=sys.stderr, flush=True)
        rng = random.Random(SEED)
        confirmed = None  # the points of the last result whose dialog was seen closed
        played = set()
        tally = {moment: 0 for moment in MOMENTS}
        tally["start"] = 0
        began = time.monotonic()

        for number in range(1, ROUNDS + 1):
            round_began = time.monotonic()
            if number > 1 and rng.random() < START_KILL_CHANCE:
                delay = rng.uniform(0.0, START_KILL_DELAY)
                program = self.launch(f"round{number}-start")
                time.sleep(delay)  # the moment of the kill, not a wait for anything
                self.kill(program)
                self.check_after_kill(f"round {number}, killed {delay:.2f} s into a start",
                                      confirmed, played)
                tally["start"] += 1

            points = FIRST_POINTS + number
            store_steps.set_scripted_points(self.folder, "Quick", points)
            program = self.launch(f"round{number}")
            screen, dialog = self.play_to_score_dialog(program)
            played.add(points)

            moment = rng.choice(sorted(MOMENTS))
            delay = rng.uniform(0.0, MOMENTS[moment])
            if moment == "dialog":
                time.sleep(delay)  # the moment of the kill
            else:
                screen.wait_score_ok(dialog)
                steps.click_here(dialog, *games.SCORE_OK)
                if moment == "closed":
                    steps.wait_closed(dialog, "the score dialog to close")
                    confirmed = points
                time.sleep(delay)  # the moment of the kill
            self.kill(program)
            label = f"round {number}, killed {delay:.2f} s after {moment}"
            best = self.check_after_kill(label, confirmed, played)
            tally[moment] += 1
            print(f"{label}: best stored {best}, {time.monotonic() - round_began:.1f} s",
                  file=sys.stderr, flush=True)

        print(f"kill loop: {ROUNDS} rounds in {time.monotonic() - began:.0f} s; kills: "
              + ", ".join(f"{k} {v}" for k, v in sorted(tally.items())), file=sys.stderr,
              flush=True)

        # A last start on what the kills left: the program comes up and shows its main window.
        program = self.launch("last")
        program.main_window()
        self.kill(program)
        self.check_after_kill("after the last start", confirmed, played)


if __name__ == "__main__":
    harness.main()
