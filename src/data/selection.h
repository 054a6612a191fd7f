#pragma once

#include "data/game.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/workout.h"

#include <QObject>

// The choices the person has made so far: the player whose name is shown, the game chosen,
// loaded or played, the daily test in use and the progress record last updated after a daily
// game. Each is a record or none. The program holds one; screens receive it by reference and
// may follow its changes.
class Selection : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const colPlayer::Ptr& CurrentPlayer() const { return m_player; }
    const colGame::Ptr& CurrentGame() const { return m_game; }
    const colWorkout::Ptr& CurrentWorkout() const { return m_workout; }
    const colPlayerGame::Ptr& CurrentPlayerGame() const { return m_playerGame; }

    // Each setter signals only when the record is another one.
    void setCurrentPlayer(colPlayer::Ptr player);
    void setCurrentGame(colGame::Ptr game);
    void setCurrentWorkout(colWorkout::Ptr workout);
    void setCurrentPlayerGame(colPlayerGame::Ptr progress);
    // Everything none again (the records are about to go).
    void clear();

signals:
    void currentPlayerChanged();
    void currentGameChanged();
    void currentWorkoutChanged();
    void currentPlayerGameChanged();

private:
    colPlayer::Ptr m_player;
    colGame::Ptr m_game;
    colWorkout::Ptr m_workout;
    colPlayerGame::Ptr m_playerGame;
};
