#!/usr/bin/env python3
"""Memory of the program and its game runner while movie games are played.

Starts the staged program under Xvfb (the end-to-end harness of tests/e2e), plays three sample
movie games at level 1 by their hints, and samples both processes five times a second: their
resident size (RSS, which counts the libraries they share twice) and their proportional share
(PSS, which splits shared pages between them). Prints the peak of each, host and runner
together, beside the host's own peak. Target: host + runner at most 160 MiB.

    python3 bench/mainwindow/game_memory.py --stage build/stage --screens /tmp/game-memory
"""

import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                                os.pardir, "tests", "e2e"))

import harness  # noqa: E402
from harness import wait_for  # noqa: E402
import game_steps as games  # noqa: E402
import journey_sample_games as samples  # noqa: E402
import screen_steps as steps  # noqa: E402

PLAYED = ["QuickSums", "BubblePop", "PathFinder"]
SAMPLE_INTERVAL = 0.2


def rss(pid):
    return harness.read_kib(f"/proc/{pid}/status", "VmRSS")


def pss(pid):
    return harness.read_kib(f"/proc/{pid}/smaps_rollup", "Pss")


class Sampler(threading.Thread):
    def __init__(self, host):
        super().__init__(daemon=True)
        self.host = host
        self.peak = {"host_rss": 0, "host_pss": 0, "both_rss": 0, "both_pss": 0,
                     "runner_rss": 0, "runner_pss": 0}
        self.samples_with_runner = 0
        self.stopping = threading.Event()

    def run(self):
        while not self.stopping.wait(SAMPLE_INTERVAL):
            host_rss, host_pss = rss(self.host), pss(self.host)
            runners = harness.children(self.host)
            runner_rss = sum(rss(r) for r in runners)
            runner_pss = sum(pss(r) for r in runners)
            if runners:
                self.samples_with_runner += 1
            for key, value in (("host_rss", host_rss), ("host_pss", host_pss),
                               ("runner_rss", runner_rss), ("runner_pss", runner_pss),
                               ("both_rss", host_rss + runner_rss),
                               ("both_pss", host_pss + runner_pss)):
                self.peak[key] = max(self.peak[key], value)


class GameMemory(samples.SampleGames):
    # Only the measurement below runs, not the journey it borrows its steps from.
    test_each_game_is_played_at_level_1_and_scored_in_range = None

    def test_memory_while_movie_games_play(self):
        program = self.launch()
        main = program.main_window()
        players = steps.PlayerList(self, program, main)
        screen = games.GameScreen(self, program, main)
        players.add("Sam")
        screen.choose_player(players)
        screen.open_list("Practice", "Workout", "the practice list")

        sampler = Sampler(program.pid)
        sampler.start()
        numbers = {game: n for n, (_, game, _) in enumerate(samples.GAMES, start=1)}
        for game in PLAYED:
            screen.choose("Workout", numbers[game], game)
            hints_before = len(self.hints(program, game))
            screen.click_panel(0)
            wait_for(f"{game} to start", lambda: len(self.hints(program, game)) > hints_before,
                     detail=lambda: program.log()[-2000:])
            self.play_by_hints(program, main, screen, game, f"memory-{game}", hints_before)
            dialog = screen.score_dialog()
            screen.wait_score_ok(dialog)
            screen.close_score(dialog)
            self.display.park_pointer()
            steps.settled(main, screen.area, "the ready screen to settle")
            # Back from the game's ready screen to the practice list.
            ready = steps.grab_client(main, *screen.game_button("Workout", numbers[game]))
            main.click(*screen.skin.button_centre("CommonOptions", "back"))
            self.display.park_pointer()
            steps.wait_for_change(main, screen.game_button("Workout", numbers[game]), ready,
                                  "the practice list")
            steps.settled(main, screen.area, "the practice list to settle")
        sampler.stopping.set()
        sampler.join()

        self.assertGreater(sampler.samples_with_runner, 0, "no game runner was seen")
        peak = {key: value / 1024 for key, value in sampler.peak.items()}
        print(f"\nwhile {', '.join(PLAYED)} played ({sampler.samples_with_runner} samples with "
              f"a runner):")
        print(f"  host + runner  RSS {peak['both_rss']:.1f} MiB   PSS {peak['both_pss']:.1f} MiB")
        print(f"  host           RSS {peak['host_rss']:.1f} MiB   PSS {peak['host_pss']:.1f} MiB")
        print(f"  runner         RSS {peak['runner_rss']:.1f} MiB   "
              f"PSS {peak['runner_pss']:.1f} MiB")


if __name__ == "__main__":
    harness.main()
