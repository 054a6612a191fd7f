// The score dialog with the real default skin, the English string library and the program's
// sounds on a recording device, driven from inside its modal wait; its reveal timer runs at a
// short interval.
#include "app/resources.h"
#include "screens/score_dialog.h"
#include "skin/controls/trans_label.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "support/program_folder.h"
#include "support/recording_sound_device.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int kInterval = 20;

class ScoreDialogTest : public testing::Test {
protected:
    ScoreDialogTest()
    {
        for (const char* part :
             {"EN.dll", "skins/Meadow/Skin.ini", "sounds/shortbeep.wav", "sounds/ding.wav"})
            folder.copyFromStage(QLatin1String(part));
        const QDir meadow(ProgramFolder::stageDir() + QStringLiteral("/skins/Meadow"));
        for (const QString& name : meadow.entryList({QStringLiteral("*.gif")}, QDir::Files))
            folder.copyFromStage(QStringLiteral("skins/Meadow/") + name);
        skin.SetName(QStringLiteral("Meadow"));
        strings.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        sounds.setPath(folder.path());
        owner.setGeometry(100, 80, 800, 600);
        owner.show();
        // A dialog a test leaves open would wait for ever: close it and fail.
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "dialog left open";
                dialog->done(0);
            }
        });
        watchdog.start(10000);
    }

    // The sounds played since the last call, by name.
    QStringList played()
    {
        QStringList names;
        for (const QString& line : device.log())
            if (line.endsWith(QLatin1String(": play once")))
                names << line.section(QLatin1Char(':'), 0, 0);
        device.clearLog();
        return names;
    }

    // Which parts show: the four lines (points, time bonus, level bonus, total; a line's caption
    // and value together), the star and OK, then the sounds since the last look.
    QString seen(frmScore& dialog)
    {
        const auto shows = [](QWidget* a, QWidget* b) {
            if (a->isVisible() != b->isVisible())
                return u'?';
            return a->isVisible() ? u'+' : u'-';
        };
        QString state;
        state += shows(dialog.capPoints(), dialog.lblPoints());
        state += shows(dialog.capTimeBonus(), dialog.lblTimeBonus());
        state += shows(dialog.capLevelBonus(), dialog.lblLevelBonus());
        state += shows(dialog.capTotal(), dialog.lblTotal());
        state += dialog.picStar()->isVisible() ? QStringLiteral(" star") : QString();
        state += dialog.butOK()->isVisible() ? QStringLiteral(" OK") : QString();
        const QStringList sounds = played();
        if (!sounds.isEmpty())
            state += QStringLiteral(" | ") + sounds.join(QLatin1Char(' '));
        return state;
    }

    ProgramFolder folder;
    FixedScreenInfo screen;
    CSkin skin{folder.filePath(QStringLiteral("skins")), screen};
    CResource strings;
    RecordingSoundDevice device;
    colSound sounds{&device};
    QWidget owner;
    QTimer watchdog;
};

// The lines come one a tick, each with a short beep; the tick that shows the total shows OK and
// (only with an award) the star with a ding instead of the beep; later ticks change nothing.
// Escape does nothing until OK shows; OK closes the dialog and ShowScore returns. The heading
// praises only a play that earned the award.
TEST_F(ScoreDialogTest, LinesAreRevealedOneATickWithTheirSounds)
{
    const struct {
        bool award;
        const char* third;
        const char* heading;
    } cases[] = {
        {true, "++++ star OK | ding", "Well done!"},
        {false, "++++ OK | shortbeep", "Good effort!"},
    };
    for (const auto& c : cases) {
        frmScore dialog(skin, sounds, strings, &screen, kInterval);
        QStringList states;
        QTimer::singleShot(0, &dialog, [&] {
            states << seen(dialog);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible()) << "Escape closed it before OK showed";
        });
        QObject::connect(&dialog.tmrShow(), &QTimer::timeout, &dialog, [&] {
            states << seen(dialog);
            if (states.size() == 5)
                QTest::mouseClick(dialog.butOK(), Qt::LeftButton);
        });
        dialog.ShowScore(&owner, 80, 15, 20, 3, 100, 200, c.award);

        const QStringList expected = {"+--- | shortbeep", "++-- | shortbeep", "+++- | shortbeep",
                                      QLatin1String(c.third), c.award ? "++++ star OK" : "++++ OK"};
        EXPECT_EQ(states, expected) << c.award;
        EXPECT_EQ(dialog.lblGameOver()->caption(), QLatin1String(c.heading));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.tmrShow().isActive());
        EXPECT_TRUE(played().isEmpty());
    }
}

TEST_F(ScoreDialogTest, CaptionsValuesAndLookOverTheOwner)
{
    frmScore dialog(skin, sounds, strings, &screen, kInterval);
    const QImage picture = skin.DialogPicture();
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.parentWidget(), &owner);
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(dialog.size(), QSize(312, 179));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // a fixed border
        const QPoint offCentre = dialog.frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2);

        const struct {
            TransLabel* label;
            const char* text;
        } texts[] = {
            {dialog.lblGameOver(), "Well done!"}, {dialog.capPoints(), "Points"},
            {dialog.lblPoints(), "80"},           {dialog.capTimeBonus(), "Time bonus"},
            {dialog.lblTimeBonus(), "20"},        {dialog.capLevelBonus(), "Level 3 bonus"},
            {dialog.lblLevelBonus(), "100"},      {dialog.capTotal(), "Total"},
            {dialog.lblTotal(), "200"},
        };
        for (const auto& t : texts) {
            EXPECT_EQ(t.label->caption(), QLatin1String(t.text))
                << t.label->objectName().toStdString();
            // A screen reader reads each line as text.
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(t.label);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->role(), QAccessible::StaticText);
            EXPECT_EQ(read->text(QAccessible::Name), QLatin1String(t.text));
        }
        EXPECT_TRUE(dialog.capTotal()->font().bold());
        EXPECT_TRUE(dialog.lblTotal()->font().bold());
        EXPECT_FALSE(dialog.capPoints()->font().bold());
        EXPECT_EQ(dialog.butOK()->caption(), QStringLiteral("OK"));
        // OK is wider than 60: the skin's very wide pictures.
        EXPECT_GT(dialog.butOK()->width(), 60);
        EXPECT_EQ(dialog.butOK()->upPicture(), skin.VeryWideButton());
        EXPECT_EQ(dialog.butOK()->downPicture(), skin.VeryWideButtonPressed());
        // OK stays inside the dialog picture's inner frame (drawn 6.5 pixels in).
        EXPECT_TRUE(dialog.rect().adjusted(8, 8, -8, -8).contains(dialog.butOK()->geometry()))
            << dialog.butOK()->geometry().bottom();

        // The background is the skin's dialog picture.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.butOK()->isVisible(); }, 2000));
        const QImage shot = dialog.grab().toImage();
        EXPECT_EQ(shot.pixelColor(3, 176), picture.pixelColor(3, 176));
        // The star is drawn where it shows: gold in its middle.
        const QColor star = shot.pixelColor(dialog.picStar()->geometry().center());
        EXPECT_GT(star.red(), 200);
        EXPECT_GT(star.green(), 120);
        EXPECT_LT(star.blue(), 120);

        const QString dir = qEnvironmentVariable("TRELLIS_SCREENSHOTS");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            shot.save(QDir(dir).filePath(QStringLiteral("score_dialog.png")));
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    dialog.ShowScore(&owner, 80, 15, 20, 3, 100, 200, true);
    EXPECT_FALSE(dialog.isVisible());
}

// Dragging the dialog's background or its heading moves it as a title bar would.
TEST_F(ScoreDialogTest, DraggingTheDialogOrItsHeadingMovesIt)
{
    frmScore dialog(skin, sounds, strings, &screen, kInterval);
    QTimer::singleShot(0, &dialog, [&] {
        QWindow* window = dialog.windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint grips[] = {QPoint(8, 170), dialog.lblGameOver()->geometry().center()};
        for (const QPoint& grip : grips) {
            const QPoint start = dialog.pos();
            QTest::mousePress(window, Qt::LeftButton, {}, grip);
            QTest::mouseMove(window, grip + QPoint(30, -20));
            // The window moved with the pointer: the pointer is over the same place of it.
            QTest::mouseRelease(window, Qt::LeftButton, {}, grip);
            EXPECT_EQ(dialog.pos(), start + QPoint(30, -20)) << grip.x() << "," << grip.y();
        }
        dialog.tmrShow().setInterval(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.butOK()->isVisible(); }, 2000));
        QTest::mouseClick(dialog.butOK(), Qt::LeftButton);
    });
    dialog.ShowScore(&owner, 10, 0, 0, 1, 0, 10, false);
    EXPECT_FALSE(dialog.isVisible());
}

// On a 120 dots-per-inch display places, sizes and fonts are divided by 1.25.
TEST_F(ScoreDialogTest, OnADenserDisplayTheDesignIsScaled)
{
    const FixedScreenInfo dense({1280, 1024}, 120, 120);
    frmScore dialog(skin, sounds, strings, &dense, kInterval);
    EXPECT_EQ(dialog.size(), QSize(250, 143));
    EXPECT_EQ(dialog.butOK()->geometry(), QRect(77, 110, 96, 26));
    EXPECT_DOUBLE_EQ(dialog.capTotal()->font().pointSizeF(), 9.0);
}

// The lifecycle's score display: a dialog of its own for each score, gone once it returns.
TEST_F(ScoreDialogTest, ScoreDialogsShowsEachScoreInADialogOfItsOwn)
{
    ScoreDialogs dialogs(skin, sounds, strings, &screen, kInterval);
    const GameScore scores[] = {{80, 15, 20, 1, 0, 100, true}, {99, 0, 0, 4, 150, 249, false}};
    for (const GameScore& score : scores) {
        QString total;
        bool star = false;
        QTimer::singleShot(0, [&] {
            frmScore* dialog = dialogs.currentDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->parentWidget(), &owner);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->butOK()->isVisible(); }, 2000));
            total = dialog->lblTotal()->caption();
            star = dialog->picStar()->isVisible();
            QTest::mouseClick(dialog->butOK(), Qt::LeftButton);
        });
        dialogs.ShowScore(&owner, score);
        EXPECT_EQ(total, QString::number(score.total));
        EXPECT_EQ(star, score.award);
        EXPECT_EQ(dialogs.currentDialog(), nullptr);
        EXPECT_TRUE(owner.findChildren<frmScore*>().isEmpty());
    }
}

} // namespace
