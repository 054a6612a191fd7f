/*
 * Loads, saves and deletes players and serves each player's data. CPlayer loads its progress,
 * workouts and results on first request by its Key and caches them. GameInfo and SetGameInfo treat
 * a progress record's GameData as "|"-separated text with one part per level. colPlayer reads
 * every player in key order and adds new ones.
 */
#include "data/player.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/game.h"
#include "data/game_played.h"
#include "data/player_game.h"
#include "data/row_reader.h"
#include "data/workout.h"

CPlayer::CPlayer(DataContext& ctx) : m_ctx(ctx) {}

CPlayer::~CPlayer() = default;

colPlayerGame& CPlayer::GameData()
{
    // The list is built with the current Key and cached, so a later change of Key does not reload
    // it.
    if (!m_progress) {
        auto progress = std::make_unique<colPlayerGame>(m_ctx);
        progress->Player = Key;
        progress->Load();
        // The list is moved in only after Load returns, so a throwing Load leaves the cache empty
        // and the next call tries again.
        m_progress = std::move(progress);
    }
    return *m_progress;
}

colWorkout& CPlayer::Workouts()
{
    if (!m_workouts) {
        auto workouts = std::make_unique<colWorkout>(m_ctx);
        workouts->PlayerKey = Key;
        workouts->Load();
        m_workouts = std::move(workouts);
    }
    return *m_workouts;
}

bool CPlayer::Save()
{
    try {
        Key = m_ctx.db.StoreRecord(QStringLiteral("Player"), QStringLiteral("PlayerKey"), Key,
                                   {{QStringLiteral("PlayerName"), StoredText(Name)}});
        return true;
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::SavePlayerFailed, error.description());
        return false;
    }
}

void CPlayer::Delete()
{
    // Only the database row is removed. This object, its caches and any colPlayer holding it are
    // left as they are.
    m_ctx.db.Execute(QStringLiteral("delete from Player where PlayerKey=?"), {Key});
}

QString CPlayer::GameInfo(int gameKey, int level)
{
    try {
        // A game without a progress record makes Item throw. The error is reported and the result
        // is empty.
        QString text = GameData().Item(gameKey)->GameData;
        if (level <= 0)
            return text;
        const QStringList parts = text.split(QLatin1Char('|'));
        // For GameData "a|b", level 2 gives "b" and level 3 gives empty text.
        return level <= parts.size() ? parts.at(level - 1) : QString();
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::GetPlayerGameFailed, error.description());
        return QString();
    }
}

void CPlayer::SetGameInfo(const colGame& games, int gameKey, int level, const QString& value)
{
    try {
        const std::shared_ptr<CPlayerGame> record = GameData().Item(gameKey);
        if (level == 0) {
            record->GameData = value;
            record->Save();
            return;
        }
        const int levels = games.Item(gameKey)->Levels();
        // Level 0 was handled above, so valid levels run from 1 to the game's Levels().
        if (level < 0 || level > levels)
            throw AppError(9, QStringLiteral("CPlayer.GameInfo"),
                           QStringLiteral("Subscript out of range"));
        // For GameData "a" with 3 levels, setting level 2 to "x" gives ["a",""], resized to
        // ["a","",""] and joined as "a|x|". Extra parts beyond levels are dropped.
        QStringList parts = (record->GameData + QLatin1Char('|')).split(QLatin1Char('|'));
        parts.resize(levels);
        parts[level - 1] = value;
        record->GameData = parts.join(QLatin1Char('|'));
        record->Save();
    } catch (const AppError& error) {
        m_ctx.presenter.ShowError(ProgramText::SetPlayerGameFailed, error.description());
    }
}

colGamePlayed& CPlayer::GamesPlayed(int numDays, bool forceLoad)
{
    // A call with a different numDays replaces the cached list, so lists for two spans are never
    // held together.
    if (!m_results || numDays != m_resultDays || forceLoad) {
        auto results = std::make_unique<colGamePlayed>(m_ctx);
        results->Player = Key;
        results->numDays = numDays;
        results->Load(-1);
        m_results = std::move(results);
    }
    m_resultDays = numDays;
    return *m_results;
}

bool CPlayer::AlreadyPlayed(int gameIndex, int /*level*/) const
{
    // Only the cached list from the last GamesPlayed call is checked, so this is false before any
    // call. The level is ignored.
    return m_results && m_results->ByGame(gameIndex) != nullptr;
}

void colPlayer::Load()
{
    // Rows go into a fresh list that replaces m_list only after every row is read, so a throw
    // partway through keeps the previous list.
    KeyedList<CPlayer> fresh;
    std::optional<QSqlQuery> query =
        m_ctx.db.QueryRecords(QStringLiteral("select * from Player order by PlayerKey"));
    const RowReader row(*query);
    while (query->next()) {
        auto player = std::make_shared<CPlayer>(m_ctx);
        player->Key = row.Int("PlayerKey");
        player->Name = row.Text("PlayerName");
        const int key = player->Key;
        fresh.append(key, std::move(player));
    }
    m_list = std::move(fresh);
}

colPlayer::Ptr colPlayer::Add()
{
    auto player = std::make_shared<CPlayer>(m_ctx);
    // With two players the new name is "Player 3", and the name is not checked against existing
    // ones.
    player->Name = QStringLiteral("Player %1").arg(Count() + 1);
    player->Save();
    // A failed store is filed the same way as unsaved results, under "0K#" plus the new position.
    const QString key = player->Key != 0 ? KeyedList<CPlayer>::KeyText(player->Key)
                                         : QStringLiteral("0K#%1").arg(m_list.count() + 1);
    m_list.append(key, player);
    return player;
}
