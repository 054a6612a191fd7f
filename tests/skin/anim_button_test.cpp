#include "fixtures.h"
#include "skin/anim_button.h"
#include "skin/frame_set.h"
#include "skin/picture_cache.h"
#include "support/program_folder.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor kNormal(200, 0, 0), kHover(0, 200, 0), kClicked(0, 0, 200), kDisabled(90, 90, 90);
const QColor kAnim[] = {QColor(250, 250, 0), QColor(0, 250, 250), QColor(250, 120, 0)};

FrameSet buttonFrames(int animFrames, int width = 50, int height = 20)
{
    FrameSet frames;
    for (const QColor& colour : {kNormal, kHover, kClicked, kDisabled})
        frames.Add(fixtures::ButtonPicture(width, height, colour));
    for (int i = 0; i < animFrames; ++i)
        frames.Add(fixtures::ButtonPicture(width, height, kAnim[i]));
    return frames;
}

// A deadline for what a busy machine may be slow to do, never reached when all is well.
constexpr int kWaitMs = 10000;

// Runs the event loop until the button shows state; false when it does not within kWaitMs.
bool settlesIn(const AnimButton& button, AnimButton::DrawState state)
{
    return QTest::qWaitFor([&] { return button.State() == state; }, kWaitMs);
}

// Runs the event loop until a timer of the test's own, started now, has fired. Qt serves
// timers that are due in the order they fall due, so a timer of the program under test that was
// running with an interval no longer than ms has fired by then, however slow the machine.
void outlastTimersOf(int ms)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(ms);
    ASSERT_TRUE(fired.wait(kWaitMs));
}

// A container that paints one colour, for the buttons' backgrounds.
class Backdrop : public QWidget {
public:
    QColor colour = QColor(10, 60, 10);

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour); }
};

struct ButtonFixture : testing::Test {
    Backdrop window;
    AnimButton* button = nullptr;

    void SetUp() override
    {
        window.resize(300, 100);
        button = new AnimButton(&window);
        button->setGeometry(0, 0, 120, 20);
        button->SetButtonID(QStringLiteral("Daily"));
        button->SetFrameDelay(0);
        button->SetPics(buttonFrames(3));
        window.show();
        button->GetBackground(&window);
        // Qt drops a pointer move to where the pointer already is: start away from the button.
        QTest::mouseMove(&window, QPoint(250, 80));
    }

    QColor centre() const { return button->Surface().pixelColor(60, 10); }
};

TEST_F(ButtonFixture, OnlyOpaquePixelsOfThePictureAreHit)
{
    EXPECT_EQ(button->PictureLeft(), 35);
    const std::pair<QPoint, bool> cases[] = {
        {{20, 10}, false}, {{34, 10}, false}, {{35, 0}, false},  {{36, 0}, false},
        {{38, 0}, true},   {{35, 10}, true},  {{60, 10}, true},  {{84, 10}, true},
        {{84, 19}, false}, {{85, 10}, false}, {{60, 20}, false},
    };
    for (const auto& [point, hit] : cases)
        EXPECT_EQ(button->HitTest(point), hit) << point.x() << "," << point.y();

    QSignalSpy hover(button, &AnimButton::StartHover);
    QSignalSpy start(button, &AnimButton::StartClick);
    QTest::mouseMove(button, QPoint(35, 0));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(35, 0));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(hover.count(), 0);
    EXPECT_EQ(start.count(), 0);
    EXPECT_FALSE(button->ClickPending());
}

TEST_F(ButtonFixture, HoverPlaysTheAnimationInAndOut)
{
    button->SetFrameDelay(40);
    QList<std::pair<int, qint64>> drawn;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(button, &AnimButton::Drawn, [&](int picture) {
        drawn.append({picture, clock.elapsed()});
    });
    QSignalSpy startHover(button, &AnimButton::StartHover);
    QSignalSpy endHover(button, &AnimButton::EndHover);

    QTest::mouseMove(button, QPoint(60, 10));
    ASSERT_EQ(startHover.count(), 1);
    EXPECT_EQ(startHover.at(0).at(0).toString(), QStringLiteral("Daily"));
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Hover));
    ASSERT_EQ(drawn.size(), 4);
    const int expectedIn[] = {5, 6, 7, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i].first, expectedIn[i]);
        if (i > 0) {
            EXPECT_GE(drawn[i].second - drawn[i - 1].second, 38) << i;
        }
    }
    EXPECT_EQ(centre(), kHover);

    drawn.clear();
    QTest::mouseMove(button, QPoint(20, 10));
    EXPECT_EQ(endHover.count(), 1);
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Normal));
    QList<int> pictures;
    for (const auto& entry : drawn)
        pictures << entry.first;
    EXPECT_EQ(pictures, (QList<int>{7, 6, 5, 1}));
    EXPECT_EQ(centre(), kNormal);
}

// The frames are paced by a timer: the pointer handling returns at once and the rest of the
// program (here a clock ticking every 5 ms) runs on while they play.
TEST_F(ButtonFixture, TimersElsewhereKeepFiringDuringAHoverSequence)
{
    button->SetFrameDelay(40);
    int ticksWhileAnimating = 0;
    QTimer clock;
    clock.setInterval(5);
    QObject::connect(&clock, &QTimer::timeout, [&] {
        if (button->Animating())
            ++ticksWhileAnimating;
    });
    clock.start();
    QSignalSpy done(button, &AnimButton::AnimationDone);

    QTest::mouseMove(button, QPoint(60, 10));
    EXPECT_TRUE(button->Animating());
    EXPECT_EQ(button->State(), AnimButton::DrawState::AnimatingIn);
    // About 24 in the 120 ms of three frames. However busy the machine, the clock (due sooner)
    // ticks at least once in each of the three frame delays.
    const int delays = button->AnimFrameCount();
    ASSERT_TRUE(done.wait(kWaitMs));
    EXPECT_GE(ticksWhileAnimating, delays);
    EXPECT_EQ(button->State(), AnimButton::DrawState::Hover);

    ticksWhileAnimating = 0;
    QTest::mouseMove(button, QPoint(20, 10));
    EXPECT_EQ(button->State(), AnimButton::DrawState::AnimatingOut);
    ASSERT_TRUE(done.wait(kWaitMs));
    EXPECT_GE(ticksWhileAnimating, delays);
    EXPECT_EQ(button->State(), AnimButton::DrawState::Normal);
}

// While its frames play the button acts on no input; what the pointer did meanwhile is acted on
// in order when they end, as it was when the frames held up the whole program.
TEST_F(ButtonFixture, InputDuringTheAnimationIsActedOnInOrderAfterIt)
{
    button->SetFrameDelay(30);
    const struct {
        const char* name;
        bool press;
        bool leave;
        QList<int> drawn; // after the animation in: 5, 6, 7, 2
        int clicks;
        int endHovers;
    } cases[] = {
        {"leave", false, true, {7, 6, 5, 1}, 0, 1},
        {"press", true, false, {3, 1}, 1, 0},
        {"press, then leave", true, true, {3, 1}, 1, 0}, // a clicked button has no hover out
    };
    for (const auto& c : cases) {
        QList<int> drawn;
        QList<QString> order;
        const auto connections = {
            QObject::connect(button, &AnimButton::Drawn, [&](int picture) { drawn << picture; }),
            QObject::connect(button, &AnimButton::AnimationDone, [&] { order << "done"; }),
            QObject::connect(button, &AnimButton::StartClick, [&] { order << "start click"; }),
        };
        QSignalSpy click(button, &AnimButton::Click);
        QSignalSpy endHover(button, &AnimButton::EndHover);

        QTest::mouseMove(button, QPoint(60, 10));
        ASSERT_TRUE(button->Animating()) << c.name;
        if (c.press) {
            QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 10));
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 10));
            EXPECT_FALSE(button->ClickPending()) << c.name; // not while the frames play
        }
        if (c.leave) {
            QTest::mouseMove(button, QPoint(20, 10));
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(button, &leave);
        }
        EXPECT_EQ(endHover.count(), 0) << c.name;

        const QList<int> expected = QList<int>{5, 6, 7, 2} + c.drawn;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return drawn == expected && !button->Animating(); }, kWaitMs))
            << c.name << ": " << drawn.size();
        // The click's picture goes back to normal when Click comes.
        EXPECT_EQ(click.count(), c.clicks) << c.name;
        if (c.clicks > 0) {
            EXPECT_EQ(order, (QList<QString>{"done", "start click"})) << c.name;
        }
        EXPECT_EQ(endHover.count(), c.endHovers) << c.name;
        EXPECT_EQ(button->State(), AnimButton::DrawState::Normal) << c.name;
        for (const auto& connection : connections)
            QObject::disconnect(connection);
        QTest::mouseMove(&window, QPoint(250, 80));
    }

    // Back over it during the animation out: the animation in follows.
    QList<int> drawn;
    QObject::connect(button, &AnimButton::Drawn, [&](int picture) { drawn << picture; });
    QSignalSpy done(button, &AnimButton::AnimationDone);
    QTest::mouseMove(button, QPoint(60, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, kWaitMs));
    QTest::mouseMove(button, QPoint(20, 10));
    QTest::mouseMove(button, QPoint(61, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 3; }, kWaitMs));
    EXPECT_EQ(drawn, (QList<int>{5, 6, 7, 2, 7, 6, 5, 1, 5, 6, 7, 2}));
    EXPECT_EQ(button->State(), AnimButton::DrawState::Hover);
}

// An owner that disables or marks the button while its frames play ends them there.
TEST_F(ButtonFixture, AnOwnersChangeEndsTheSequence)
{
    button->SetFrameDelay(30);
    const struct {
        bool disable;
        AnimButton::DrawState state;
        QColor colour;
    } cases[] = {{true, AnimButton::DrawState::Disabled, kDisabled},
                 {false, AnimButton::DrawState::Clicked, kClicked}};
    for (const auto& c : cases) {
        button->SetButtonEnabled(true);
        button->SetClicked(false);
        QTest::mouseMove(button, QPoint(5, 5));
        QList<int> drawn;
        const auto connection =
            QObject::connect(button, &AnimButton::Drawn, [&](int picture) { drawn << picture; });
        QSignalSpy done(button, &AnimButton::AnimationDone);
        QTest::mouseMove(button, QPoint(60, 10));
        ASSERT_TRUE(button->Animating()) << c.disable;
        if (c.disable)
            button->SetButtonEnabled(false);
        else
            button->SetClicked(true);
        EXPECT_FALSE(button->Animating()) << c.disable;
        // A frame timer left running would have drawn its next frame by then.
        outlastTimersOf(2 * button->FrameDelay());
        EXPECT_EQ(done.count(), 0) << c.disable;
        EXPECT_EQ(drawn, (QList<int>{5, c.disable ? 4 : 3})) << c.disable;
        EXPECT_EQ(button->State(), c.state) << c.disable;
        EXPECT_EQ(centre(), c.colour) << c.disable;
        QObject::disconnect(connection);
    }
}

TEST_F(ButtonFixture, LeavingTheWindowWhileHoveringEndsTheHover)
{
    QTest::mouseMove(button, QPoint(60, 10));
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Hover));
    QSignalSpy endHover(button, &AnimButton::EndHover);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    EXPECT_EQ(endHover.count(), 1);
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Normal));
}

TEST_F(ButtonFixture, PointerGoneWhileTheWindowWasDisabledEndsTheHover)
{
    QTest::mouseMove(button, QPoint(60, 10));
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Hover));
    QSignalSpy endHover(button, &AnimButton::EndHover);
    window.setEnabled(false); // as from a press until its command has run
    QCursor::setPos(window.mapToGlobal(QPoint(250, 80)));
    window.setEnabled(true);
    EXPECT_EQ(endHover.count(), 1);
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Normal));
    // Back over the button, it lights up again.
    QTest::mouseMove(button, QPoint(61, 10));
    EXPECT_TRUE(settlesIn(*button, AnimButton::DrawState::Hover));
}

TEST_F(ButtonFixture, TwoPressesWithinTheClickDelayGiveOneClick)
{
    QSignalSpy start(button, &AnimButton::StartClick);
    QSignalSpy click(button, &AnimButton::Click);
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(start.count(), 1);
    EXPECT_TRUE(button->ClickPending());
    EXPECT_EQ(centre(), kClicked);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 10));
    QTest::mousePress(button, Qt::RightButton, {}, QPoint(60, 10), 50);
    EXPECT_EQ(start.count(), 1);
    ASSERT_TRUE(click.wait(kWaitMs));
    EXPECT_GE(clock.elapsed(), AnimButton::kClickDelayMs - 10);
    // A click delay the second press had started would have run out by then.
    outlastTimersOf(AnimButton::kClickDelayMs + 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(click.at(0).at(0).toString(), QStringLiteral("Daily"));
    EXPECT_FALSE(button->ClickPending());
    EXPECT_EQ(button->State(), AnimButton::DrawState::Normal);
}

TEST_F(ButtonFixture, StickyKeepsTheClickedPictureAndToggleLetsHoverBack)
{
    const struct {
        bool toggle;
        AnimButton::DrawState afterMove;
        int hovers;
    } cases[] = {{false, AnimButton::DrawState::Clicked, 0},
                 {true, AnimButton::DrawState::Hover, 1}};
    for (const auto& c : cases) {
        button->SetSticky(true);
        button->SetToggle(c.toggle);
        button->SetClicked(false);
        QSignalSpy click(button, &AnimButton::Click);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 10));
        ASSERT_TRUE(click.wait(kWaitMs));
        EXPECT_EQ(button->State(), AnimButton::DrawState::Clicked) << c.toggle;
        QSignalSpy hover(button, &AnimButton::StartHover);
        QTest::mouseMove(button, QPoint(61, 10));
        EXPECT_EQ(hover.count(), c.hovers) << c.toggle;
        EXPECT_TRUE(settlesIn(*button, c.afterMove)) << c.toggle;
        QTest::mouseMove(button, QPoint(5, 5));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !button->Animating(); }, kWaitMs));
    }
}

TEST_F(ButtonFixture, ClickedToggleButtonReturnsToClickedWithoutAnimationOut)
{
    button->SetToggle(true);
    button->SetClicked(true);
    EXPECT_EQ(centre(), kClicked);
    QTest::mouseMove(button, QPoint(60, 10));
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Hover));
    QList<int> drawn;
    QObject::connect(button, &AnimButton::Drawn, [&](int picture) { drawn << picture; });
    QTest::mouseMove(button, QPoint(20, 10));
    ASSERT_TRUE(settlesIn(*button, AnimButton::DrawState::Clicked));
    EXPECT_EQ(drawn, QList<int>{3});
}

TEST_F(ButtonFixture, DisabledButtonIgnoresThePointer)
{
    button->SetButtonEnabled(false);
    EXPECT_EQ(centre(), kDisabled);
    QSignalSpy start(button, &AnimButton::StartClick);
    QSignalSpy hover(button, &AnimButton::StartHover);
    const auto pointerOver = [&] {
        QTest::mouseMove(button, QPoint(60, 10));
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(60, 10));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(60, 10));
        QTest::mouseMove(button, QPoint(20, 10));
    };
    pointerOver();
    // The owner's mark changes the picture of a disabled button, never its deafness.
    button->SetToggle(true);
    button->SetClicked(true);
    EXPECT_EQ(centre(), kClicked);
    pointerOver();
    button->SetClicked(false);
    EXPECT_EQ(button->State(), AnimButton::DrawState::Normal);
    EXPECT_EQ(centre(), kNormal);
    pointerOver();
    EXPECT_EQ(start.count(), 0);
    EXPECT_EQ(hover.count(), 0);
    EXPECT_FALSE(button->ClickPending());
}

// Tab reaches enabled buttons in order and skips a disabled one, arrows move as Tab does,
// Space and Enter press the focused button, a click does not take the focus from what has it,
// and the ring shows only for focus the keyboard moved.
TEST_F(ButtonFixture, TheKeyboardReachesAndPressesEnabledButtons)
{
    auto* disabled = new AnimButton(&window);
    disabled->setGeometry(130, 0, 50, 20);
    disabled->SetPics(buttonFrames(0));
    disabled->SetButtonEnabled(false);
    auto* last = new AnimButton(&window);
    last->setGeometry(190, 0, 50, 20);
    last->SetButtonID(QStringLiteral("Exit"));
    last->SetPics(buttonFrames(0));
    disabled->show();
    last->show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
    window.setFocus();
    QSignalSpy click(button, &AnimButton::Click);
    QSignalSpy lastClick(last, &AnimButton::Click);

    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->FocusRingShown());
    // The picture's top edge in the palette's Highlight colour (within the antialiasing).
    const auto ringAt = [](AnimButton* shown, int x) {
        const QColor seen = shown->grab().toImage().pixelColor(x, 1);
        const QColor ring = shown->palette().color(QPalette::Highlight);
        return std::abs(seen.red() - ring.red()) + std::abs(seen.green() - ring.green()) +
                   std::abs(seen.blue() - ring.blue()) <
               16;
    };
    EXPECT_TRUE(ringAt(button, 37));
    QTest::keyClick(button, Qt::Key_Right);
    EXPECT_TRUE(last->hasFocus()) << "the disabled button takes no focus";
    QTest::keyClick(last, Qt::Key_Left);
    EXPECT_TRUE(button->hasFocus());

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(button, key);
        EXPECT_EQ(centre(), kClicked);
        ASSERT_TRUE(click.wait(kWaitMs)) << key;
        EXPECT_EQ(click.takeFirst().at(0).toString(), QStringLiteral("Daily"));
    }
    QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(25, 10));
    ASSERT_TRUE(lastClick.wait(kWaitMs));
    EXPECT_TRUE(button->hasFocus()) << "a click leaves the focus where it was";
    EXPECT_FALSE(ringAt(last, 25));

    window.setFocus(Qt::MouseFocusReason);
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(button->FocusRingShown());
}

// Assistive technology sees a push button named by its caption (or its tooltip), disabled when
// the button is, and pressing it through its action clicks it.
TEST_F(ButtonFixture, AssistiveTechnologySeesANamedButtonItCanPress)
{
    button->setToolTip(QStringLiteral("Play the daily test"));
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->role(), QAccessible::Button);
    EXPECT_EQ(seen->text(QAccessible::Name), QStringLiteral("Play the daily test"));
    button->SetCaption(QStringLiteral("&Daily Test"));
    EXPECT_EQ(seen->text(QAccessible::Name), QStringLiteral("Daily Test"));

    QSignalSpy click(button, &AnimButton::Click);
    QAccessibleActionInterface* actions = seen->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(click.wait(kWaitMs));

    button->SetButtonEnabled(false);
    EXPECT_TRUE(seen->state().disabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    outlastTimersOf(AnimButton::kClickDelayMs + 1);
    EXPECT_EQ(click.count(), 1);
}

TEST_F(ButtonFixture, KeyColourCornersShowTheBackgroundTakenOnce)
{
    const QColor first = window.colour;
    EXPECT_EQ(button->Surface().pixelColor(35, 0), first);
    EXPECT_EQ(button->Surface().pixelColor(5, 5), first);
    window.colour = Qt::white;
    button->GetBackground(&window);
    button->Draw();
    EXPECT_EQ(button->Surface().pixelColor(35, 0), first);
}

TEST_F(ButtonFixture, AlphaBlendFallsBackToTheKeyColourForGood)
{
    button->SetUseAlphaBlend(true);
    button->Draw();
    EXPECT_FALSE(button->UseAlphaBlend());
    EXPECT_EQ(centre(), kNormal);
    EXPECT_EQ(button->Surface().pixelColor(35, 0), window.colour);

    // Pictures with alpha blend over the background: half-transparent red over dark green.
    FrameSet alpha;
    QImage half(50, 20, QImage::Format_ARGB32_Premultiplied);
    half.fill(qRgba(100, 0, 0, 128));
    for (int i = 0; i < 4; ++i)
        alpha.Add(half);
    button->SetPics(alpha);
    button->SetUseAlphaBlend(true);
    button->Draw();
    EXPECT_TRUE(button->UseAlphaBlend());
    const QColor blended = centre();
    EXPECT_NEAR(blended.red(), 100 + 10 * 127 / 255, 1);
    EXPECT_NEAR(blended.green(), 60 * 127 / 255, 1);
}

TEST_F(ButtonFixture, FewerThanFourPicturesDrawAndHitNothing)
{
    FrameSet three;
    for (int i = 0; i < 3; ++i)
        three.Add(fixtures::ButtonPicture(50, 20, kNormal));
    AnimButton empty(&window);
    empty.setGeometry(0, 30, 120, 20);
    empty.SetPics(three);
    empty.Draw();
    EXPECT_TRUE(empty.Surface().isNull());
    EXPECT_FALSE(empty.HitTest(QPoint(60, 10)));
}

TEST(AnimButtonCaption, AmpersandUnderlinesTheNextLetter)
{
    const auto render = [](const QString& caption) {
        AnimButton button;
        button.resize(120, 40);
        FrameSet frames;
        for (int i = 0; i < 4; ++i)
            frames.Add(fixtures::ButtonPicture(120, 40, Qt::white));
        button.SetPics(frames);
        button.SetForeColor(Qt::black);
        button.SetVAlign(4);
        button.SetCaption(caption);
        button.Draw();
        return button.Surface();
    };
    const auto darkRows = [](const QImage& image) {
        QList<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    rows << y;
                    break;
                }
        return rows;
    };
    // The columns where anything dark was drawn, from the first to the last.
    const auto inkWidth = [](const QImage& image) {
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 4; x < image.width() - 4; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right - left + 1;
    };
    const QList<int> plain = darkRows(render(QStringLiteral("L")));
    const QList<int> underlined = darkRows(render(QStringLiteral("&L")));
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_GT(underlined.last(), plain.last());

    // "&&" shows one ampersand, not underlined; "&&&&" shows two.
    const QImage one = render(QStringLiteral("&&"));
    const QList<int> oneRows = darkRows(one);
    ASSERT_FALSE(oneRows.isEmpty());
    EXPECT_LT(oneRows.last(), underlined.last()) << "no underline";
    const int glyph = QFontMetrics(QApplication::font()).boundingRect(QLatin1Char('&')).width();
    ASSERT_GT(glyph, 4);
    EXPECT_NEAR(inkWidth(one), glyph, 2);
    EXPECT_GT(inkWidth(render(QStringLiteral("&&&&"))), glyph * 3 / 2 + 2);
    EXPECT_NE(one, render(QStringLiteral("&")));
}

TEST(AnimButtonCaption, WordWrapStartsAtCaptionY)
{
    AnimButton button;
    button.resize(60, 80);
    FrameSet frames;
    for (int i = 0; i < 4; ++i)
        frames.Add(fixtures::ButtonPicture(60, 80, Qt::white));
    button.SetPics(frames);
    button.SetForeColor(Qt::black);
    button.SetWordWrap(true);
    button.SetCaptionY(30);
    button.SetCaption(QStringLiteral("Word wrapped caption"));
    button.Draw();
    int first = -1, last = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 4; x < 56; ++x)
            if (qGray(button.Surface().pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
            }
    EXPECT_GE(first, 30);
    EXPECT_GT(last - first, button.fontMetrics().height()); // more than one line
}

TEST(FrameSetFiles, MissingPicturesMoveLaterOnesUp)
{
    ProgramFolder folder;
    for (const char* extension : {".tif", ".gif"}) {
        const QString dir =
            folder.filePath(QStringLiteral("skin%1/").arg(QLatin1String(extension)));
        const std::pair<const char*, QColor> files[] = {
            {"PlayerTabnormal", kNormal},     {"PlayerTabclicked", kClicked},
            {"PlayerTabdisabled", kDisabled}, {"PlayerTabanim01", kAnim[0]},
            {"PlayerTabanim02", kAnim[1]},    {"PlayerTabanim04", kAnim[2]},
        };
        for (const auto& [name, colour] : files)
            fixtures::Write(dir + QLatin1String(name) + QLatin1String(extension),
                            fixtures::ButtonPicture(50, 20, colour));
        FrameSet frames;
        LoadFrameSet(frames, dir, QStringLiteral("playertab"), QStringLiteral("PlayerTab"),
                     QLatin1String(extension));
        ASSERT_EQ(frames.Count(), 5) << extension;
        const QColor expected[] = {kNormal, kClicked, kDisabled, kAnim[0], kAnim[1]};
        for (int i = 0; i < 5; ++i) {
            const QColor got = frames.Picture(i + 1).pixelColor(25, 10);
            EXPECT_NEAR(got.red(), expected[i].red(), 8) << extension << i;
            EXPECT_NEAR(got.blue(), expected[i].blue(), 8) << extension << i;
        }
    }

    // On a button the shifted set shows its clicked picture on hover.
    FrameSet frames;
    LoadFrameSet(frames, folder.filePath(QStringLiteral("skin.tif")), QStringLiteral("PlayerTab"));
    AnimButton button;
    button.resize(50, 20);
    button.SetPics(frames);
    button.SetFrameDelay(0);
    button.show();
    QTest::mouseMove(&button, QPoint(25, 10));
    ASSERT_TRUE(settlesIn(button, AnimButton::DrawState::Hover));
    EXPECT_EQ(button.Surface().pixelColor(25, 10), kClicked);
    button.SetButtonEnabled(false);
    EXPECT_EQ(button.Surface().pixelColor(25, 10), kAnim[0]);

    // A file that exists but does not decode is raised.
    folder.write(QStringLiteral("bad/Xnormal.tif"), "II*\0broken");
    EXPECT_ANY_THROW(
        LoadFrameSet(frames, folder.filePath(QStringLiteral("bad")), QStringLiteral("X")));
    EXPECT_FALSE(AddFrameIfExists(frames, folder.filePath(QStringLiteral("bad"))));

    // Through a cache only the first picture is decoded at once: a later one that does not
    // decode is found when it is drawn, and draws as nothing.
    fixtures::Write(folder.filePath(QStringLiteral("late/Ynormal.tif")),
                    fixtures::ButtonPicture(50, 20, kNormal));
    folder.write(QStringLiteral("late/Yhover.tif"), "II*\0broken");
    PictureCache cache;
    LoadFrameSet(frames, folder.filePath(QStringLiteral("late")), QStringLiteral("Y"), &cache);
    ASSERT_EQ(frames.Count(), 2);
    EXPECT_EQ(cache.DecodeCount(), 1);
    EXPECT_EQ(frames.Picture(1).pixelColor(25, 10), kNormal);
    EXPECT_TRUE(frames.Picture(2).isNull());
    EXPECT_TRUE(frames.Picture(2).isNull()); // tried once
    EXPECT_EQ(cache.DecodeCount(), 2);
}

} // namespace
