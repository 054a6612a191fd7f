/*
 * Holds the current player, game, workout and progress record as shared pointers, and signals only
 * when a setter gets a different record.
 */
#include "data/selection.h"

namespace {

// Takes value into field; true when it is another record than before.
template <typename Pointer> bool replace(Pointer& field, Pointer value)
{
    // The comparison is by pointer identity, so a different object holding the same data still
    // counts as a change.
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

void Selection::setCurrentPlayer(colPlayer::Ptr player)
{
    if (replace(m_player, std::move(player)))
        emit currentPlayerChanged();
}

void Selection::setCurrentGame(colGame::Ptr game)
{
    if (replace(m_game, std::move(game)))
        emit currentGameChanged();
}

void Selection::setCurrentWorkout(colWorkout::Ptr workout)
{
    if (replace(m_workout, std::move(workout)))
        emit currentWorkoutChanged();
}

void Selection::setCurrentPlayerGame(colPlayerGame::Ptr progress)
{
    if (replace(m_playerGame, std::move(progress)))
        emit currentPlayerGameChanged();
}

void Selection::clear()
{
    // The player is cleared last, so listeners of currentPlayerChanged find the other choices
    // already none.
    setCurrentPlayerGame({});
    setCurrentWorkout({});
    setCurrentGame({});
    setCurrentPlayer({});
}
