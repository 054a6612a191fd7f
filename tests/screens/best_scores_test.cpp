// The best-scores screen over a real database: which results it lists, in which order, what
// each cell says, and that the texts are drawn where the columns are.
#include "app/format.h"
#include "screens/game_scores.h"
#include "screens_fixture.h"
#include "skin/controls/trans_picture_box.h"

#include <QAccessible>
#include <QLocale>

namespace {

class BestScoresTest : public ScreensTest {
protected:
    void SetUp() override
    {
        // Month names of the date column follow the locale; the tests read English ones.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        writeGame(QStringLiteral("sums"), QStringLiteral("Sums"), QStringLiteral("Quick Sums"),
                  QStringLiteral("Workout"), 1);
        buildCatalogue();
        selection.setCurrentGame(games->ByPosition(1));
        game = selection.CurrentGame()->Key;
        addPlayers({"Ann", "Bob", "Cy", "Dee"});
        for (const char* name : {"Ann", "Bob", "Cy", "Dee"})
            key[QLatin1String(name)] = playerNamed(QLatin1String(name))->Key;
    }
    std::unique_ptr<ctlGameScores> makeScreen()
    {
        auto screen = std::make_unique<ctlGameScores>(selection, players, strings, skin, backdrop,
                                                      folder.path(), nullptr);
        screen->resize(backdrop.gameArea().size());
        screen->SkinUp();
        screen->show();
        return screen;
    }
    static QStringList texts(const QList<ScoreRow>& rows)
    {
        QStringList result;
        for (const ScoreRow& row : rows)
            result << QStringList({row.rank, row.player, row.score, row.time, row.date})
                          .join(QLatin1Char('|'));
        return result;
    }
    // Whether the surface holds dark text pixels inside rect.
    static bool inked(const QImage& surface, const QRect& rect)
    {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = surface.pixelColor(x, y);
                if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    }

    int game = 0;
    QHash<QString, int> key;
};

TEST_F(BestScoresTest, ListsTheTenBestPracticeResultsAndEachPlayersOwnBest)
{
    const int ann = key["Ann"], bob = key["Bob"], cy = key["Cy"], dee = key["Dee"];
    const int gone = dee + 10; // a player deleted since: only the player's own row went
    // Level 2: twelve practice results with ties on score and on score and time.
    addResult(ann, game, 90, 40, 3, 2, "2026-03-01 10:00:00.000");
    addResult(bob, game, 90, 35, 3, 2, "2026-03-02 10:00:00.000"); // same score, faster
    addResult(cy, game, 90, 35, 3, 2, "2026-03-01 09:00:00.000");  // same score and time, earlier
    addResult(ann, game, 95, 65, 3, 2, "2026-03-03 10:00:00.000");
    addResult(gone, game, 85, 10, 3, 2, "2026-03-04 10:00:00.000");
    for (int i = 0; i < 7; ++i) // seven weaker results of Bob, the last two below the ten best
        addResult(bob, game, 70 - i, 50, 3, 2,
                  QStringLiteral("2026-03-%1 10:00:00.000").arg(5 + i, 2, 10, QLatin1Char('0')));
    addResult(cy, game, 100, 5, 1, 2, "2026-03-12 10:00:00.000"); // daily test: never listed
    addResult(dee, game, 99, 5, 3, 3, "2026-03-12 10:00:00.000"); // another level

    const auto screen = makeScreen();
    screen->ShowBestTimes(2);
    EXPECT_EQ(screen->GameName()->caption(), "Quick Sums - Level 2");
    EXPECT_EQ(texts(screen->Tables().topTen),
              QStringList({"1.|Ann|95%|1:05|3 Mar 2026", "2.|Cy|90%|0:35|1 Mar 2026",
                           "3.|Bob|90%|0:35|2 Mar 2026", "4.|Ann|90%|0:40|1 Mar 2026",
                           "5.||85%|0:10|4 Mar 2026", "6.|Bob|70%|0:50|5 Mar 2026",
                           "7.|Bob|69%|0:50|6 Mar 2026", "8.|Bob|68%|0:50|7 Mar 2026",
                           "9.|Bob|67%|0:50|8 Mar 2026", "10.|Bob|66%|0:50|9 Mar 2026"}));
    // In the player list's order; Dee has no practice result at this level.
    EXPECT_EQ(texts(screen->Tables().personalBests),
              QStringList({"|Ann|95%|1:05|3 Mar 2026", "|Bob|90%|0:35|2 Mar 2026",
                           "|Cy|90%|0:35|1 Mar 2026"}));
    screenshot(*screen, QStringLiteral("best_scores"));

    // A screen reader reads both tables as tables, cell by cell under their headers.
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(screen.get());
    ASSERT_NE(sheet, nullptr);
    QList<QAccessibleTableInterface*> tables;
    QStringList titles;
    for (int i = 0; i < sheet->childCount(); ++i)
        if (sheet->child(i)->role() == QAccessible::Table) {
            tables.append(sheet->child(i)->tableInterface());
            titles.append(sheet->child(i)->text(QAccessible::Name));
        }
    EXPECT_EQ(titles, (QStringList{"Top Ten", "Personal Bests"}));
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0]->rowCount(), 10);
    EXPECT_EQ(tables[1]->rowCount(), 3);
    ASSERT_EQ(tables[0]->columnCount(), 5);
    EXPECT_EQ(tables[0]->columnDescription(1), "Player");
    EXPECT_EQ(tables[0]->columnDescription(4), "Date");
    QAccessibleInterface* cell = tables[0]->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), "Bob");
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(tables[1]->cellAt(0, 2)->text(QAccessible::Name), "95%");
    EXPECT_EQ(tables[0]->cellAt(10, 0), nullptr);

    // The texts stand in their columns: rank 1 and Ann's name in the first row, nothing in the
    // fourth personal row.
    const QImage& surface = screen->Surface();
    EXPECT_TRUE(inked(surface, QRect(80, 110, 20, 20)));
    EXPECT_TRUE(inked(surface, QRect(115, 110, 105, 20)));
    EXPECT_TRUE(inked(surface, QRect(115, 430, 105, 20)));
    EXPECT_FALSE(inked(surface, QRect(80, 450, 420, 20)));
    EXPECT_FALSE(inked(surface, QRect(0, 110, 78, 200))); // left of the rank column
}

TEST_F(BestScoresTest, ALevelWithoutResultsShowsBareRanksAndANewLevelRedraws)
{
    addResult(key["Bob"], game, 60, 20, 3, 1, "2026-03-01 10:00:00.000");
    addResult(key["Ann"], game, 0, 20, 3, 1, "2026-03-02 10:00:00.000"); // scored nothing
    const auto screen = makeScreen();

    screen->ShowBestTimes(4);
    EXPECT_EQ(screen->GameName()->caption(), "Quick Sums - Level 4");
    QStringList bare;
    for (int i = 1; i <= 10; ++i)
        bare << QStringLiteral("%1.||||").arg(i);
    EXPECT_EQ(texts(screen->Tables().topTen), bare);
    EXPECT_TRUE(screen->Tables().personalBests.isEmpty());
    EXPECT_FALSE(inked(screen->Surface(), QRect(110, 390, 400, 100)));
    QAccessibleInterface* sheet = QAccessible::queryAccessibleInterface(screen.get());
    const auto personalRows = [&] {
        return sheet->child(sheet->childCount() - 1)->tableInterface()->rowCount();
    };
    EXPECT_EQ(personalRows(), 0);

    screen->ShowBestTimes(1);
    EXPECT_EQ(personalRows(), 2) << "a screen reader reads the tables drawn last";
    EXPECT_EQ(screen->GameName()->caption(), "Quick Sums - Level 1");
    bare[0] = "1.|Bob|60%|0:20|1 Mar 2026";
    EXPECT_EQ(texts(screen->Tables().topTen), bare); // the 0 result keeps only its rank
    EXPECT_EQ(texts(screen->Tables().personalBests),
              QStringList({"|Ann|0%|0:20|2 Mar 2026", "|Bob|60%|0:20|1 Mar 2026"}));
    EXPECT_TRUE(inked(screen->Surface(), QRect(115, 390, 105, 20)));

    // With no game chosen the screen keeps to its background.
    selection.setCurrentGame({});
    screen->ShowBestTimes(1);
    EXPECT_TRUE(screen->Tables().topTen.isEmpty());
    EXPECT_FALSE(inked(screen->Surface(), QRect(80, 60, 420, 400)));
}

} // namespace
