#include "screens/best_score_tables.h"

#include "app/dates.h"
#include "app/format.h"
#include "data/game.h"
#include "data/game_played.h"
#include "data/player.h"

#include <QHash>
#include <QLocale>

namespace {

constexpr int kPracticeMode = 3;
constexpr int kTopRows = 10;

ScoreRow cellsOf(const CGamePlayed& result, const QHash<int, QString>& names,
                 const QString& datePattern)
{
    ScoreRow row;
    row.player = names.value(result.Player);
    row.score = QString::number(result.Score) + QLatin1Char('%');
    row.time = FormatSeconds(result.Time);
    const QDateTime when = FromDayCount(result.Timestamp);
    const QLocale locale;
    row.date = datePattern.isEmpty() ? locale.toString(when.date(), QLocale::ShortFormat)
                                     : locale.toString(when, datePattern);
    return row;
}

} // namespace

BestScoreTables ReadBestScores(const CGame& game, const colPlayer& players, int level,
                               const QString& datePattern)
{
    QHash<int, QString> names;
    for (const colPlayer::Ptr& player : players)
        names.insert(player->Key, player->Name);

    BestScoreTables tables;
    const auto best = game.BestTimes(level, kPracticeMode, kTopRows);
    for (int i = 0; i < kTopRows; ++i) {
        ScoreRow row;
        if (i < best->Count()) {
            const CGamePlayed& result = *best->Item(i + 1);
            if (result.Score > 0)
                row = cellsOf(result, names, datePattern);
        }
        row.rank = QString::number(i + 1) + QLatin1Char('.');
        tables.topTen.append(row);
    }

    for (const colPlayer::Ptr& player : players) {
        if (player->Key < 1)
            continue; // a player whose store failed has no results
        const auto own = game.PlayerBestTimes(player->Key, level, kPracticeMode, 1);
        if (own->Count() > 0)
            tables.personalBests.append(cellsOf(*own->Item(1), names, datePattern));
    }
    return tables;
}
