#include "app/app_error.h"
#include "data/category.h"
#include "data/game_played.h"
#include "data/player.h"
#include "data/player_game.h"
#include "data/row_reader.h"
#include "data/workout.h"
#include "data_fixture.h"

#include <QFile>
#include <functional>

namespace {

const QString kOpenFailed = QStringLiteral("Could not open database, program exiting.");

TEST(DatabaseOpen, UnusableFilesAreReportedAndGiveNoDatabase)
{
    struct Case {
        const char* name;
        QByteArray contents; // empty name: no file at all
        bool write;
    };
    const Case cases[] = {
        {"missing file", QByteArray(), false},
        {"empty file", QByteArray(), true},
        {"text file", QByteArray("this is not a database\n").repeated(50), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        ScriptedPresenter presenter;
        if (c.write)
            folder.write(QStringLiteral("Trellis.db"), c.contents);
        EXPECT_EQ(OpenProgramDatabase(folder.path(), presenter), nullptr);
        ASSERT_EQ(presenter.shown().size(), 1);
        EXPECT_TRUE(presenter.shown().at(0).message.startsWith(kOpenFailed + "\r\n"));
        EXPECT_EQ(presenter.shown().at(0).options, 48);
        EXPECT_EQ(presenter.shown().at(0).fontSize, 16);
        // Opening must never create the file.
        EXPECT_EQ(QFile::exists(folder.filePath(QStringLiteral("Trellis.db"))), c.write);
    }
}

TEST(DatabaseOpen, DatabaseWithoutEveryTableIsRefused)
{
    ProgramFolder folder;
    ScriptedPresenter presenter;
    const QString path = folder.filePath(QStringLiteral("Trellis.db"));
    CreateEmptyDatabase(path);
    {
        Database db(path);
        db.Execute(QStringLiteral("drop table Workout"));
    }
    EXPECT_EQ(OpenProgramDatabase(folder.path(), presenter), nullptr);
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_TRUE(presenter.messages().at(0).contains(QStringLiteral("Workout")));
}

TEST(DatabaseOpen, StagedDatabaseOpens)
{
    ProgramFolder folder;
    ScriptedPresenter presenter;
    CreateEmptyDatabase(folder.filePath(QStringLiteral("Trellis.db")));
    EXPECT_NE(OpenProgramDatabase(folder.path(), presenter), nullptr);
    EXPECT_TRUE(presenter.shown().isEmpty());
}

using DatabaseTest = DataTest;

TEST_F(DatabaseTest, QueryRecordsRunsNothingWhenValueCountDiffers)
{
    db->Execute(QStringLiteral("insert into Player (PlayerName) values (?)"), {"Ann"});
    const QString sql =
        QStringLiteral("update Player set PlayerName=? where PlayerKey=? and PlayerName=?");
    EXPECT_FALSE(db->QueryRecords(sql, {"Bob", 1}).has_value());
    EXPECT_EQ(scalar(QStringLiteral("select PlayerName from Player")).toString(), "Ann");
    EXPECT_TRUE(db->QueryRecords(sql, {"Bob", 1, "Ann"}).has_value());
    EXPECT_EQ(scalar(QStringLiteral("select PlayerName from Player")).toString(), "Bob");
}

TEST_F(DatabaseTest, SaveInsertsOnceThenUpdatesTheSameRow)
{
    CPlayer player(*ctx);
    player.Name = QStringLiteral("Ann");
    ASSERT_TRUE(player.Save());
    const int key = player.Key;
    EXPECT_GT(key, 0);
    EXPECT_EQ(scalar(QStringLiteral("select max(PlayerKey) from Player")).toInt(), key);
    player.Name = QStringLiteral("Ann B");
    ASSERT_TRUE(player.Save());
    EXPECT_EQ(player.Key, key);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Player")).toInt(), 1);
    EXPECT_EQ(
        scalar(QStringLiteral("select PlayerName from Player where PlayerKey=?"), {key}).toString(),
        "Ann B");
}

TEST_F(DatabaseTest, KeysAreNeverReusedAndARemovedRowIsStoredAgainUnderItsNewKey)
{
    CPlayer first(*ctx);
    first.Name = QStringLiteral("Ann");
    first.Save();
    const int oldKey = first.Key;
    first.Delete();

    CPlayer second(*ctx);
    second.Name = QStringLiteral("Bob");
    second.Save();
    EXPECT_GT(second.Key, oldKey);

    // The object whose row was removed gets a new row, and follows it.
    first.Save();
    EXPECT_GT(first.Key, second.Key);
    first.Name = QStringLiteral("Ann again");
    first.Save();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from Player")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select PlayerName from Player where PlayerKey=?"), {first.Key})
                  .toString(),
              "Ann again");
}

// A record stored again after its row was removed elsewhere, or stored at last after its first
// store was refused, takes a new key: its collection then finds it under that key, no longer
// under the old one.
TEST_F(DatabaseTest, CollectionsFileARecordStoredAgainUnderItsNewKey)
{
    colPlayer players(*ctx);
    players.Load();
    const auto owner = players.Add();
    colWorkout workouts(*ctx);
    workouts.PlayerKey = owner->Key;
    colGamePlayed results(*ctx);
    results.Player = owner->Key;
    colCategory categories(*ctx);

    // One record of each collection with an auto key, the second of two in its list.
    struct Case {
        const char* table;
        std::function<void()> addOther;
        std::function<std::shared_ptr<void>()> add;
        std::function<int(const std::shared_ptr<void>&)> keyOf;
        std::function<bool(const std::shared_ptr<void>&)> save;
        // The record the collection gives for that key, none when it refuses the key.
        std::function<std::shared_ptr<void>(int)> item;
    };
    const auto found = [](auto lookup) -> std::shared_ptr<void> {
        try {
            return lookup();
        } catch (const AppError&) {
            return nullptr;
        }
    };
    const Case cases[] = {
        {"Player", [&] { players.Add(); }, [&] { return players.Add(); },
         [](const auto& r) { return std::static_pointer_cast<CPlayer>(r)->Key; },
         [](const auto& r) { return std::static_pointer_cast<CPlayer>(r)->Save(); },
         [&](int key) { return found([&] { return players.Item(key); }); }},
        {"Workout", [&] { workouts.Add(); }, [&] { return workouts.Add(); },
         [](const auto& r) { return std::static_pointer_cast<CWorkout>(r)->Key; },
         [](const auto& r) { return std::static_pointer_cast<CWorkout>(r)->Save(); },
         [&](int key) {
             return found([&] { return workouts.Item(KeyedList<CWorkout>::KeyText(key)); });
         }},
        {"GamePlayed", [&] { results.Add(owner->Key, 6, 5, 1, 1, 3, 1, 0); },
         [&] { return results.Add(owner->Key, 7, 10, 1, 1, 3, 2, 0); },
         [](const auto& r) { return std::static_pointer_cast<CGamePlayed>(r)->Key; },
         [](const auto& r) { return std::static_pointer_cast<CGamePlayed>(r)->Save(); },
         [&](int key) {
             return found([&] { return results.Item(KeyedList<CGamePlayed>::KeyText(key)); });
         }},
        {"Category", [&] { categories.Add(QStringLiteral("Core")); },
         [&] { return categories.Add(QStringLiteral("Fun")); },
         [](const auto& r) { return std::static_pointer_cast<CCategory>(r)->Key; },
         [](const auto& r) { return std::static_pointer_cast<CCategory>(r)->Save(); },
         [&](int key) {
             return found([&] { return categories.Item(KeyedList<CCategory>::KeyText(key)); });
         }},
    };
    for (const Case& c : cases) {
        const QString table = QLatin1String(c.table);
        const QString keyField = table + QStringLiteral("Key");
        c.addOther();
        const std::shared_ptr<void> record = c.add();
        const int oldKey = c.keyOf(record);
        ASSERT_GT(oldKey, 0) << c.table;

        // Its row removed elsewhere, then stored again.
        db->Execute(QStringLiteral("delete from %1 where %2=?").arg(table, keyField), {oldKey});
        ASSERT_TRUE(c.save(record)) << c.table;
        const int newKey = c.keyOf(record);
        EXPECT_GT(newKey, oldKey) << c.table;
        EXPECT_EQ(c.item(newKey), record) << c.table;
        EXPECT_EQ(c.item(oldKey), nullptr) << c.table;

        // Its first store refused (filed under a stand-in key), then stored.
        db->Execute(QStringLiteral("create trigger refuse before insert on %1 "
                                   "begin select raise(abort, 'disk is full'); end")
                        .arg(table));
        const std::shared_ptr<void> late = c.add();
        EXPECT_EQ(c.keyOf(late), 0) << c.table;
        db->Execute(QStringLiteral("drop trigger refuse"));
        ASSERT_TRUE(c.save(late)) << c.table;
        EXPECT_EQ(c.item(c.keyOf(late)), late) << c.table;
        EXPECT_EQ(c.item(newKey), record) << c.table; // the others stay where they were
    }
}

TEST_F(DatabaseTest, TextIsStoredAsWrittenNeverAsSql)
{
    const QString name = QStringLiteral("Robert'); drop table Player;--? \"x\"");
    CPlayer player(*ctx);
    player.Name = name;
    ASSERT_TRUE(player.Save());
    colPlayer players(*ctx);
    players.Load();
    ASSERT_EQ(players.Count(), 1);
    EXPECT_EQ(players.Item(player.Key)->Name, name);
}

TEST_F(DatabaseTest, NullFieldsLoadWithTheirDefaults)
{
    db->Execute(QStringLiteral("insert into PlayerGame (PlayerGamePlayer, PlayerGameGame) "
                               "values (1, 5)"));
    db->Execute(QStringLiteral("insert into PlayerGame (PlayerGamePlayer, PlayerGameGame, "
                               "PlayerGameLevel) values (1, 6, 0)"));
    db->Execute(QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutTimestamp, "
                               "WorkoutStatus) values (1, '2026-03-10 00:00:00.000', 1)"));
    db->Execute(QStringLiteral("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, "
                               "GamePlayedTimestamp, GamePlayedScore, GamePlayedPoints, "
                               "GamePlayedTime, GamePlayedLevel) "
                               "values (1, 5, '2026-03-10 08:00:00.000', 7, 8, 9, 2)"));

    colPlayerGame progress(*ctx);
    progress.Player = 1;
    progress.Load();
    for (int game : {5, 6}) {
        const auto record = progress.Item(game);
        EXPECT_EQ(record->Level(), 1) << game;
        EXPECT_EQ(record->GameData, QString()) << game;
        EXPECT_EQ(record->Awards + record->MaxLevel + record->UnspentAwards, 0) << game;
    }
    colWorkout workouts(*ctx);
    workouts.PlayerKey = 1;
    workouts.Load();
    ASSERT_EQ(workouts.Count(), 1);
    EXPECT_EQ(workouts.Item(1)->Mode, 0);
    EXPECT_EQ(workouts.Item(1)->Points, 0);
    EXPECT_EQ(workouts.NumComplete(), 1);

    colGamePlayed results(*ctx);
    results.Player = 1;
    results.Load(-1);
    ASSERT_EQ(results.Count(), 1);
    const auto result = results.Item(1);
    EXPECT_EQ(result->Mode, 0);
    EXPECT_EQ(result->Award, 0);
    EXPECT_EQ(result->Workout, 0);
    EXPECT_FALSE(result->Uploaded);
    EXPECT_EQ(result->Score, 7);
    EXPECT_EQ(FromDayCount(result->Timestamp), QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
}

TEST_F(DatabaseTest, NullInARequiredFieldFailsTheLoad)
{
    // Our schema refuses that Null; a database made elsewhere may not. Rebuild Workout
    // without its not-null rules and store a Null status.
    db->Execute(QStringLiteral("drop table Workout"));
    db->Execute(QStringLiteral("create table Workout (WorkoutKey integer primary key "
                               "autoincrement, WorkoutPlayer integer, WorkoutTimestamp text, "
                               "WorkoutStatus integer, WorkoutMode integer, WorkoutPoints "
                               "integer)"));
    db->Execute(QStringLiteral("insert into Workout (WorkoutPlayer, WorkoutTimestamp) values "
                               "(1, '2026-03-10 00:00:00.000')"));
    colWorkout workouts(*ctx);
    workouts.PlayerKey = 1;
    EXPECT_THROW(workouts.Load(), AppError);
}

TEST(StoredDates, RoundTripAndSortAsText)
{
    const QDateTime times[] = {
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)),
        QDateTime(QDate(2026, 3, 14), QTime(0, 0)),
        QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15, 250)),
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)),
    };
    QString previous;
    for (const QDateTime& time : times) {
        const QString stored = DateToStored(ToDayCount(time));
        bool ok = false;
        EXPECT_EQ(FromDayCount(DateFromStored(stored, &ok)), time) << stored.toStdString();
        EXPECT_TRUE(ok);
        EXPECT_LT(previous, stored);
        previous = stored;
    }
    EXPECT_EQ(DateToStored(ToDayCount(times[2])), "2026-03-14 09:30:15.250");
    for (const char* bad : {"", "2026-13-01 00:00:00.000", "yesterday", "2026-03-14 9:30"}) {
        bool ok = true;
        DateFromStored(QString::fromLatin1(bad), &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

} // namespace
