/*
 * Stores recorded game results and builds lists of them. Load turns the list's selection fields
 * into one query with positional parameters, then reads each row into a CGamePlayed filed under
 * its key. Add creates a result tied to the list's Workout, stores it and appends it. Update uses
 * ByGameAndLevel to find today's result for a game and level, and either adds a new one or raises
 * the existing one. ByGame, ByGameAndLevel and ByCat only search the loaded list and never query
 * the database.
 */
#include "data/game_played.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "data/row_reader.h"

bool CGamePlayed::Save()
{
    // Only the Stored outcome counts as success, so a result that is kept for later or fails to
    // store returns false. weak_from_this().lock() gives an owning pointer when the record is held
    // by a shared_ptr, and null otherwise.
    return m_ctx.db.StoreOrKeep(
               this, weak_from_this().lock(), [this] { store(); },
               [&ctx = m_ctx](const AppError& error) {
                   ctx.presenter.ShowError(ProgramText::SaveGamePlayedFailed, error.description());
               }) == Database::Outcome::Stored;
}

void CGamePlayed::store()
{
    // The key returned by StoreRecord replaces Key, so a record with Key 0 gets its key from this
    // store. Workout 0 is written as a typed Int null, and Uploaded is written as 1 or 0.
    Key = m_ctx.db.StoreRecord(
        QStringLiteral("GamePlayed"), QStringLiteral("GamePlayedKey"), Key,
        {{QStringLiteral("GamePlayedPlayer"), Player},
         {QStringLiteral("GamePlayedGame"), Game},
         {QStringLiteral("GamePlayedTimestamp"), DateToStored(Timestamp)},
         {QStringLiteral("GamePlayedScore"), Score},
         {QStringLiteral("GamePlayedPoints"), Points},
         {QStringLiteral("GamePlayedTime"), Time},
         {QStringLiteral("GamePlayedMode"), Mode},
         {QStringLiteral("GamePlayedLevel"), Level},
         {QStringLiteral("GamePlayedAward"), Award},
         {QStringLiteral("GamePlayedUploaded"), Uploaded ? 1 : 0},
         {QStringLiteral("GamePlayedWorkout"),
          Workout == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(Workout)}});
}

void colGamePlayed::Load(int maxRecords)
{
    // The list is cleared first, so a missing selection or a query that does not come back leaves
    // it empty rather than stale.
    m_list.clear();
    QString base;
    QVariantList values;
    // Workout and player selections keep this oldest-first order. The two game selections switch
    // to the best-first order below.
    QString order = QStringLiteral(" order by GamePlayedTimestamp");
    const QString bestOrder =
        QStringLiteral(" order by GamePlayedScore desc, GamePlayedTime, GamePlayedTimestamp");
    // The branches are tried in this order, so Workout wins. For example, Workout 7 with Player 3
    // selects by workout alone, oldest first. Level and Mode are bound as they stand, even when
    // they are 0.
    if (Workout >= 1) {
        base = QStringLiteral("select * from GamePlayed where GamePlayedWorkout=?");
        values = {Workout};
    } else if (Game >= 1 && Player >= 1) {
        base = QStringLiteral("select * from GamePlayed where GamePlayedGame=? and "
                              "GamePlayedLevel=? and GamePlayedMode=? and GamePlayedPlayer=?");
        values = {Game, Level, Mode, Player};
        order = bestOrder;
    } else if (Player >= 1) {
        base = QStringLiteral("select * from GamePlayed where GamePlayedPlayer=?");
        values = {Player};
    } else if (Game >= 1) {
        base = QStringLiteral("select * from GamePlayed where GamePlayedGame=? and "
                              "GamePlayedLevel=? and GamePlayedMode=?");
        values = {Game, Level, Mode};
        order = bestOrder;
    } else {
        return; // no selection: an empty list
    }
    QString filter;
    // With Today() at 100 and numDays 3, the bound is DateToStored(98).
    if (numDays >= 1) {
        // Stored after the start of the day (today - numDays + 1).
        filter = QStringLiteral(" and GamePlayedTimestamp > ?");
        // Values are bound by position, so they are appended in the order the placeholders appear:
        // selection values, then the date, then the limit.
        values << DateToStored(m_ctx.Today() - numDays + 1);
    }
    QString limit;
    if (maxRecords > 0) {
        limit = QStringLiteral(" limit ?");
        values << maxRecords;
    }
    std::optional<QSqlQuery> query = m_ctx.db.QueryRecords(base + filter + order + limit, values);
    if (!query)
        return;
    const RowReader row(*query);
    while (query->next()) {
        auto result = std::make_shared<CGamePlayed>(m_ctx);
        result->Key = row.Int("GamePlayedKey");
        result->Player = row.Int("GamePlayedPlayer");
        result->Timestamp = row.Date("GamePlayedTimestamp");
        result->Game = row.Int("GamePlayedGame");
        result->Level = row.Int("GamePlayedLevel");
        result->Score = row.Int("GamePlayedScore");
        result->Points = row.Int("GamePlayedPoints");
        // Award, Uploaded, Mode and Workout may be null and then read as 0 or false. This matches
        // store, which writes Workout 0 as null.
        result->Award = row.IntOr("GamePlayedAward", 0);
        result->Uploaded = row.BoolOr("GamePlayedUploaded", false);
        result->Time = row.Int("GamePlayedTime");
        result->Mode = row.IntOr("GamePlayedMode", 0);
        result->Workout = row.IntOr("GamePlayedWorkout", 0);
        // The key is copied before result is moved into append. A duplicate key makes append throw
        // AppError 457.
        const int key = result->Key;
        m_list.append(key, std::move(result));
    }
}

colGamePlayed::Ptr colGamePlayed::Add(int player, int game, int score, int time, int points,
                                      int mode, int level, int award)
{
    auto result = std::make_shared<CGamePlayed>(m_ctx);
    result->Player = player;
    result->Game = game;
    result->Score = score;
    result->Time = time;
    result->Points = points;
    result->Mode = mode;
    result->Level = level;
    result->Award = award;
    result->Workout = Workout;
    result->Uploaded = false;
    result->Timestamp = m_ctx.Now();
    // The Save result is ignored because a failure has already been reported. The record is still
    // appended with key 0.
    result->Save();
    // A result whose store failed stays in the list (key 0 files it under "0K"; a second failed
    // one must not make the list itself fail).
    const QString key = result->Key != 0 ? KeyedList<CGamePlayed>::KeyText(result->Key)
                                         : QStringLiteral("0K#%1").arg(m_list.count() + 1);
    // With two results already listed, a failed store files the new one under "0K#3". NumberOf
    // rejects that text, so it goes to the text index. Since count grows with each append, these
    // texts do not repeat.
    m_list.append(key, result);
    return result;
}

colGamePlayed::Ptr colGamePlayed::Update(int player, int game, int score, int time, int points,
                                         int mode, int level, int award)
{
    // A result counts as today's only when it is stamped later than Today(). If the newest match
    // is older, a new result is added instead.
    Ptr existing = ByGameAndLevel(game, level, m_ctx.Today());
    if (!existing)
        return Add(player, game, score, time, points, mode, level, award);
    // Equal points keep the existing result. For example, stored 50 and new 50 returns the stored
    // result unchanged.
    if (existing->Points >= points)
        return existing;
    // Timestamp and Mode keep their earlier values, and only the outcome fields change.
    existing->Points = points;
    existing->Score = score;
    existing->Time = time;
    existing->Award = award;
    existing->Save();
    return existing;
}

colGamePlayed::Ptr colGamePlayed::ByGame(int game) const
{
    for (const Ptr& result : m_list) {
        if (result->Game == game)
            return result;
    }
    return nullptr;
}

colGamePlayed::Ptr colGamePlayed::ByGameAndLevel(int game, int level, DayCount minTimeStamp) const
{
    // The search runs from the end, so the last match in list order decides. When that match is
    // not later than minTimeStamp, the result is null and earlier matches are never examined.
    for (auto it = m_list.rbegin(); it != m_list.rend(); ++it) {
        const Ptr& result = *it;
        if (result->Game == game && result->Level == level)
            return result->Timestamp > minTimeStamp ? result : nullptr;
    }
    return nullptr;
}

colGamePlayed::Ptr colGamePlayed::ByCat(int cat, const colGame& games) const
{
    for (const Ptr& result : m_list) {
        // Item throws AppError 5 when the result's game is not in games, and that error reaches
        // the caller.
        if (games.Item(result->Game)->Category == cat)
            return result;
    }
    return nullptr;
}
