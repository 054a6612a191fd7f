/*
 * Loads, hands out and stores one player's progress records. Load fills the list from PlayerGame
 * rows, and Item returns a listed record or makes, stores and lists a new one. Save passes store
 * to the database, which writes one row per player and game pair: it updates the row when the pair
 * exists and inserts one otherwise.
 */
#include "data/player_game.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "data/data_context.h"
#include "data/database.h"
#include "data/row_reader.h"

bool CPlayerGame::Save()
{
    // A level of 0 is stored as 1, as SetLevel does.
    if (m_level == 0)
        m_level = 1;
    // Only the Stored outcome gives true, and failures are shown through the presenter.
    // weak_from_this is empty when the record is not owned by a shared_ptr.
    return m_ctx.db.StoreOrKeep(
               this, weak_from_this().lock(), [this] { store(); },
               [&ctx = m_ctx](const AppError& error) {
                   ctx.presenter.ShowError(ProgramText::SavePlayerGameFailed, error.description());
               }) == Database::Outcome::Stored;
}

void CPlayerGame::store()
{
    Database::Transaction transaction(m_ctx.db);
    const QVariantList pair{Player, Game};
    std::optional<QSqlQuery> found = m_ctx.db.QueryRecords(
        QStringLiteral("select PlayerGameGame from PlayerGame where PlayerGamePlayer=? and "
                       "PlayerGameGame=?"),
        pair);
    const bool exists = found && found->next();
    // The lookup's result set is finished before the update or insert runs on the same database.
    if (found)
        found->finish();
    const QVariantList values{StoredText(GameData), m_level, Awards, MaxLevel, UnspentAwards};
    // Parameter order follows the placeholders. For an update the five values come first and the
    // pair last; for an insert Game and Player come first, matching the column list.
    if (exists) {
        m_ctx.db.Execute(
            QStringLiteral("update PlayerGame set PlayerGameInfo=?, PlayerGameLevel=?, "
                           "PlayerGameAwards=?, PlayerGameMaxLevel=?, "
                           "PlayerGameUnspentAwards=? where PlayerGamePlayer=? and "
                           "PlayerGameGame=?"),
            values + pair);
    } else {
        m_ctx.db.Execute(QStringLiteral("insert into PlayerGame (PlayerGameGame, PlayerGamePlayer, "
                                        "PlayerGameInfo, PlayerGameLevel, PlayerGameAwards, "
                                        "PlayerGameMaxLevel, PlayerGameUnspentAwards) "
                                        "values (?,?,?,?,?,?,?)"),
                         QVariantList{Game, Player} + values);
    }
    transaction.commit();
}

void colPlayerGame::Load()
{
    // Rows go into a fresh list that replaces the old one only after every row is read, so a
    // failing read leaves the previous list in place.
    KeyedList<CPlayerGame> fresh;
    std::optional<QSqlQuery> query = m_ctx.db.QueryRecords(
        QStringLiteral("select * from PlayerGame where PlayerGamePlayer=?"), {Player});
    const RowReader row(*query);
    while (query->next()) {
        auto record = std::make_shared<CPlayerGame>(m_ctx);
        record->Player = Player;
        record->Game = row.Int("PlayerGameGame");
        record->GameData = row.TextOr("PlayerGameInfo");
        record->SetLevel(row.IntOr("PlayerGameLevel", 1));
        record->Awards = row.IntOr("PlayerGameAwards", 0);
        record->UnspentAwards = row.IntOr("PlayerGameUnspentAwards", 0);
        record->MaxLevel = row.IntOr("PlayerGameMaxLevel", 0);
        const int key = record->Game;
        fresh.append(key, std::move(record));
    }
    m_list = std::move(fresh);
}

colPlayerGame::Ptr colPlayerGame::Item(int game)
{
    if (Ptr record = m_list.find(KeyedList<CPlayerGame>::KeyText(game)))
        return record;
    auto record = std::make_shared<CPlayerGame>(m_ctx);
    record->Player = Player;
    record->Game = game;
    record->Save(); // a failed store is reported; the record is still handed out
    m_list.append(game, record);
    return record;
}
