#pragma once

#include <QList>
#include <QString>

class CGame;
class colPlayer;

// One row of the best-scores tables as it is shown: every text empty when the row has no
// result. Rank is only filled in the top-ten table.
struct ScoreRow {
    QString rank;
    QString player;
    QString score;
    QString time;
    QString date;
};

struct BestScoreTables {
    // Always ten rows, "1." to "10.": the ten best practice results of all players (higher score,
    // then shorter time, then earlier date); a row without a result, or whose result scored 0,
    // shows only its rank.
    QList<ScoreRow> topTen;
    // One row per player (in the player list's order) who has a practice result at that level:
    // that player's best.
    QList<ScoreRow> personalBests;
};

// Reads both tables of game at level from the database: one index search for the top ten and
// one per player. Dates are written with datePattern (Qt's form; the locale's short date when
// empty). A result whose player is no longer in players keeps its row with an empty name.
// Database failures are raised (AppError).
BestScoreTables ReadBestScores(const CGame& game, const colPlayer& players, int level,
                               const QString& datePattern);
