// The progress screen over real results stored by the data layer: the calls a chart movie
// receives (through a movie that writes them down), the window's moves and the arrows' limits,
// and the real chart movie drawing a chart.
#include "data/game_played.h"
#include "data/workout.h"
#include "movie/movie_player.h"
#include "screens/progress_chart.h"
#include "screens_fixture.h"
#include "skin/controls/trans_picture_box.h"

#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <functional>

namespace {

// What one test stores: a result of the chart's game (or the other one), or a workout.
struct Stored {
    // kind chooses which record store writes. Results use points, level and otherGame, and
    // workouts use points, status and mode. The defaults let a brace initialiser list only the
    // fields that differ, in this order: kind, daysAgo, points, level, status, mode, otherGame,
    // otherPlayer. For example, {Stored::Result, 2, 999, 3, 1, 1, true} is a level 3 result of the
    // other game.
    enum Kind { Result, Workout } kind;
    // daysAgo counts back from the fixture clock's today.
    int daysAgo;
    int points;
    int level = 1;  // results
    int status = 1; // workouts
    int mode = 1;   // workouts
    bool otherGame = false;
    bool otherPlayer = false;
};

// One redraw and what the movie and the arrows show after it.
struct Step {
    // Show calls showResults. Back and Forward click their arrow when it is on, and call the
    // screen's Back or Forward directly when it is off.
    enum Action { Show, Back, Forward } action;
    int startDaysAgo;   // the window's first day
    // Each string holds the daily values of one series, joined by '|' from the window's first day.
    // Days without a result show 0, and nothing is written after the last result. For example,
    // "120|0|80" has results on the first and third days, and "" is a series with no values.
    QStringList series; // the addSeries arguments, in order
    bool backEnabled;
    bool forwardEnabled;
};

struct Case {
    const char* name;
    bool dailyTest;
    std::vector<Stored> stored;
    std::vector<Step> steps;
};

// zeros(3) gives "0|0|0|", ready to be followed by a last value. zeros(14) + "70" is therefore
// fifteen values that end on today when the window starts 14 days ago.
QString zeros(int count)
{
    return QStringLiteral("0|").repeated(count);
}

// Game charts pass this list to setButtons, while the daily test passes an empty one.
const QString kLevelButtons = QStringLiteral("Level 1|Level 2|Level 3|Level 4|Level 5");

class ProgressChartTest : public ScreensTest {
protected:
    // Every test starts with the two games Sums and Words in the catalogue, the players Ann and
    // Bob, Ann as the current player, and the window sized to the skin's game area.
    void SetUp() override
    {
        writeGame(QStringLiteral("sums"), QStringLiteral("Sums"), QStringLiteral("Quick Sums"),
                  QStringLiteral("Core"), 1);
        writeGame(QStringLiteral("words"), QStringLiteral("Words"), QStringLiteral("Word Hunt"),
                  QStringLiteral("Core"), 2);
        buildCatalogue();
        addPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
        selection.setCurrentPlayer(playerNamed(QStringLiteral("Ann")));
        window.resize(skin.GameAreaWidth(), skin.GameAreaHeight());
    }

    // The chosen test movie is written as chart/Chart2d.qml into the folder the screen is given,
    // so this must run before makeScreen. The movie keeps the calls it receives in its "log"
    // property, which calls reads.
    void useRecorder(const char* movie = "recorder.qml")
    {
        QFile recorder(QStringLiteral(TRELLIS_TEST_MOVIES "/") + QLatin1String(movie));
        ASSERT_TRUE(recorder.open(QIODevice::ReadOnly));
        folder.write(QStringLiteral("chart/Chart2d.qml"), recorder.readAll());
    }

    // The screen and the window are shown before SkinUp. The calls the movie receives at start,
    // such as setMonths, are already in its log when this returns.
    std::unique_ptr<ctlProgress> makeScreen(const QString& language = QStringLiteral("EN"))
    {
        auto screen =
            std::make_unique<ctlProgress>(selection, *games, strings, skin, backdrop, presenter,
                                          clock, folder.path(), language, &window);
        screen->setGeometry(0, 0, skin.GameAreaWidth(), skin.GameAreaHeight());
        screen->show();
        window.show();
        screen->SkinUp();
        return screen;
    }

    int gameKey(const QString& id) const { return games->GameByID(id)->Key; }
    QDate today() const { return clock.now().date(); }

    void store(const Stored& item)
    {
        const colPlayer::Ptr player =
            playerNamed(item.otherPlayer ? QStringLiteral("Bob") : QStringLiteral("Ann"));
        // Every result and workout is dated at 10:15 on its day. A workout keeps only the day,
        // through DayOf.
        const DayCount when = ToDayCount(QDateTime(today().addDays(-item.daysAgo), QTime(10, 15)));
        if (item.kind == Stored::Result) {
            CGamePlayed result(ctx);
            result.Player = player->Key;
            result.Game =
                gameKey(item.otherGame ? QStringLiteral("Words") : QStringLiteral("Sums"));
            result.Timestamp = when;
            result.Points = item.points;
            // Points and Score both take the stored points, and the mode is always 3.
            result.Score = item.points;
            result.Mode = 3;
            result.Level = item.level;
            ASSERT_TRUE(result.Save());
        } else {
            CWorkout workout(ctx);
            workout.Player = player->Key;
            workout.Timestamp = DayOf(when);
            workout.Status = item.status;
            workout.Mode = item.mode;
            workout.Points = item.points;
            ASSERT_TRUE(workout.Save());
        }
    }

    // The calls the recorder received since the last look, then forgets them.
    static QString calls(ctlProgress& screen)
    {
        QQuickItem* movie = screen.Movie()->rootObject();
        // A movie that failed to load gives "no movie", which makes the comparison fail instead of
        // crashing the test.
        if (!movie)
            return QStringLiteral("no movie");
        const QString log = movie->property("log").toString();
        // Clearing the log means the next look sees only the calls made after this one.
        movie->setProperty("log", QString());
        return log;
    }

    // The calls of one redraw of a window starting startDaysAgo.
    QString redrawCalls(int startDaysAgo, const QStringList& series, const QString& buttons) const
    {
        // The x axis holds kWindowDays consecutive day numbers. With startDaysAgo 14, the first of
        // them is kTodayNumber − 14.
        QStringList days;
        for (int i = 0; i < ctlProgress::kWindowDays; ++i)
            days << QString::number(kTodayNumber - startDaysAgo + i);
        // One redraw calls clearSeries, setXaxis, one addSeries for each series, refreshChart and
        // then setButtons, in this order.
        QString expected = QStringLiteral("clearSeries()\nsetXaxis(%1)\n").arg(days.join('|'));
        for (const QString& values : series)
            expected += QStringLiteral("addSeries(%1)\n").arg(values);
        return expected + QStringLiteral("refreshChart()\nsetButtons(%1)\n").arg(buttons);
    }

    // The day number of the fixture clock's today, 14 March 2026: 26 years of which 7 were leap
    // years, then 31 + 28 + 13 days.
    static constexpr int kTodayNumber = 26 * 365 + 7 + 31 + 28 + 13;

    QWidget window;
};

TEST_F(ProgressChartTest, DayNumbersCountFromTheFirstOf2000)
{
    // Day 0 is 1 January 2000, and earlier days are negative.
    EXPECT_EQ(ctlProgress::DayNumber(QDate(2000, 1, 1)), 0);
    EXPECT_EQ(ctlProgress::DayNumber(QDate(1999, 12, 31)), -1);
    EXPECT_EQ(ctlProgress::DayNumber(QDate(2026, 3, 14)), kTodayNumber);
}

TEST_F(ProgressChartTest, SeriesArrowsAndWindowFollowTheResults)
{
    // A game chart always sends five series, one for each level from 1 to 5, even when there are
    // no results.
    const QStringList none(5, QString());
    // The Back arrow turns on only when a counted result is older than the window, and going back
    // starts the window on the earliest such day, for example at 16 or 19 days ago. Forward
    // returns the window to 14 days ago. A day's value is the highest of its points: 90 out of 70,
    // 90 and 60. In the last case, the values are 14 − 3 = 11 zeros and then the 300 of day 3.
    const Case cases[] = {
        {"no results", false, {}, {{Step::Show, 14, none, false, false}}},
        {"first and third day of the window",
         false,
         {{Stored::Result, 14, 120, 2}, {Stored::Result, 12, 80, 2}},
         {{Step::Show, 14, {"", "120|0|80", "", "", ""}, false, false}}},
        {"a result 16 days ago, none since",
         false,
         {{Stored::Result, 16, 50, 1}},
         {{Step::Show, 14, none, true, false},
          {Step::Back, 16, {"50", "", "", "", ""}, false, false},
          {Step::Back, 16, {"50", "", "", "", ""}, false, false}}},
        {"back when the earliest is 5 days before the window",
         false,
         {{Stored::Result, 19, 40, 1}, {Stored::Result, 0, 70, 1}},
         {{Step::Show, 14, {zeros(14) + "70", "", "", "", ""}, true, false},
          {Step::Back, 19, {"40", "", "", "", ""}, false, true},
          {Step::Forward, 14, {zeros(14) + "70", "", "", "", ""}, true, false}}},
        {"the highest points of a day, of this game and player only",
         false,
         {{Stored::Result, 2, 70, 3},
          {Stored::Result, 2, 90, 3},
          {Stored::Result, 2, 60, 3},
          {Stored::Result, 2, 999, 3, 1, 1, true},
          {Stored::Result, 1, 999, 3, 1, 1, false, true}},
         {{Step::Show, 14, {"", "", zeros(12) + "90", "", ""}, false, false}}},
        {"levels outside 1 to 5 have no series and no say in the arrows",
         false,
         {{Stored::Result, 3, 500, 0}, {Stored::Result, 20, 600, 6}, {Stored::Result, 0, 10, 5}},
         {{Step::Show, 14, {"", "", "", "", zeros(14) + "10"}, false, false}}},
        {"the daily test counts complete daily workouts only",
         true,
         {{Stored::Workout, 3, 300},
          {Stored::Workout, 3, 250},
          {Stored::Workout, 1, 999, 1, 0, 1},
          {Stored::Workout, 20, 500, 1, 1, 0},
          {Stored::Workout, 25, 400, 1, 1, 2},
          {Stored::Workout, 30, 450, 1, 0, 1}},
         {{Step::Show, 14, {zeros(11) + "300"}, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no results and no workouts. The players are loaded again and Ann
        // is chosen again before storing.
        db.Execute(QStringLiteral("delete from GamePlayed"));
        db.Execute(QStringLiteral("delete from Workout"));
        players.Load();
        selection.setCurrentPlayer(playerNamed(QStringLiteral("Ann")));
        for (const Stored& item : c.stored)
            store(item);
        useRecorder();
        const std::unique_ptr<ctlProgress> screen = makeScreen();
        // The calls made at start are thrown away, so that each step compares only its own redraw.
        calls(*screen);

        for (const Step& step : c.steps) {
            // An arrow that is off takes no press, and its move makes no redraw.
            bool redraws = true;
            switch (step.action) {
            case Step::Show:
                screen->showResults(c.dailyTest ? QStringLiteral("dailytest")
                                                : QString::number(gameKey("Sums")));
                break;
            case Step::Back:
                // When an arrow is off, the direct call checks that the screen itself ignores the
                // move and logs nothing.
                redraws = screen->BackButton()->Enabled();
                if (redraws)
                    click(screen->BackButton());
                else
                    screen->Back();
                break;
            case Step::Forward:
                redraws = screen->ForwardButton()->Enabled();
                if (redraws)
                    click(screen->ForwardButton());
                else
                    screen->Forward();
                break;
            }
            const QString buttons = c.dailyTest ? QString() : kLevelButtons;
            EXPECT_EQ(calls(*screen),
                      redraws ? redrawCalls(step.startDaysAgo, step.series, buttons) : QString());
            EXPECT_EQ(screen->WindowStart(), today().addDays(-step.startDaysAgo));
            // The window always ends 14 days after its first day.
            EXPECT_EQ(screen->WindowEnd(), today().addDays(14 - step.startDaysAgo));
            EXPECT_EQ(screen->BackButton()->Enabled(), step.backEnabled);
            EXPECT_EQ(screen->ForwardButton()->Enabled(), step.forwardEnabled);
            EXPECT_EQ(screen->Title()->caption(), c.dailyTest ? "Daily Test" : "Quick Sums");
            EXPECT_TRUE(screen->Movie()->isVisible());
        }
    }
    EXPECT_TRUE(presenter.messages().isEmpty()) << presenter.messages().join('\n').toStdString();
}

TEST_F(ProgressChartTest, StartsWithMonthsTextsAndTheSkinsLook)
{
    useRecorder();
    const std::unique_ptr<ctlProgress> screen = makeScreen();
    // At start, the movie receives setMonths, then setTexts, then setStyle.
    const QString start = calls(*screen);
    const QString texts = "setMonths(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\n"
                          "setTexts(" +
                          strings.GetString(3013).replace("\r\n", "\n") + "|Points|Daily Test)\n";
    EXPECT_TRUE(start.startsWith(texts)) << start.toStdString();
    // The default skin's text colour is [font] Colour 5A2D1E: blue 5A, green 2D, red 1E.
    const QString style = start.mid(texts.size());
    EXPECT_TRUE(style.startsWith("setStyle(")) << style.toStdString();
    EXPECT_TRUE(style.contains("|text=#1e2d5a|")) << style.toStdString();
    EXPECT_EQ(screen->Title()->caption(), "Your Progress");
    EXPECT_EQ(screen->WindowEnd(), today());
    EXPECT_EQ(screen->WindowStart(), today().addDays(-14));

    // Nothing is drawn before a chart is chosen; the arrows do nothing then.
    screen->Back();
    screen->Forward();
    EXPECT_EQ(calls(*screen), "");
    EXPECT_FALSE(screen->Movie()->isVisible());

    // Month names the library lacks come from the language's locale.
    CResource noLibrary;
    const QLocale german(QLocale::German);
    QStringList germanMonths;
    for (int month = 1; month <= 12; ++month)
        germanMonths << german.monthName(month, QLocale::ShortFormat);
    EXPECT_EQ(ctlProgress::MonthNames(noLibrary, "DE"), germanMonths);
    EXPECT_EQ(ctlProgress::MonthNames(strings, "DE").first(), "Jan");
}

// A chart movie without the program's own calls for texts and looks still draws its charts,
// and no error is shown for the calls it lacks.
TEST_F(ProgressChartTest, AChartMovieWithOnlyTheBaseCallsWorksWithoutErrors)
{
    // This movie receives only setMonths at start, without setTexts or setStyle. The SkinUp after
    // showResults adds no calls to the log.
    useRecorder("base_chart.qml");
    store({Stored::Result, 0, 77, 2});
    const std::unique_ptr<ctlProgress> screen = makeScreen();
    EXPECT_EQ(calls(*screen), "setMonths(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\n");
    screen->showResults(QString::number(gameKey("Sums")));
    screen->SkinUp();
    EXPECT_EQ(calls(*screen), redrawCalls(14, {"", zeros(14) + "77", "", "", ""}, kLevelButtons));
    EXPECT_TRUE(presenter.messages().isEmpty()) << presenter.messages().join('\n').toStdString();
}

TEST_F(ProgressChartTest, AGameJustPlayedShowsOnItsChart)
{
    useRecorder();
    const colPlayer::Ptr ann = selection.CurrentPlayer();
    // The second showResults picks up the result stored after the first one, even though Ann's
    // games were read before the screen was made.
    ann->GamesPlayed(0, false); // the list as an earlier screen read it
    const std::unique_ptr<ctlProgress> screen = makeScreen();
    const QString sums = QString::number(gameKey("Sums"));
    screen->showResults(sums);
    EXPECT_EQ(screen->SeriesTexts().at(4), "");

    store({Stored::Result, 0, 77, 4});
    screen->showResults(sums);
    EXPECT_EQ(screen->SeriesTexts().at(4), zeros(14) + "77");
}

// The item of that name among item and the items it holds.
const QQuickItem* itemNamed(const QQuickItem* item, const QString& name)
{
    // The search is depth first and returns the first match in pre-order, or null when no item has
    // the name.
    if (item->objectName() == name)
        return item;
    for (const QQuickItem* child : item->childItems())
        if (const QQuickItem* found = itemNamed(child, name))
            return found;
    return nullptr;
}

// Pixels of the colour (within a small tolerance) in the rectangle.
int pixelsOf(const QImage& image, const QColor& colour, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // A pixel matches when its three channel differences add up to less than 24. For
            // example, (0x30, 0x80, 0xc0) differs from levelOne by 1 + 1 + 1 = 3 and is counted.
            // The rectangle's bounds are inclusive.
            if (qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green()) +
                    qAbs(pixel.blue() - colour.blue()) <
                24)
                ++count;
        }
    return count;
}

TEST_F(ProgressChartTest, TheChartMovieDrawsTheLinesOfTheResults)
{
    // The real chart movie is copied in here instead of a recorder.
    folder.copyFromStage(QStringLiteral("chart"));
    // Three weeks of practice at three levels.
    for (int day = 0; day < 21; ++day) {
        if (day % 4 == 3)
            continue;
        store({Stored::Result, day, 180 + (20 - day) * 12 + (day % 3) * 25, 1});
        if (day % 2 == 0)
            store({Stored::Result, day, 120 + (20 - day) * 8, 2});
        if (day < 9 && day % 3 != 1)
            store({Stored::Result, day, 60 + (9 - day) * 15, 3});
    }
    const std::unique_ptr<ctlProgress> screen = makeScreen();
    ASSERT_TRUE(screen->Movie()->isLoaded());
    screen->showResults(QString::number(gameKey("Sums")));
    EXPECT_TRUE(presenter.messages().isEmpty()) << presenter.messages().join('\n').toStdString();

    const QColor levelOne(0x2f, 0x7f, 0xc1);
    // The plot area starts 70 px from the left and top and ends 30 px from the right and 62 px
    // from the bottom.
    const QRect plot(70, 70, screen->Movie()->width() - 100, screen->Movie()->height() - 132);
    QImage picture;
    // drawn grabs the movie again on each call, keeps the picture for later checks, and counts
    // more than 300 level-one pixels as a drawn line.
    const auto drawn = [&] {
        picture = screen->Movie()->grab().toImage();
        return pixelsOf(picture, levelOne, plot) > 300;
    };
    EXPECT_TRUE(QTest::qWaitFor(drawn, 3000));
    screenshot(*screen, QStringLiteral("progress_chart"));

    // The level 1 button hides its line, and shows it again.
    const QQuickItem* levelButton =
        itemNamed(screen->Movie()->rootObject(), QStringLiteral("levelButton0"));
    ASSERT_NE(levelButton, nullptr);
    const QPoint buttonCentre =
        levelButton->mapToScene(QPointF(levelButton->width() / 2, levelButton->height() / 2))
            .toPoint();
    QTest::mouseClick(screen->Movie(), Qt::LeftButton, {}, buttonCentre);
    // The test first waits for the line to fade below the threshold and then requires that none of
    // it is left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn(); }, 3000));
    EXPECT_EQ(pixelsOf(picture, levelOne, plot), 0);
    QTest::mouseClick(screen->Movie(), Qt::LeftButton, {}, buttonCentre);
    EXPECT_TRUE(QTest::qWaitFor(drawn, 3000));

    // The daily test's one line.
    for (int day = 0; day < 21; ++day)
        if (day % 5 != 2)
            store({Stored::Workout, day, 900 + (20 - day) * 25 + (day % 3) * 60});
    // The workouts use the default status 1 and mode 1, and days 2, 7, 12 and 17 are skipped. The
    // players are loaded again and Ann is chosen again before the daily chart is shown.
    players.Load();
    selection.setCurrentPlayer(playerNamed(QStringLiteral("Ann")));
    screen->showResults(QStringLiteral("dailytest"));
    const QColor levelTwo(0xe0, 0x7b, 0x39);
    // The single daily line is drawn in the level one colour, and no level-two colour appears.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return drawn() && pixelsOf(picture, levelTwo, plot) == 0; }, 3000));
    screenshot(*screen, QStringLiteral("progress_chart_daily"));

    // Another player's chart of the same game is empty: no line in the plot.
    addPlayers({QStringLiteral("Cy")});
    selection.setCurrentPlayer(playerNamed(QStringLiteral("Cy")));
    screen->showResults(QString::number(gameKey("Sums")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !drawn(); }, 3000));
    EXPECT_EQ(pixelsOf(picture, levelOne, plot), 0);
    screenshot(*screen, QStringLiteral("progress_chart_empty"));
}

} // namespace
