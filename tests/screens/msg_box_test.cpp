// The skinned message dialog and the presenter that shows it, driven as a person would: keys and
// clicks sent from a timer inside the dialog's modal wait, with the real default skin, the
// English string library and the program's sounds.
#include "app/message_presenter.h"
#include "app/resources.h"
#include "screens/msg_box.h"
#include "screens/skinned_presenter.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"
#include "sound/sound_collection.h"
#include "support/program_folder.h"
#include "support/recording_sound_device.h"

#include <QClipboard>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Act = std::function<void(frmMsgBox&)>;

// A deadline for what a busy machine may be slow to do, never reached when all is well.
constexpr int kWaitMs = 30000;

// Copies what the dialog reads of the default skin: Skin.ini, its GIF pictures and, unless told
// otherwise, the "Button120" frame set.
void copyDialogFiles(const ProgramFolder& folder, bool buttons)
{
    QStringList patterns = {QStringLiteral("Skin.ini"), QStringLiteral("*.gif")};
    if (buttons)
        patterns << QStringLiteral("Button120*");
    const QDir meadow(ProgramFolder::stageDir() + QStringLiteral("/skins/Meadow"));
    for (const QString& name : meadow.entryList(patterns, QDir::Files))
        folder.copyFromStage(QStringLiteral("skins/Meadow/") + name);
}

class MsgBoxTest : public testing::Test {
protected:
    MsgBoxTest()
    {
        copyDialogFiles(folder, true);
        for (const char* part : {"EN.dll", "sounds/lowbeep.wav", "sounds/highbeep.wav"})
            folder.copyFromStage(QLatin1String(part));
        skin.SetName(QStringLiteral("Meadow"));
        resources.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        sounds.setPath(folder.path());
        owner.setGeometry(100, 80, 800, 600);
        owner.show();
        presenter.setMainWindow(&owner);
        // A dialog a test leaves open would wait for ever: close it and fail.
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            if (frmMsgBox* dialog = presenter.currentDialog()) {
                ADD_FAILURE() << "dialog left open";
                dialog->CancelDialog(-1);
            }
        });
        watchdog.start(2 * kWaitMs);
    }

    // Runs act on the dialog the presenter shows next, from inside its modal wait.
    void whenShown(Act act, int attempts = 500)
    {
        if (attempts == 500)
            watchdog.start(); // each dialog has the whole time

        QTimer::singleShot(attempts == 500 ? 0 : 5, [this, act, attempts] {
            frmMsgBox* dialog = presenter.currentDialog();
            if (dialog && dialog->isVisible()) {
                act(*dialog);
                return;
            }
            if (attempts > 0)
                whenShown(act, attempts - 1);
            else
                ADD_FAILURE() << "no dialog shown";
        });
    }

    int ask(const QString& message, int options, QString& answer,
            const QString& disallowed = QString(), const QString& bigMessage = QString())
    {
        return presenter.MsgBox(message, options, nullptr, answer, 16, disallowed, bigMessage);
    }
    int ask(const QString& message, int options)
    {
        QString answer;
        return ask(message, options, answer);
    }

    // True once a sound has been played since the last played().
    bool soundPlayed() const
    {
        return std::any_of(device.log().begin(), device.log().end(), [](const QString& line) {
            return line.endsWith(QLatin1String(": play once"));
        });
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

    ProgramFolder folder;
    FixedScreenInfo screen;
    CSkin skin{folder.filePath(QStringLiteral("skins")), screen};
    CResource resources;
    RecordingSoundDevice device;
    colSound sounds{&device};
    QWidget owner;
    SkinnedPresenter presenter{skin, sounds, resources, &screen};
    QTimer watchdog;
};

// A click in the middle of a button; its Click comes a quarter of a second later.
void click(AnimButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(60, 12));
}

TEST_F(MsgBoxTest, OptionsPickTheButtonsTheirCaptionsAndReturnCodes)
{
    const struct {
        int options;
        bool twoButtons;
        const char* first;  // cmd1's caption
        const char* second; // cmd2's caption
        bool pressFirst;
        int code;
    } cases[] = {
        {0, false, "", "OK", false, 1},      {48, false, "", "OK", false, 1},
        {16, false, "", "OK", false, 1},     {1, true, "OK", "Cancel", true, 1},
        {1, true, "OK", "Cancel", false, 2}, {4, true, "Yes", "No", true, 6},
        {4, true, "Yes", "No", false, 7},    {36, true, "Yes", "No", true, 6},
        {52, true, "Yes", "No", false, 7},   {33, true, "OK", "Cancel", false, 2},
    };
    for (const auto& c : cases) {
        bool answerShown = true;
        whenShown([&](frmMsgBox& dialog) {
            EXPECT_EQ(dialog.cmd1()->isVisible(), c.twoButtons) << c.options;
            EXPECT_TRUE(dialog.cmd2()->isVisible()) << c.options;
            if (c.twoButtons) {
                EXPECT_EQ(dialog.cmd1()->Caption(), QLatin1String(c.first)) << c.options;
            }
            EXPECT_EQ(dialog.cmd2()->Caption(), QLatin1String(c.second)) << c.options;
            answerShown = dialog.txtAnswer()->isVisible();
            click(c.pressFirst ? dialog.cmd1() : dialog.cmd2());
        });
        EXPECT_EQ(ask(QStringLiteral("Question?"), c.options), c.code) << c.options;
        EXPECT_EQ(answerShown, c.options == 33) << c.options;
        EXPECT_EQ(played(), QStringList{QStringLiteral("highbeep")}) << c.options;
        EXPECT_EQ(presenter.currentDialog(), nullptr);
    }
}

// From the keyboard: Enter presses the button that has the focus, the first one when the
// question opens unless the caller made the second the default; Tab moves between them;
// Escape answers as the second button.
TEST_F(MsgBoxTest, TheKeyboardAnswersWithTheDefaultButtonOrTheOneTabReaches)
{
    using namespace MsgBoxOption;
    const struct {
        int options;
        QList<Qt::Key> keys;
        int code;
        const char* name;
    } cases[] = {
        {YesNo, {Qt::Key_Return}, MsgBoxResult::Yes, "Enter: Yes"},
        {YesNo | DefaultSecond, {Qt::Key_Return}, MsgBoxResult::No, "Enter: No by default"},
        {YesNo | DefaultSecond,
         {Qt::Key_Backtab, Qt::Key_Space},
         MsgBoxResult::Yes,
         "Shift+Tab, Space: Yes"},
        {YesNo, {Qt::Key_Tab, Qt::Key_Enter}, MsgBoxResult::No, "Tab, Enter: No"},
        {YesNo, {Qt::Key_Escape}, MsgBoxResult::No, "Escape: No"},
        {OkCancel, {Qt::Key_Return}, MsgBoxResult::Ok, "Enter: OK"},
        {OkOnly | Warning, {Qt::Key_Return}, MsgBoxResult::Ok, "Enter: OK alone"},
    };
    for (const auto& c : cases) {
        whenShown([&](frmMsgBox& dialog) {
            for (const Qt::Key key : c.keys) {
                QWidget* focused = dialog.focusWidget();
                ASSERT_NE(focused, nullptr) << c.name;
                QTest::keyClick(focused, key);
            }
        });
        EXPECT_EQ(ask(QStringLiteral("Question?"), c.options), c.code) << c.name;
        EXPECT_EQ(presenter.currentDialog(), nullptr);
    }
}

// OK with an answer field: an answer of spaces only, or one the caller disallows (in any letter
// case), is refused with a low beep and the dialog stays; a good one is taken without the spaces
// around it. Enter in the field acts as OK.
TEST_F(MsgBoxTest, AnswerFieldRefusesEmptyAndDisallowedAnswers)
{
    const struct {
        const char* typed;
        bool enter; // else OK is clicked
        bool accepted;
    } attempts[] = {
        {"   ", true, false},    {"", false, false},       {"bob", true, false},
        {" ANN ", false, false}, {"  Bobby ", true, true},
    };
    QString answer = QStringLiteral("Player 3");
    QString proposed;
    whenShown([&](frmMsgBox& dialog) {
        proposed = dialog.txtAnswer()->text();
        for (const auto& a : attempts) {
            dialog.txtAnswer()->setText(QLatin1String(a.typed));
            if (a.enter) {
                QTest::keyClick(dialog.txtAnswer(), Qt::Key_Return);
            } else {
                click(dialog.cmd1());
                // OK acts when its Click comes, a quarter of a second later: the beep tells.
                if (!a.accepted) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return soundPlayed(); }, kWaitMs)) << a.typed;
                }
            }
            if (a.accepted)
                return;
            EXPECT_TRUE(dialog.isVisible()) << a.typed;
            EXPECT_EQ(played(), QStringList{QStringLiteral("lowbeep")}) << a.typed;
        }
    });
    EXPECT_EQ(ask(QStringLiteral("Your name?"), 33, answer, QStringLiteral("Ann,BOB")), 1);
    EXPECT_EQ(proposed, QStringLiteral("Player 3"));
    EXPECT_EQ(answer, QStringLiteral("Bobby"));
    EXPECT_EQ(played(), QStringList{QStringLiteral("highbeep")});
}

TEST_F(MsgBoxTest, WithNothingDisallowedAnyAnswerIsTakenAndCancelLeavesAtOnce)
{
    const struct {
        const char* typed;
        bool ok;
        int code;
    } cases[] = {{"x", true, 1}, {"", false, 2}, {"   ", false, 2}, {"Ann", false, 2}};
    for (const auto& c : cases) {
        QString answer = QLatin1String(c.typed);
        whenShown([&](frmMsgBox& dialog) { click(c.ok ? dialog.cmd1() : dialog.cmd2()); });
        EXPECT_EQ(ask(QStringLiteral("Name?"), 33, answer), c.code) << c.typed;
        EXPECT_EQ(played(), QStringList{QStringLiteral("highbeep")}) << c.typed;
        if (c.ok) {
            EXPECT_EQ(answer, QLatin1String(c.typed));
        }
    }
}

// The field takes every letter a name needs (V included), at most 12 characters, and refuses
// pasted text.
TEST_F(MsgBoxTest, AnswerFieldTakesTheLetterVAndRefusesPaste)
{
    QString answer;
    whenShown([&](frmMsgBox& dialog) {
        QLineEdit* field = dialog.txtAnswer();
        // Typing goes to the field whenever the dialog becomes the active window.
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_TRUE(field->hasFocus());
        field->clear();
        QTest::keyClicks(field, QStringLiteral("Vivi V"));
        EXPECT_EQ(field->text(), QStringLiteral("Vivi V"));
        QTest::keyClick(field, 'V');
        QTest::keyClick(field, 'v');
        EXPECT_EQ(field->text(), QStringLiteral("Vivi VVv"));
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(field->text(), QStringLiteral("Vivi VVv"));
        QTest::keyClicks(field, QStringLiteral("abcdefgh"));
        EXPECT_EQ(field->text(), QStringLiteral("Vivi VVvabcd"));
        QTest::keyClick(field, Qt::Key_Enter);
    });
    EXPECT_EQ(ask(QStringLiteral("Name?"), 33, answer), 1);
    EXPECT_EQ(answer, QStringLiteral("Vivi VVvabcd"));
}

TEST_F(MsgBoxTest, CancelDialogEndsAYesNoQuestionWithNoAndWithoutASound)
{
    whenShown([](frmMsgBox& dialog) { dialog.CancelDialog(MsgBoxResult::No); });
    EXPECT_EQ(ask(QStringLiteral("Abandon this game?"), 4), MsgBoxResult::No);
    EXPECT_TRUE(played().isEmpty());

    // Escape (or closing the window) is the second button.
    whenShown([](frmMsgBox& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_EQ(ask(QStringLiteral("Abandon this game?"), 4), MsgBoxResult::No);
    EXPECT_EQ(played(), QStringList{QStringLiteral("highbeep")});
}

// A question asked while another waits (from a timer, as the game clock does) closes the first
// with No: the first caller acts on No, the second gets its own answer.
TEST_F(MsgBoxTest, ANewQuestionDisplacesTheOpenOne)
{
    int second = 0;
    QString secondAnswer;
    QPointer<frmMsgBox> first;
    whenShown([&](frmMsgBox& dialog) {
        first = &dialog;
        whenShown([&](frmMsgBox& next) {
            EXPECT_NE(&next, first.data());
            EXPECT_FALSE(first->isVisible());
            QTest::keyClicks(next.txtAnswer(), QStringLiteral("Zed"));
            QTest::keyClick(next.txtAnswer(), Qt::Key_Return);
        });
        second = ask(QStringLiteral("Time is up. Play on?"), 33, secondAnswer);
    });
    QString firstAnswer = QStringLiteral("kept?");
    EXPECT_EQ(ask(QStringLiteral("Abandon this game?"), 4, firstAnswer), MsgBoxResult::No);
    EXPECT_EQ(second, MsgBoxResult::Ok);
    EXPECT_EQ(secondAnswer, QStringLiteral("Zed"));
    EXPECT_EQ(played(), QStringList{QStringLiteral("highbeep")}); // the displaced one is silent
    EXPECT_EQ(presenter.currentDialog(), nullptr);
    EXPECT_TRUE(first.isNull()); // each dialog is gone once its call returns

    // The rule holds the next time too: nothing is left pending.
    whenShown([](frmMsgBox& dialog) { click(dialog.cmd1()); });
    EXPECT_EQ(ask(QStringLiteral("Again?"), 4), MsgBoxResult::Yes);
}

TEST_F(MsgBoxTest, TimersOfTheWindowKeepRunningWhileTheDialogWaits)
{
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
    clock.start(10);
    whenShown([&](frmMsgBox& dialog) {
        QTimer::singleShot(300, &dialog, [&dialog] { click(dialog.cmd2()); });
    });
    EXPECT_EQ(ask(QStringLiteral("Paused."), 0), MsgBoxResult::Ok);
    EXPECT_GE(ticks, 20); // about 55 in the 550 ms the dialog stayed open
}

TEST_F(MsgBoxTest, LayoutFontsColoursAndPlacementOverTheOwner)
{
    const QColor skinText = ColourFromNumber(skin.FontColour());
    EXPECT_EQ(skinText, QColor(0x1E, 0x2D, 0x5A)); // Meadow's Colour=5A2D1E: red is lowest
    QWidget* parentSeen = nullptr;
    whenShown([&](frmMsgBox& dialog) {
        parentSeen = dialog.parentWidget();
        EXPECT_EQ(dialog.size(), QSize(312, 179));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // a fixed border
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);
        EXPECT_TRUE(dialog.isModal());
        const QPoint centre = dialog.frameGeometry().center();
        const QPoint ownerCentre = owner.frameGeometry().center();
        EXPECT_LE((centre - ownerCentre).manhattanLength(), 2);

        const struct {
            QWidget* control;
            QRect place;
            double points;
            bool bold;
        } controls[] = {
            {dialog.Label(), {9, 9, 294, 131}, 16, false}, // the caller's font size
            {dialog.bigLabel(), {8, 39, 302, 46}, 20.25, true},
            {dialog.txtAnswer(), {21, 89, 267, 25}, 9.75, true},
            {dialog.cmd1(), {20, 144, 120, 24}, 9.75, true},
            {dialog.cmd2(), {170, 144, 120, 24}, 9.75, true},
        };
        // Buttons and texts stay inside the dialog picture's inner frame, 6.5 pixels in.
        const QRect inner = dialog.rect().adjusted(7, 7, -7, -7);
        for (QWidget* control :
             {static_cast<QWidget*>(dialog.Label()), static_cast<QWidget*>(dialog.lblDetail()),
              static_cast<QWidget*>(dialog.cmd1()), static_cast<QWidget*>(dialog.cmd2())})
            EXPECT_TRUE(inner.contains(control->geometry())) << control->objectName().toStdString();
        for (const auto& c : controls) {
            EXPECT_EQ(c.control->geometry(), c.place) << c.control->objectName().toStdString();
            EXPECT_EQ(c.control->font().family(), QStringLiteral("DejaVu Sans"));
            EXPECT_DOUBLE_EQ(c.control->font().pointSizeF(), c.points);
            EXPECT_EQ(c.control->font().bold(), c.bold);
        }
        EXPECT_EQ(dialog.Label()->forecolor(), skinText);
        EXPECT_EQ(dialog.bigLabel()->forecolor(), skinText);
        // The first paragraph above the large line, the rest under it.
        EXPECT_EQ(dialog.Label()->caption(), QStringLiteral("Well done!"));
        EXPECT_TRUE(dialog.lblDetail()->isVisible());
        EXPECT_EQ(dialog.lblDetail()->caption(), QStringLiteral("A new level."));
        EXPECT_TRUE(dialog.bigLabel()->isVisible());
        EXPECT_EQ(dialog.bigLabel()->caption(), QStringLiteral("1,250"));
        for (AnimButton* button : {dialog.cmd1(), dialog.cmd2()}) {
            EXPECT_EQ(button->ForeColor(), QColor(224, 224, 255));
            EXPECT_EQ(button->VAlign(), 4);
            EXPECT_TRUE(button->UseAlphaBlend()); // the skin's frames carry alpha
            EXPECT_EQ(button->AnimFrameCount(), 3);
        }
        dialog.CancelDialog(1);
    });
    QString answer;
    ask(QStringLiteral("Well done!\r\nA new level."), 1, answer, QString(),
        QStringLiteral("1,250"));
    EXPECT_EQ(parentSeen, &owner);

    whenShown([](frmMsgBox& dialog) {
        EXPECT_FALSE(dialog.bigLabel()->isVisible());
        EXPECT_FALSE(dialog.lblDetail()->isVisible());
        dialog.CancelDialog(1);
    });
    ask(QStringLiteral("No large line."), 0);
}

// A message longer than the designed text is drawn smaller until it fits; with a large line,
// until its first paragraph stays on the one line above the large line and each paragraph under
// it on a line of its own (no phrase broken in two), without reaching the large line.
TEST_F(MsgBoxTest, ALongMessageIsDrawnSmallerUntilItFits)
{
    const QString firstLine = QStringLiteral("Congratulations, today's Daily Test is done!");
    const QString message = firstLine + QStringLiteral("\r\n\r\n\r\n") +
                            QStringLiteral("Level 3 of Bubble Pop is now open!\r\nSee you "
                                           "tomorrow for the next test.");
    whenShown([&](frmMsgBox& dialog) {
        const QFont font = dialog.Label()->font();
        EXPECT_LT(font.pointSizeF(), 16);
        const QFontMetricsF metrics(font);
        EXPECT_LE(metrics.horizontalAdvance(firstLine), dialog.Label()->width());
        const QRectF room(QPointF(0, 0), QSizeF(dialog.Label()->size()));
        EXPECT_LE(
            metrics
                .boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, dialog.Label()->caption())
                .height(),
            room.height());
        const QFontMetricsF detail(dialog.lblDetail()->font());
        for (const QString& line : dialog.lblDetail()->caption().split(QLatin1Char('\n')))
            EXPECT_LE(detail.horizontalAdvance(line), dialog.lblDetail()->width())
                << line.toStdString();
        EXPECT_GE(dialog.lblDetail()->font().pointSizeF(), 10);
        EXPECT_GE(dialog.lblDetail()->y(), dialog.bigLabel()->geometry().bottom());
        dialog.CancelDialog(1);
    });
    QString answer;
    ask(message, 0, answer, QString(), QStringLiteral("329 points"));

    whenShown([](frmMsgBox& dialog) {
        EXPECT_DOUBLE_EQ(dialog.Label()->font().pointSizeF(), 16); // a short one keeps its size
        dialog.CancelDialog(1);
    });
    ask(QStringLiteral("Short."), 0);
}

// On a 120 dots-per-inch display places, sizes and fonts are divided by 1.25 once, the caller's
// font size included, so that texts keep their designed pixel sizes.
TEST_F(MsgBoxTest, OnADenserDisplayTheDesignIsScaledOnce)
{
    const FixedScreenInfo dense({1280, 1024}, 120, 120);
    frmMsgBox dialog(skin, sounds, resources, &dense);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.size(), QSize(250, 143));
        EXPECT_EQ(dialog.cmd2()->geometry(), QRect(136, 115, 96, 19));
        EXPECT_DOUBLE_EQ(dialog.Label()->font().pointSizeF(), 12.8);
        EXPECT_DOUBLE_EQ(dialog.bigLabel()->font().pointSizeF(), 16.2);
        EXPECT_DOUBLE_EQ(dialog.txtAnswer()->font().pointSizeF(), 7.8);
        dialog.CancelDialog(2);
    });
    EXPECT_EQ(
        dialog.ShowMsgBox(&owner, QStringLiteral("Name?"), 33, 16, QString(), QString(), QString()),
        2);
}

// What a person sees: the skin's dialog picture, both buttons drawn from the "Button120" set
// with their captions, and the message inside its label.
TEST_F(MsgBoxTest, DrawsTheSkinsPictureAndButtons)
{
    const QImage picture = skin.DialogPicture();
    ASSERT_EQ(picture.size(), QSize(312, 179));
    whenShown([&](frmMsgBox& dialog) {
        const QImage shot = dialog.grab().toImage();
        // A corner no control covers shows the picture.
        EXPECT_EQ(shot.pixelColor(2, 176), picture.pixelColor(2, 176));
        for (AnimButton* button : {dialog.cmd1(), dialog.cmd2()}) {
            EXPECT_EQ(button->DrawnPicture(), 1);
            const QImage drawn = button->Surface();
            ASSERT_FALSE(drawn.isNull());
            // Drawn over the background: the middle of the button differs from the picture.
            EXPECT_NE(drawn.pixelColor(60, 12), picture.pixelColor(button->x() + 60, 163));
        }
        // Three lines of the program's longest kind of question fit the label.
        const QFontMetrics metrics(dialog.Label()->font());
        const QRect needed = metrics.boundingRect(
            QRect(0, 0, 294, 1000), Qt::TextWordWrap | Qt::AlignHCenter, dialog.Label()->caption());
        EXPECT_LE(needed.height(), dialog.Label()->height());
        EXPECT_LE(needed.width(), dialog.Label()->width());
        click(dialog.cmd1());
    });
    EXPECT_EQ(ask(QStringLiteral("Are you sure you want to delete this player and all of "
                                 "their results?"),
                  4),
              MsgBoxResult::Yes);
}

// The dialog moves as a title bar would move it, by its background or its message.
TEST_F(MsgBoxTest, DraggingTheBackgroundOrTheMessageMovesTheDialog)
{
    whenShown([](frmMsgBox& dialog) {
        const struct {
            QWidget* target;
            QPoint at;
        } grips[] = {{&dialog, {10, 165}}, {dialog.Label(), {40, 40}}};
        for (const auto& grip : grips) {
            const QPoint start = dialog.pos();
            const QPointF global = grip.target->mapToGlobal(QPointF(grip.at));
            const auto send = [&](QEvent::Type type, QPointF to, Qt::MouseButtons buttons) {
                QMouseEvent event(type, grip.target->mapFromGlobal(to), to, Qt::LeftButton, buttons,
                                  Qt::NoModifier);
                QCoreApplication::sendEvent(grip.target, &event);
            };
            send(QEvent::MouseButtonPress, global, Qt::LeftButton);
            send(QEvent::MouseMove, global + QPointF(30, 20), Qt::LeftButton);
            send(QEvent::MouseButtonRelease, global + QPointF(30, 20), Qt::NoButton);
            EXPECT_EQ(dialog.pos(), start + QPoint(30, 20))
                << grip.target->objectName().toStdString();
        }
        dialog.CancelDialog(1);
    });
    ask(QStringLiteral("Drag me."), 0);
}

// A skin without the "Button120" set still gives buttons that can be pressed.
TEST(MsgBoxWithoutButtonPictures, ButtonsAreDrawnPlainAndStillAnswer)
{
    ProgramFolder folder;
    copyDialogFiles(folder, false);
    FixedScreenInfo screen;
    CSkin skin(folder.filePath(QStringLiteral("skins")), screen);
    skin.SetName(QStringLiteral("Meadow"));
    CResource resources;
    colSound sounds(nullptr);
    frmMsgBox dialog(skin, sounds, resources, &screen);
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(dialog.cmd2()->DrawnPicture(), 1);
        click(dialog.cmd2());
    });
    EXPECT_EQ(dialog.ShowMsgBox(nullptr, QStringLiteral("Plain."), 0, 16, QString(), QString(),
                                QString()),
              MsgBoxResult::Ok);
}

} // namespace
