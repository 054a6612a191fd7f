/*
 * Exercises the player list, the per-game progress records each player owns, the per-level game
 * info kept in one bar-separated text, and the selection that signals screen changes, all against
 * the DataTest database. Checks read rows back with scalar(), so what was stored is compared and
 * not only what is held in memory. Error messages are read from the fixture's presenter.
 */
#include "app/app_error.h"
#include "data/category.h"
#include "data/game.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/selection.h"
#include "data_fixture.h"

#include <limits>

namespace {

using PlayersTest = DataTest;

TEST_F(PlayersTest, AddNamesByCountAndDeleteRemovesOnlyThePlayerRow)
{
    colPlayer players(*ctx);
    players.Load();
    for (int i = 0; i < 3; ++i)
        players.Add();
    // The third player is renamed "Player 4" and saved. The fourth Add still picks that name, so
    // the default name follows the count in the list and not the names already taken.
    players.Item(2)->Name = QStringLiteral("Player 4");
    players.Item(2)->Save();
    const auto fourth = players.Add();
    EXPECT_EQ(fourth->Name, "Player 4"); // even though one of that name exists
    // Item also accepts the key as decimal text. 99 names no player and throws AppError.
    EXPECT_EQ(players.Item(QString::number(fourth->Key))->Key, fourth->Key);
    EXPECT_THROW(players.Item(99), AppError);

    // Asking for progress on game 5 creates and stores a PlayerGame row. The delete below leaves
    // that row, so its count stays 1 after the player row is gone.
    fourth->GameData().Item(5); // a progress row of the player
    fourth->Delete();
    players.Load();
    EXPECT_EQ(players.Count(), 3);
    EXPECT_EQ(scalar("select count(*) from PlayerGame").toInt(), 1);
    EXPECT_EQ(fourth->Name, "Player 4"); // a held record outlives the reload
}

TEST_F(PlayersTest, ProgressRecordsAreCreatedOnceAndKeepLevelAboveZero)
{
    CPlayer player(*ctx);
    player.Save();
    colPlayerGame& progress = player.GameData();
    const auto record = progress.Item(5);
    // A new progress record starts at level 1 and is stored at once. Asking again returns the same
    // object without adding a second row.
    EXPECT_EQ(record->Level(), 1);
    EXPECT_EQ(scalar("select PlayerGameLevel from PlayerGame").toInt(), 1);
    EXPECT_EQ(progress.Item(5), record);
    EXPECT_EQ(scalar("select count(*) from PlayerGame").toInt(), 1);

    // AddAward changes only the held record. The row gets the award at the Save below.
    record->AddAward(1);
    EXPECT_EQ(scalar("select PlayerGameAwards from PlayerGame").toInt(), 0); // not yet stored
    CPlayerGame held(*ctx); // counts read from a file may be at the top of the range
    held.Awards = std::numeric_limits<int>::max();
    held.UnspentAwards = std::numeric_limits<int>::max() - 1;
    held.AddAward(1);
    held.AddAward(1);
    EXPECT_EQ(held.Awards, std::numeric_limits<int>::max()); // held, not wrapped
    EXPECT_EQ(held.UnspentAwards, std::numeric_limits<int>::max());
    // A level of 0 is refused and the level stays 1, while 3 is taken. The two Saves update the
    // one row instead of inserting a second.
    record->SetLevel(0);
    EXPECT_EQ(record->Level(), 1);
    record->SetLevel(3);
    record->MaxLevel = 2;
    record->Save();
    record->Save();
    EXPECT_EQ(scalar("select count(*) from PlayerGame").toInt(), 1);

    colPlayerGame reloaded(*ctx);
    reloaded.Player = player.Key;
    reloaded.Load();
    ASSERT_EQ(reloaded.Count(), 1);
    const auto back = reloaded.Item(5);
    EXPECT_EQ(back->Level(), 3);
    EXPECT_EQ(back->Awards, 1);
    EXPECT_EQ(back->UnspentAwards, 1);
    EXPECT_EQ(back->MaxLevel, 2);
}

TEST_F(PlayersTest, GameInfoSplitsByLevel)
{
    writeGame("g", "component=G\r\ntimelimit=0\r\nlevels=3");
    colCategory categories(*ctx);
    colGame games(*ctx, categories);
    games.Load();
    const int key = games.ByPosition(1)->Key;
    CPlayer player(*ctx);
    player.Save();

    // With three levels, each set writes three fields. An empty text with "x" at level 2 gives
    // "|x|". The extra "d" is dropped when level 1 becomes "z". A value holding a bar is written
    // as it is, so "p|q" at level 3 gives "a||p|q". Level 0 replaces the whole text.
    const struct {
        const char* before;
        int level;
        const char* value;
        const char* after;
    } sets[] = {{"", 2, "x", "|x|"},
                {"a|b|c|d", 1, "z", "z|b|c"},
                {"a", 3, "p|q", "a||p|q"},
                {"a|b", 0, "whole|text", "whole|text"}};
    for (const auto& s : sets) {
        player.GameData().Item(key)->GameData = QString::fromUtf8(s.before);
        player.SetGameInfo(games, key, s.level, QString::fromUtf8(s.value));
        EXPECT_EQ(scalar("select PlayerGameInfo from PlayerGame").toString(), s.after)
            << s.before << " " << s.level;
    }
    EXPECT_TRUE(presenter.shown().isEmpty());

    player.GameData().Item(key)->GameData = QStringLiteral("a|b");
    EXPECT_EQ(player.GameInfo(key, 0), "a|b");
    EXPECT_EQ(player.GameInfo(key, 2), "b");
    EXPECT_EQ(player.GameInfo(key, 4), "");
    EXPECT_TRUE(presenter.shown().isEmpty());

    // Levels 4 and -1 lie outside the three levels, and 999 is an unknown game. Each leaves the
    // text unchanged and adds one error message, three in all.
    for (int level : {4, -1}) {
        player.SetGameInfo(games, key, level, QStringLiteral("y"));
        EXPECT_EQ(player.GameInfo(key, 0), "a|b") << level;
    }
    player.SetGameInfo(games, 999, 1, QStringLiteral("y")); // game not in the catalogue
    EXPECT_EQ(presenter.messages().size(), 3);
    for (const QString& message : presenter.messages())
        EXPECT_TRUE(message.startsWith("Error setting player/game info.\r\n"));
}

// Screens follow the selection: each setter signals once for another record, not for the same
// one, and clearing signals only what was set.
TEST_F(PlayersTest, TheSelectionSignalsEachChangeOfRecordOnce)
{
    colPlayer players(*ctx);
    players.Load();
    const colPlayer::Ptr ann = players.Add();
    const colPlayer::Ptr bob = players.Add();

    Selection selection;
    int playerChanges = 0;
    int gameChanges = 0;
    QObject::connect(&selection, &Selection::currentPlayerChanged, [&] { ++playerChanges; });
    QObject::connect(&selection, &Selection::currentGameChanged, [&] { ++gameChanges; });

    // Setting the same player twice signals once. Clearing signals for the player that was set,
    // but not for the game, which never was.
    selection.setCurrentPlayer(ann);
    selection.setCurrentPlayer(ann);
    EXPECT_EQ(playerChanges, 1);
    selection.setCurrentPlayer(bob);
    EXPECT_EQ(playerChanges, 2);
    EXPECT_EQ(selection.CurrentPlayer(), bob);

    selection.clear();
    EXPECT_EQ(playerChanges, 3);
    EXPECT_EQ(gameChanges, 0); // no game was chosen
    EXPECT_EQ(selection.CurrentPlayer(), nullptr);
}

} // namespace
