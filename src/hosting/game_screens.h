#pragma once

#include <QImage>
#include <QString>

class CGame;

// The screens the game lifecycle fills while a game runs and when it ends. The screens
// library implements them; the main window hands them to the lifecycle.

// The in-game summary bar under the game: the game's name, level, completion and time.
class GameSummary {
public:
    virtual ~GameSummary() = default;

    // behind: the container's surface behind the bar (the bar has no background of its own).
    virtual void Init(const QImage& behind) = 0;
    virtual void SetGameName(const QString& name) = 0;
    virtual void SetLevel(int level) = 0;
    // Seconds; 0 for an untimed game.
    virtual void SetTimeLimit(int seconds) = 0;
    // Time left in a timed game, time taken in an untimed one, in seconds.
    virtual void SetTimeLeft(int seconds) = 0;
    // Percent; above 100 shows as 100.
    virtual void SetComplete(int percent) = 0;
    virtual void SetShown(bool shown) = 0;
};

// The instructions of a game, played in place of the game.
class InstructionsDisplay {
public:
    virtual ~InstructionsDisplay() = default;

    // Loads the game's instructions movie (Instructions/<ID>.qml); raises what fails.
    virtual void ShowInstructions(const CGame& game, int level) = 0;
};

// One finished play as the score dialog shows it.
struct GameScore {
    int points = 0;
    int timeLeft = 0;
    int timeBonus = 0;
    int level = 1;
    int levelBonus = 0;
    int total = 0;
    bool award = false;
};

// The score dialog: shown modally over parent, the lines revealed one a second; returns when
// the player closes it.
class ScoreDisplay {
public:
    virtual ~ScoreDisplay() = default;

    virtual void ShowScore(QWidget* parent, const GameScore& score) = 0;
};
