/*
 * Tests for the game catalogue. Game folders under a temporary program folder, each with a
 * GameSettings.ini, are scanned by colGame into the database and into game records. colCategory
 * creates and reloads the categories met along the way. Each build loads the categories before the
 * games, and calling build again acts as a later start against the same database and folders.
 * Messages about bad folders reach the fixture's presenter, and scalar and db let the tests check
 * database rows directly.
 */
#include "app/app_error.h"
#include "app/ini.h"
#include "data/category.h"
#include "data/game.h"
#include "data/game_played.h"
#include "data_fixture.h"
#include "sound/sound_collection.h"
#include "support/odd_files.h"

#include <QDir>

namespace {

class CatalogueTest : public DataTest {
protected:
    // colGame is built on the category collection, so categories must load first; calling build
    // again replaces both collections with fresh ones.
    void build()
    {
        categories = std::make_unique<colCategory>(*ctx);
        categories->Load();
        games = std::make_unique<colGame>(*ctx, *categories);
        games->Load();
    }
    // Game IDs in the collection's own iteration order, which is the sort order the tests check.
    QStringList ids() const
    {
        QStringList result;
        for (const auto& game : *games)
            result << game->ID();
        return result;
    }

    std::unique_ptr<colCategory> categories;
    std::unique_ptr<colGame> games;
};

TEST_F(CatalogueTest, NewFoldersBecomeGamesInOrderThenName)
{
    // The ID comes from the component, with ".swf" dropped: "Alpha.swf" gives "Alpha" and "gamma"
    // stays "gamma".
    writeGame("beta", "component=Beta.swf\r\nname=Beta\r\ntimelimit=60\r\norder=2\r\n"
                      "category=Core");
    writeGame("alpha", "component=Alpha.swf\r\nname=Alpha\r\ntimelimit=0\r\norder=2\r\n"
                       "category=Core");
    writeGame("gamma", "component=gamma\r\nname=Gamma\r\ntimelimit=30\r\norder=1\r\n"
                       "category=Fun");
    writeGame("noorder", "component=Last.swf\r\nname=Last\r\ntimelimit=10");
    // A folder without a GameSettings.ini is no game, nor is a folder that merely has the settings
    // file's name.
    folder.write("notagame/readme.txt", "x");
    folder.write("GameSettings.ini/placeholder", "a folder with the settings file's name");
    build();

    // gamma has order 1, so it comes first. Alpha and Beta share order 2 and sort by name. The
    // folder without an order comes last.
    EXPECT_EQ(ids(), QStringList({"gamma", "Alpha", "Beta", "Last"}));
    EXPECT_TRUE(presenter.shown().isEmpty()) << presenter.messages().join("|").toStdString();
    // A missing order is written into the settings file and sorts last.
    EXPECT_EQ(ReadIni("config", "order", QString(), folder.filePath("noorder/GameSettings.ini")),
              "99999");
    const auto last = games->GameByID("Last");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Order, 99999);
    EXPECT_EQ(last->path(), folder.filePath("noorder/"));
    // A game without a category is put in "zzz"; Item finds a category by its key written as
    // decimal text followed by "K".
    EXPECT_EQ(categories->Item(QString::number(last->Category) + "K")->Name, "zzz");
    // Categories come back in name order after the scan.
    QStringList names;
    for (const auto& category : *categories)
        names << category->Name;
    EXPECT_EQ(names, QStringList({"Core", "Fun", "zzz"}));
    // Only the four real games reach the Game table.
    EXPECT_EQ(scalar("select count(*) from Game").toInt(), 4);
}

TEST_F(CatalogueTest, NamesSortWithoutRegardToLetterCase)
{
    // Names are compared without regard to letter case, but categories differing only in case stay
    // separate: "Core" and "core" are two categories.
    const struct {
        const char* folder;
        const char* name;
        const char* category;
    } folders[] = {{"f1", "banana", "bonus"},
                   {"f2", "Date", "Core"},
                   {"f3", "apple", "core"},
                   {"f4", "Cherry", "Core"},
                   {"f5", "date", "bonus"}};
    for (const auto& f : folders)
        writeGame(f.folder, QStringLiteral("component=%1\r\nname=%2\r\ntimelimit=0\r\norder=4\r\n"
                                           "category=%3")
                                .arg(f.folder, f.name, f.category)
                                .toUtf8());
    build();
    QStringList names;
    for (const auto& game : *games)
        names << game->StoredName();
    EXPECT_EQ(names, QStringList({"apple", "banana", "Cherry", "Date", "date"}));
    QStringList categoryNames;
    for (const auto& category : *categories)
        categoryNames << category->Name;
    EXPECT_EQ(categoryNames, QStringList({"bonus", "Core", "core"}));
}

TEST_F(CatalogueTest, KnownComponentUpdatesItsRowInsteadOfAddingOne)
{
    writeGame("one", "component=Memory.swf\r\nname=Memory\r\ntimelimit=60\r\norder=5");
    build();
    // The game is found by its component ID, so renaming the folder and dropping ".swf" from the
    // component still name the same game.
    const int key = games->GameByID("Memory")->Key;

    // The folder is renamed and the settings change; the component names the same game.
    QDir(folder.path()).rename("one", "renamed");
    writeGame("renamed", "component=Memory\r\nname=Memory 2\r\ntimelimit=90\r\norder=3");
    build();
    ASSERT_EQ(games->Count(), 1);
    const auto game = games->ByPosition(1);
    // The row's key is kept, and its name and time limit are updated from the changed settings.
    EXPECT_EQ(game->Key, key);
    EXPECT_EQ(games->Item(key), game);
    EXPECT_EQ(games->Item(QString::number(key)), game); // a key given as its decimal text
    // An unknown key throws AppError instead of returning null.
    EXPECT_THROW(games->Item(key + 1), AppError);
    EXPECT_EQ(game->StoredName(), "Memory 2");
    EXPECT_EQ(game->GeneralTimeLimit(), 90);
    EXPECT_EQ(scalar("select GameName from Game where GameKey=?", {key}).toString(), "Memory 2");
    EXPECT_EQ(scalar("select count(*) from Game").toInt(), 1);
}

TEST_F(CatalogueTest, GameWhoseFolderIsGoneStaysWithoutFolderFacts)
{
    // After the folder is deleted, the second build still loads the game from the database, but
    // with no settings file behind it.
    writeGame("gone", "component=Gone.swf\r\ntimelimit=5\r\nReward=1,2\r\nlevels=2");
    build();
    QDir(folder.filePath("gone")).removeRecursively();
    build();
    ASSERT_EQ(games->Count(), 1);
    const auto game = games->ByPosition(1);
    EXPECT_TRUE(game->IniFile.isEmpty());
    EXPECT_TRUE(game->path().isEmpty());
    EXPECT_TRUE(game->RewardList().isEmpty());
    EXPECT_FALSE(game->RewardIfListed(1).has_value());
    // With no reward list, Reward throws while RewardIfListed returns an empty optional, and the
    // level count falls back to 1.
    EXPECT_THROW(game->Reward(1), AppError);
    EXPECT_EQ(game->Levels(), 1);
}

TEST_F(CatalogueTest, BadNumberSkipsOnlyThatFolder)
{
    // A time limit or order that is no number, or an empty time limit, skips only that folder; the
    // good folders around them still load.
    writeGame("a_good", "component=A.swf\r\ntimelimit=20\r\norder=1\r\ncategory=Core");
    writeGame("b_badtime", "component=B.swf\r\ntimelimit=soon\r\norder=2\r\ncategory=Core");
    writeGame("c_emptytime", "component=C.swf\r\ntimelimit=\r\norder=3");
    writeGame("d_badorder", "component=D.swf\r\ntimelimit=5\r\norder=first");
    writeGame("e_good", "component=E.swf\r\ntimelimit=12.5\r\norder=5\r\ncategory=Brand new");
    build();

    EXPECT_EQ(ids(), QStringList({"A", "E"}));
    // One report per bad folder, naming it, even though the folders are scanned twice.
    const QStringList messages = presenter.messages();
    // The folders are scanned twice, yet each bad folder is reported once, so duplicate reports
    // must be suppressed.
    ASSERT_EQ(messages.size(), 3) << messages.join("|").toStdString();
    for (const char* name : {"b_badtime", "c_emptytime", "d_badorder"}) {
        EXPECT_EQ(messages.filter(QString::fromLatin1(name)).size(), 1) << name;
    }
    for (const QString& message : messages)
        EXPECT_TRUE(message.startsWith("Error loading Games.\r\n"));
    // The scan finished: the category reload saw the category met after the bad folders.
    ASSERT_TRUE(categories->CategoryByName("Brand new"));
    // 12.5 becomes 12, not 13.
    EXPECT_EQ(games->GameByID("E")->GeneralTimeLimit(), 12); // halves round to even
}

// Something other than a file of a sensible size as a game's GameSettings.ini: the folder is
// left out with a message naming the file and why, and every other game loads. (A pipe used to
// stop the scan for good, /dev/zero to fill the memory.)
TEST_F(CatalogueTest, GameSettingsThatIsNoRegularFileSkipsOnlyThatFolder)
{
    writeGame("a_good", "component=A.swf\r\ntimelimit=20\r\norder=1");
    writeGame("z_good", "component=Z.swf\r\ntimelimit=20\r\norder=2");
    QStringList expected;
    // Each kind of odd file gets its own folder; 5 MB is the size passed to oddfiles::Make. The
    // expected message names the folder, the file path and the kind's reason.
    for (const oddfiles::Kind& kind : oddfiles::Kinds()) {
        const QString file =
            folder.filePath(QStringLiteral("m_%1/GameSettings.ini").arg(kind.name));
        ASSERT_TRUE(oddfiles::Make(kind, file, 5 * 1024 * 1024)) << kind.name;
        expected << QStringLiteral("Error loading Games.\r\nGame folder \"m_%1\": %2: %3")
                        .arg(kind.name, file, kind.reason);
    }
    build();

    EXPECT_EQ(ids(), QStringList({"A", "Z"}));
    // Both lists are sorted because the scan order is not relied on; startsWith allows text after
    // the reason.
    QStringList messages = presenter.messages();
    messages.sort();
    expected.sort();
    ASSERT_EQ(messages.size(), expected.size()) << messages.join("|").toStdString();
    for (qsizetype i = 0; i < messages.size(); ++i)
        EXPECT_TRUE(messages.at(i).startsWith(expected.at(i))) << messages.at(i).toStdString();
}

TEST_F(CatalogueTest, CategoryNamesMatchCaseByCaseAndAreCreatedOnce)
{
    writeGame("g1", "component=G1\r\ntimelimit=0\r\ncategory=Core");
    writeGame("g2", "component=G2\r\ntimelimit=0\r\ncategory=core");
    writeGame("g3", "component=G3\r\ntimelimit=0");
    writeGame("g4", "component=G4\r\ntimelimit=0");
    build();
    // The second build must find the three categories made by the first instead of inserting them
    // again.
    build(); // a second start finds them all
    EXPECT_EQ(categories->Count(), 3);
    EXPECT_EQ(scalar("select count(*) from Category").toInt(), 3);
    EXPECT_NE(categories->CategoryByName("Core")->Key, categories->CategoryByName("core")->Key);
    // g3 and g4 have no category, so both are in "zzz".
    EXPECT_EQ(categories->CategoryByName("zzz")->Games(*games).Count(), 2);
    // The lookup is exact: "CORE" matches neither "Core" nor "core".
    EXPECT_FALSE(categories->CategoryByName("CORE"));
}

TEST_F(CatalogueTest, GameRecordReadsItsSettingsFile)
{
    // The third argument becomes the game's language texts: an [EN] section and a [default]
    // fallback, where "_" stands for an empty text.
    writeGame("Words",
              "component=Words.SWF\r\nname=Words\r\ntimelimit=60\r\nlevels=5\r\n"
              "TimeLimit3=45\r\nTimeLimit4=0\r\nReward=5,10,,x",
              "[EN]\r\nName=Word Hunt\r\nhello=Hi\r\nnothing=_\r\n"
              "[default]\r\nhello=Hello\r\nbye=Bye\r\nnothing=fallback\r\nblank=_\r\n");
    build();
    ASSERT_EQ(games->Count(), 1);
    const auto game = games->ByPosition(1);
    EXPECT_TRUE(game->FlashGame());
    // An upper-case ".SWF" ending stays in the ID, though the game still counts as a Flash game.
    EXPECT_EQ(game->ID(), "Words.SWF");
    // Name gives the [EN] Name, while the database keeps the name from GameSettings.ini.
    EXPECT_EQ(game->Name(), "Word Hunt");
    EXPECT_EQ(scalar("select GameName from Game").toString(), "Words");
    EXPECT_EQ(game->Levels(), 5);
    // The game's own sounds live under its folder and follow the program's sound switch.
    EXPECT_EQ(game->Sounds().path(), folder.filePath("Words/"));
    EXPECT_TRUE(game->Sounds().soundOn());
    ctx->soundOn = false;
    // The sound switch is read from ctx when a game is made, so the new CGame built after the
    // change reports sound off.
    EXPECT_FALSE(CGame(*ctx).Sounds().soundOn());

    const struct {
        int level, seconds;
    } limits[] = {{3, 45}, {4, 60}, {1, 60}, {0, 60}, {-1, 60}, {7, 60}};
    // TimeLimit3 overrides level 3. A TimeLimit4 of 0, and any level without an entry or outside 1
    // to 5, fall back to the general 60.
    for (const auto& l : limits)
        EXPECT_EQ(game->TimeLimit(l.level), l.seconds) << l.level;

    const struct {
        const char* key;
        const char* text;
    } strings[] = {{"hello", "Hi"}, {"bye", "Bye"}, {"nothing", ""}, {"blank", ""}, {"none", ""}};
    // An "_" in [EN] hides the default's "fallback" and reads as empty; a key found in neither
    // section is also empty.
    for (const auto& s : strings)
        EXPECT_EQ(game->LangString(s.key), s.text) << s.key;

    // In "5,10,,x" the empty entry and the non-number both give 0; with only four entries, level 5
    // throws even though the game has five levels.
    const int rewards[] = {5, 10, 0, 0};
    for (int level = 1; level <= 4; ++level)
        EXPECT_EQ(game->Reward(level), rewards[level - 1]) << level;
    EXPECT_THROW(game->Reward(5), AppError);

    // Five entries, one for each of the five levels; none of them takes the 5.
    game->SetRewards("5"); // no comma: one empty entry per level
    EXPECT_EQ(game->RewardList().size(), 5);
    EXPECT_EQ(game->Reward(1), 0);
}

TEST_F(CatalogueTest, LevelCountEdges)
{
    // A missing, empty, zero or negative count gives 1. A fraction is cut to its whole part,
    // leading digits are read before other text, and 1e12 is capped at 1000.
    const struct {
        const char* line;
        int levels;
    } cases[] = {{"", 1},           {"levels=", 1},     {"levels=0", 1},  {"levels=3", 3},
                 {"levels=2.5", 2}, {"levels=4abc", 4}, {"levels=-4", 1}, {"levels=1e12", 1000}};
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("lv%1").arg(n++);
        writeGame(name, "component=" + name.toUtf8() + "\r\ntimelimit=0\r\n" + c.line);
    }
    build();
    n = 0;
    for (const auto& c : cases) {
        const auto game = games->GameByID(QStringLiteral("lv%1").arg(n++));
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Levels(), c.levels) << c.line;
    }
}

TEST_F(CatalogueTest, LocalNameReadsAndWritesBackTheCategoryFile)
{
    folder.write("Categories/Fun.ini", "[EN]\r\nName=Just for fun\r\n");
    writeGame("g1", "component=G1\r\ntimelimit=0\r\ncategory=Fun");
    writeGame("g2", "component=G2\r\ntimelimit=0\r\ncategory=Core");
    // A category name holding a path must not be used to build a file name.
    writeGame("g3", "component=G3\r\ntimelimit=0\r\ncategory=../../escape");
    build();
    EXPECT_EQ(categories->CategoryByName("Fun")->LocalName(), "Just for fun");
    EXPECT_EQ(categories->CategoryByName("Core")->LocalName(), "Core");
    // A missing category file is created, with the category name as its [EN] Name.
    EXPECT_EQ(ReadIni("EN", "Name", QString(), folder.filePath("Categories/Core.ini")), "Core");
    // A name that is a path never reaches the file system.
    EXPECT_EQ(categories->CategoryByName("../../escape")->LocalName(), "../../escape");
    EXPECT_FALSE(QFile::exists(folder.filePath("escape.ini")));
    EXPECT_FALSE(QFile::exists(QDir::cleanPath(folder.filePath("../escape.ini"))));

    // GameEntries lists only the games in that category, here the single game with ID "G1".
    const QList<GameEntry> entries = categories->CategoryByName("Fun")->GameEntries(*games);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.at(0).id, "G1");
}

TEST_F(CatalogueTest, BestTimesListsEveryPlayersResultsBestFirst)
{
    writeGame("g", "component=G\r\ntimelimit=60");
    build();
    const auto game = games->ByPosition(1);
    // Rows are inserted straight into GamePlayed, bypassing the game code, so that their scores,
    // times and timestamps are exact.
    const QString insert = QStringLiteral(
        "insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, GamePlayedTimestamp, "
        "GamePlayedScore, GamePlayedPoints, GamePlayedTime, GamePlayedMode, GamePlayedLevel) "
        "values (?, ?, ?, ?, 0, ?, ?, ?)");
    const struct {
        int player, score, time, mode, level;
        const char* stamp;
    } rows[] = {
        {1, 80, 40, 3, 1, "2026-03-01 10:00:00.000"}, {2, 95, 50, 3, 1, "2026-03-02 10:00:00.000"},
        {1, 95, 30, 3, 1, "2026-03-03 10:00:00.000"}, {3, 95, 30, 3, 1, "2026-03-04 10:00:00.000"},
        {1, 99, 10, 1, 1, "2026-03-05 10:00:00.000"},  // other mode
        {1, 99, 10, 3, 2, "2026-03-05 10:00:00.000"}}; // other level
    for (const auto& r : rows)
        db->Execute(insert, {r.player, game->Key, r.stamp, r.score, r.time, r.mode, r.level});
    // BestTimes(1, 3) takes level 1 and mode 3. Rows sort by higher score first, then shorter
    // time, then earlier timestamp. A player may appear more than once.
    const auto best = game->BestTimes(1, 3);
    QList<int> order;
    for (const auto& result : *best)
        order << result->Player * 1000 + result->Score;
    // Each entry is player * 1000 + score; 1095 comes before 3095 (same score and time, earlier
    // stamp), and 2095 follows them because of its longer time.
    EXPECT_EQ(order, QList<int>({1095, 3095, 2095, 1080}));

    // The same order cut to the best few, and one player's own best.
    const auto topTwo = game->BestTimes(1, 3, 2);
    // The third argument cuts the same ordering to two entries, so player 3 is second.
    ASSERT_EQ(topTwo->Count(), 2);
    EXPECT_EQ(topTwo->Item(2)->Player, 3);
    // PlayerBestTimes takes a player first and gives that player's best row: 95 points in 30
    // seconds, beating the earlier 80.
    const auto own = game->PlayerBestTimes(1, 1, 3, 1);
    ASSERT_EQ(own->Count(), 1);
    EXPECT_EQ(own->Item(1)->Score, 95);
    EXPECT_EQ(own->Item(1)->Time, 30);
    // A player with no games gives an empty list, not an error.
    EXPECT_EQ(game->PlayerBestTimes(4, 1, 3, 1)->Count(), 0);
}

} // namespace
