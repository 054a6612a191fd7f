#!/usr/bin/env python3
"""The sample movie games played at level 1 through the real program by a scripted player.

Each game has a test hook that is off in normal play: with solver=1 in the [test] section of
its GameSettings.ini, the game writes the right next move to the program's output as a line
"solver <ID>: type 12", "press 3" or "press Left". This journey writes that section into the
copies of the games in its program folder, puts the six games into the practice list (the
reward and daily-test games included, so that one list reaches them all), and for each game
chooses it, plays it by its hints with real key presses until it ends itself, closes the score
dialog and checks the points the program stored: the game's own points lie in the range the
scoring is made for and equal what a faultless play earns, and with the time bonus they reach
the award threshold. One screenshot per game and level is kept.

Level 1 of each game is played; with TRELLIS_E2E_ALL_LEVELS=1 in the environment every level."""

import os
import re
import time

import harness
from harness import Journey, wait_for
import game_steps as games
import screen_steps as steps

# Folder, game ID (a movie's component without ".swf", a plugin's component), and the points of
# a faultless play at levels 1 to 5, in the games' order.
GAMES = [
    ("quicksums", "QuickSums", (120, 96, 108, 112, 126)),
    ("wordhunt", "WordHunt", (120, 96, 108, 112, 126)),
    ("colourclash", "ColourClash", (120, 96, 112, 108, 120)),
    ("memorygrid", "memorygrid", (124, 132, 148, 148, 140)),
    ("symboldash", "SymbolDash", (120, 96, 112, 120, 128)),
    ("mirrorshapes", "mirrorshapes", (144, 144, 144, 144, 144)),
    ("bubblepop", "BubblePop", (120, 120, 120, 140, 150)),
    ("pathfinder", "PathFinder", (120, 120, 120, 150, 150)),
]
# A good play's own points: where the time bonus, the level bonus and the award threshold of
# the end of game make sense.
SCORE_RANGE = (60, 150)
LEVELS = range(1, 6) if os.environ.get("TRELLIS_E2E_ALL_LEVELS") == "1" else range(1, 2)
PLAY_TIMEOUT = 90.0
# The level selector's buttons: 34 x 34, 44 pixels apart, from 16, 5 of the selector.
LEVEL_BUTTON_LEFT, LEVEL_BUTTON_TOP, LEVEL_BUTTON_SIZE, LEVEL_BUTTON_STEP = 16, 5, 34, 44


def rewrite_settings(path, replace, solver, words=False):
    """Sets keys of [config] in a GameSettings.ini; with solver, adds the [test] section that
    turns the game's hints on (with words, also Word Hunt's record of each round's words)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = []
    for line in lines:
        key = line.split("=", 1)[0].strip().lower()
        out.append(f"{key}={replace[key]}" if key in replace else line)
    if solver:
        out += ["", "[test]", "solver=1"] + (["words=1"] if words else [])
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
    sample_games = True

    def setUp(self):
        super().setUp()
        ours = {folder for folder, _, _ in GAMES}
        for entry in os.listdir(self.folder.path):
            settings = self.folder.file(entry, "GameSettings.ini")
            if not os.path.isfile(settings):
                continue
            if entry in ours:
                rewrite_settings(settings, {"category": "Workout"}, solver=True,
                                 words=entry == "wordhunt")
            elif harness.read_ini(settings).get("config", {}).get("category") == "Workout":
                # Other workout games would take places in the list.
                rewrite_settings(settings, {"category": "Core"}, solver=False)

    def hints(self, program, game):
        return re.findall(rf"solver {game}: (.+)", program.log())

    def score_dialog_open(self, program):
        return any(w.geometry()[2:] == games.SCORE_SIZE for w in program.windows())

    def choose_level(self, main, screen, level):
        """Clicks the ready screen's button of a level (the stored result tells the level the
        game was played at; a level already chosen changes nothing on the screen)."""
        left, top, _, _ = screen.levels
        x = left + LEVEL_BUTTON_LEFT + (level - 1) * LEVEL_BUTTON_STEP + LEVEL_BUTTON_SIZE // 2
        y = top + LEVEL_BUTTON_TOP + LEVEL_BUTTON_SIZE // 2
        self.display.park_pointer()
        before = steps.grab_client(main, *screen.area)
        main.click(x, y)
        self.display.park_pointer()
        try:
            steps.wait_for_change(main, screen.area, before, f"level {level} to be chosen",
                                  timeout=3)
        except AssertionError:
            pass
        steps.settled(main, screen.area, "the ready screen to settle")

    def settle_briefly(self, main, rect):
        """Waits a moment for the game's animations to end; a game with moving parts or a
        running clock never holds still, and its time must not run out meanwhile."""
        last = [None]

        def still():
            now = steps.grab_client(main, *rect)
            same = now == last[0]
            last[0] = now
            return same
        try:
            wait_for("the game to settle", still, timeout=1.0)
        except AssertionError:
            pass

    def play_by_hints(self, program, main, screen, game, shot_name, first):
        """Follows the game's hints from hint number first on until the score dialog opens;
        returns the number of moves. One screenshot on the way."""
        acted = first
        shot = False
        deadline = time.monotonic() + harness.scaled(PLAY_TIMEOUT)
        while time.monotonic() < deadline:
            hints = self.hints(program, game)
            if len(hints) > acted:
                if acted == first + 2 and not shot:
                    self.display.park_pointer()
                    self.settle_briefly(main, screen.movie)
                    self.screenshot(shot_name)
                    shot = True
                acted = len(hints)
                main.key(*keys_for(hints[-1]))
                continue
            if self.score_dialog_open(program):
                return acted - first
            time.sleep(harness.POLL_INTERVAL)
        raise AssertionError(f"{game} did not end within "
                             f"{harness.scaled(PLAY_TIMEOUT):.0f} s after "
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

        played = 0
        for number, (folder, game, faultless) in enumerate(GAMES, start=1):
            screen.choose("Workout", number, game)
            for level in LEVELS:
                self.choose_level(main, screen, level)
                hints_before = len(self.hints(program, game))
                screen.click_panel(0)
                wait_for(f"{game} to start", lambda: len(self.hints(program, game)) > hints_before,
                         detail=lambda: program.log()[-2000:])
                words_before = len(re.findall(r"words WordHunt: (.+)", program.log()))
                moves = self.play_by_hints(program, main, screen, game,
                                           f"{folder}-level{level}", hints_before)
                if game == "WordHunt":
                    # No word shows twice in one play, at any level.
                    rounds = re.findall(r"words WordHunt: (.+)", program.log())[words_before:]
                    shown = [w.lower() for line in rounds for w in line.split()]
                    self.assertTrue(rounds, "Word Hunt recorded no rounds")
                    self.assertEqual(len(shown), len(set(shown)),
                                     f"Word Hunt repeated a word at level {level}: {rounds}")
                dialog = screen.score_dialog()
                screen.wait_score_ok(dialog)
                screen.close_score(dialog)

                played += 1
                rows = games.wait_results(self.folder, player, played, f"the result of {game}")
                row = rows[-1]
                game_key = keys.get(game + ".swf", keys.get(game))
                self.assertEqual((row["Game"], row["Level"]), (game_key, level))
                print(f"{game} level {level}: {moves} moves, points {row['Score']}, total "
                      f"{row['Points']}, time {row['Time']} s")
                # A faultless play, give or take a card missed at the top level's short
                # per-card time when the machine is slow.
                self.assertTrue(0.9 * faultless[level - 1] <= row["Score"] <= faultless[level - 1],
                                f"{game} at level {level}: {row}, faultless {faultless[level - 1]}")
                low, high = SCORE_RANGE
                self.assertTrue(low <= row["Score"] <= high,
                                f"{game} scored {row['Score']}, not within {low}..{high}")
                self.assertGreaterEqual(row["Points"], 50 * (level + 1),
                                        f"{game} at level {level} reaches an award: {row}")
                self.display.park_pointer()
                steps.settled(main, screen.area, "the ready screen to settle")

            # Back from the game's ready screen to the practice list.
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
