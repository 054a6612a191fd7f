#pragma once

#include "data/game.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/workout.h"

// The choices the person has made so far: the player whose name is shown, the game chosen,
// loaded or played, the daily test in use and the progress record last updated after a daily
// game. Each is a record or none. The program holds one; screens receive it by reference.
struct Selection {
    colPlayer::Ptr CurrentPlayer;
    colGame::Ptr CurrentGame;
    colWorkout::Ptr CurrentWorkout;
    colPlayerGame::Ptr CurrentPlayerGame;
};
