// The in-game summary bar as the game lifecycle fills it, inside a game area of the default
// skin, with the English string library: captions, strips (checked on the drawn pixels) and
// layout.
#include "app/resources.h"
#include "screens/game_play_summary.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "support/program_folder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class SummaryTest : public testing::Test {
protected:
    SummaryTest()
    {
        for (const char* part : {"EN.dll", "skins/Meadow"})
            folder.copyFromStage(QLatin1String(part));
        strings.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        skin.SetName(QStringLiteral("Meadow"));
        // What the lifecycle passes: the area background under the game area.
        behind = skin.FrameArea().picture().copy(skin.GameAreaLeft(), skin.GameAreaTop(),
                                                 skin.GameAreaWidth(), skin.GameAreaHeight());
        area.resize(behind.size());
        // Placed as the main window places it: at the bottom, the game area's width.
        bar->setGeometry(0, area.height() - bar->height(), area.width(), bar->height());
        area.show();
    }

    // How the strip behind label looks along its second-lowest row, below the caption: one
    // letter a column, G green, R red, anything else "." (the rounded ends are left out).
    QString strip(const cTransPictureBox* label)
    {
        const QImage shot = bar->grab().toImage();
        const int y = label->y() + 18;
        QString seen;
        for (int x = label->x() + 3; x < label->x() + 129; ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.green() > c.red() + 25 && c.green() > c.blue() + 25)
                seen += u'G';
            else if (c.red() > c.green() + 40 && c.red() > c.blue() + 40)
                seen += u'R';
            else
                seen += u'.';
        }
        return seen;
    }
    // The strip of a label green for its first `green` pixels and red for the rest of 132.
    static QString expectedStrip(int green)
    {
        QString seen;
        for (int x = 3; x < 129; ++x)
            seen += x < green ? u'G' : u'R';
        return seen;
    }

    ProgramFolder folder;
    CResource strings;
    FixedScreenInfo screen;
    CSkin skin{folder.filePath(QStringLiteral("skins")), screen};
    QImage behind;
    QWidget area;
    ctlGamePlaySummary* bar = new ctlGamePlaySummary(strings, &area);
};

// Completion above 100 shows as 100 and a full strip; a timed game shows the share of its limit
// left (rounded), an untimed one the time taken over a full strip.
TEST_F(SummaryTest, CaptionsAndStripsOfCompletionAndTime)
{
    bar->Init(behind);
    bar->SetComplete(150);
    EXPECT_EQ(bar->lblComplete()->caption(), QStringLiteral("Completed: 100%"));
    EXPECT_EQ(bar->CompletePercent(), 100);
    EXPECT_EQ(strip(bar->lblComplete()), expectedStrip(132));
    bar->SetComplete(0);
    EXPECT_EQ(bar->lblComplete()->caption(), QStringLiteral("Completed: 0%"));
    EXPECT_EQ(strip(bar->lblComplete()), expectedStrip(0));

    const struct {
        int limit;
        int seconds;
        const char* caption;
        int percent;
        int green; // pixels of the 132 that are green
    } cases[] = {
        {60, 45, "Time left: 0:45", 75, 99},  {60, 60, "Time left: 1:00", 100, 132},
        {0, 130, "Time: 2:10", 100, 132},     {60, 0, "Time left: 0:00", 0, 0},
        {200, 25, "Time left: 0:25", 12, 16}, // 12.5 % rounds to the even 12: 15.84 pixels
        {200, 35, "Time left: 0:35", 18, 24}, // 17.5 % rounds to the even 18: 23.76 pixels
    };
    for (const auto& c : cases) {
        bar->SetTimeLimit(c.limit);
        bar->SetTimeLeft(c.seconds);
        EXPECT_EQ(bar->lblTime()->caption(), QLatin1String(c.caption)) << c.caption;
        EXPECT_EQ(bar->TimePercent(), c.percent) << c.caption;
        EXPECT_EQ(strip(bar->lblTime()), expectedStrip(c.green)) << c.caption;
    }
    // The completion strip was left as it was.
    EXPECT_EQ(strip(bar->lblComplete()), expectedStrip(0));
}

// The bar shows the game area's background under it; the strips' rounded ends leave it showing
// (their key colour is not drawn), and the texts beside the strips are on it.
TEST_F(SummaryTest, DrawsOverTheContainersBackground)
{
    bar->Init(behind);
    bar->SetGameName(QStringLiteral("Memory Match"));
    bar->SetLevel(3);
    bar->SetComplete(40);
    EXPECT_EQ(bar->lblGame()->caption(), QStringLiteral("Memory Match"));
    EXPECT_EQ(bar->lblLevel()->caption(), QStringLiteral("Level 3"));

    const QImage shot = bar->grab().toImage();
    const QImage under = behind.copy(bar->geometry());
    // A corner of the bar and the strip's top-left pixel show the background unchanged.
    EXPECT_EQ(shot.pixelColor(1, 1), under.pixelColor(1, 1));
    const QPoint corner = bar->lblComplete()->pos();
    EXPECT_EQ(shot.pixelColor(corner), under.pixelColor(corner));
    EXPECT_EQ(bar->picGreen().size(), QSize(132, 20));
    EXPECT_EQ(bar->PicRed().size(), QSize(132, 20));

    // Names in dark ink over this light background, in Tahoma 9.75 bold as mapped here.
    const QColor ink = bar->lblGame()->forecolor();
    EXPECT_LT(ink.lightness(), 80);
    EXPECT_EQ(bar->lblLevel()->forecolor(), ink);
    for (const cTransPictureBox* label : {bar->lblComplete(), bar->lblTime()}) {
        EXPECT_EQ(label->font().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->font().pixelSize(), 13);
        EXPECT_EQ(label->align(), 1);
    }

    // A game name too long for its label is written smaller, so that it fits.
    const QString longName = QStringLiteral("The Very Long Name Of A Puzzle Game");
    bar->SetGameName(longName);
    EXPECT_EQ(bar->lblGame()->caption(), longName);
    EXPECT_LE(QFontMetrics(bar->lblGame()->font()).horizontalAdvance(longName),
              bar->lblGame()->width());

    const QString dir = qEnvironmentVariable("TRELLIS_SCREENSHOTS");
    if (!dir.isEmpty()) {
        bar->SetGameName(QStringLiteral("Memory Match"));
        bar->SetTimeLimit(90);
        bar->SetTimeLeft(63);
        QDir().mkpath(dir);
        bar->grab().save(QDir(dir).filePath(QStringLiteral("game_play_summary.png")));
    }
}

// The middle labels keep their widths about the middle; name and level fill the sides.
TEST_F(SummaryTest, LayoutFollowsTheWidth)
{
    const struct {
        int width;
        QRect game, complete, time, level;
    } cases[] = {
        {573, {3, 23, 144, 20}, {150, 23, 133, 20}, {289, 23, 133, 20}, {425, 23, 145, 20}},
        {628, {3, 23, 172, 20}, {178, 23, 133, 20}, {317, 23, 133, 20}, {453, 23, 172, 20}},
    };
    for (const auto& c : cases) {
        bar->resize(c.width, bar->height());
        EXPECT_EQ(bar->lblGame()->geometry(), c.game) << c.width;
        EXPECT_EQ(bar->lblComplete()->geometry(), c.complete) << c.width;
        EXPECT_EQ(bar->lblTime()->geometry(), c.time) << c.width;
        EXPECT_EQ(bar->lblLevel()->geometry(), c.level) << c.width;
    }
    EXPECT_EQ(bar->height(), 66);
}

} // namespace
