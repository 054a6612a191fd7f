#pragma once

#include "hosting/game_screens.h"

#include <QList>

// The person reading the score dialog: every score shown is kept, and the dialog is closed.
class RecordingScoreDisplay final : public ScoreDisplay {
public:
    void ShowScore(QWidget*, const GameScore& score) override { shown.append(score); }
    QList<GameScore> shown;
};
