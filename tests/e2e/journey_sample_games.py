#!/usr/bin/env python3
"""The sample movie games played at level 1 through the real program by a scripted player.

Each game has a test hook that is off in normal play: with solver=1 in the [test] section of
its GameSettings.ini, the game writes the right next move to the program's output as a line
"solver <ID>: type 12", "press 3" or "press Left". This journey writes that section into the
copies of the games in its program folder, puts the six games into the practice list (the
reward and daily-test games included, so that one list reaches them all), and for each game
chooses it, plays it by its hints with real key presses until it ends itself, closes the score
dialog and checks the points the program stored lie in the game's intended range. One
screenshot per game is kept."""

import os
import re
import time

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

# Folder, component, the range of the game's own points for a player who makes no mistake at
# level 1, and a key press for each hint word.
GAMES = [
    ("quicksums", "QuickSums", (90, 100)),
    ("wordhunt", "WordHunt", (90, 100)),
    ("colourclash", "ColourClash", (90, 100)),
    ("symboldash", "SymbolDash", (75, 85)),
    ("bubblepop", "BubblePop", (75, 85)),
    ("pathfinder", "PathFinder", (85, 95)),
]
# At level 1 a faultless quick play earns the award threshold of level 1 with its time bonus.
AWARD_LEVEL_1 = 100
PLAY_TIMEOUT = 60.0


def rewrite_settings(path, replace, solver):
    """Sets keys of [config] in a GameSettings.ini; with solver, adds the [test] section that
    turns the game's hints on."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = []
    for line in lines:
        key = line.split("=", 1)[0].strip().lower()
        out.append(f"{key}={replace[key]}" if key in replace else line)
    if solver:
        out += ["", "[test]", "solver=1"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\r\n".join(out) + "\r\n")


def keys_for(hint):
    """The xdotool keys that carry out a hint."""
    verb, _, what = hint.strip().partition(" ")
    if verb == "type":
        return list(what) + ["Return"]
    if verb == "press":
        return [what]
    raise AssertionError(f"a hint the player does not know: {hint!r}")


class SampleGames(Journey):
    def setUp(self):
        super().setUp()
        ours = {folder for folder, _, _ in GAMES}
        for entry in os.listdir(self.folder.path):
            settings = self.folder.file(entry, "GameSettings.ini")
            if not os.path.isfile(settings):
                continue
            if entry in ours:
                rewrite_settings(settings, {"category": "Workout"}, solver=True)
            elif harness.read_ini(settings).get("config", {}).get("category") == "Workout":
                # Other workout games would take places in the list.
                rewrite_settings(settings, {"category": "Core"}, solver=False)

    def hints(self, program, game):
        return re.findall(rf"solver {game}: (.+)", program.log())

    def score_dialog_open(self, program):
        return any(w.geometry()[2:] == games.SCORE_SIZE for w in program.windows())

    def play_by_hints(self, program, main, screen, game, folder):
        """Follows the game's hints until the score dialog opens; one screenshot on the way."""
        acted = 0
        shot = False
        deadline = time.monotonic() + PLAY_TIMEOUT
        while time.monotonic() < deadline:
            hints = self.hints(program, game)
            if len(hints) > acted:
                if acted == 2 and not shot:
                    self.display.park_pointer()
                    try:
                        steps.settled(main, screen.movie, "the game to settle")
                    except AssertionError:
                        pass  # a game with moving parts never holds still
                    self.screenshot(f"{folder}-level1")
                    shot = True
                acted = len(hints)
                main.key(*keys_for(hints[-1]))
                continue
            if self.score_dialog_open(program):
                return acted
            time.sleep(harness.POLL_INTERVAL)
        raise AssertionError(f"{game} did not end within {PLAY_TIMEOUT:.0f} s after "
                             f"{acted} moves:\n{program.log()[-2000:]}")

    def test_each_game_is_played_at_level_1_and_scored_in_range(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        players.add("Sam")
        (player,) = [key for (key,) in self.folder.rows("SELECT PlayerKey FROM Player")]
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")
        keys = games.game_keys(self.folder)

        for number, (folder, game, (low, high)) in enumerate(GAMES, start=1):
            screen.choose("Workout", number, game)
            screen.click_panel(0)
            wait_for(f"{game} to start", lambda: self.hints(program, game),
                     detail=lambda: program.log()[-2000:])
            moves = self.play_by_hints(program, main, screen, game, folder)
            dialog = screen.score_dialog()
            screen.wait_score_ok(dialog)
            screen.close_score(dialog)

            rows = games.wait_results(self.folder, player, number, f"the result of {game}")
            row = rows[-1]
            self.assertEqual((row["Game"], row["Level"]), (keys[game + ".swf"], 1))
            print(f"{game}: {moves} moves, points {row['Score']}, with time bonus "
                  f"{row['Points']} in {row['Time']} s")
            self.assertTrue(low <= row["Score"] <= high,
                            f"{game} scored {row['Score']}, not within {low}..{high}")
            self.assertGreaterEqual(row["Points"], AWARD_LEVEL_1, row)

            # Back from the game's ready screen to the practice list.
            self.display.park_pointer()
            steps.settled(main, screen.area, "the ready screen to settle")
            ready = steps.grab_client(main, *screen.game_button("Workout", number))
            main.click(*screen.skin.button_centre("CommonOptions", "back"))
            self.display.park_pointer()
            steps.wait_for_change(main, screen.game_button("Workout", number), ready,
                                  "the practice list")
            steps.settled(main, screen.area, "the practice list to settle")

        main.request_close()
        self.answer_question(program, main, yes=True)
        self.assertEqual(program.wait_exit(), 0, program.log())


if __name__ == "__main__":
    harness.main()
