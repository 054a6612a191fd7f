// The main window's modes, commands and game lists on a real window with the default skin and
// games of the three categories.
#include "app/ini.h"
#include "app/settings.h"
#include "data/game_played.h"
#include "data/player_game.h"
#include "data/workout.h"
#include "main_window_fixture.h"
#include "mainwindow/game_panel.h"
#include "mainwindow/program_state.h"
#include "platform/help_viewer.h"
#include "screens/awards.h"
#include "screens/level_selector.h"
#include "screens/player_list.h"
#include "screens/settings_dialog.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "sound/sound_collection.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using enum ScreenMode;

namespace {

// Starts the program in SetUp, so every test begins with a main window and the recording game host
// attached. No player is chosen until a test calls choosePlayer. A fatal failure in SetUp makes
// gtest skip the test body.
class ModesTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(start());
    }

    // Sends a button id through the window's dispatcher, as a click on that button does. The first
    // argument is always 0 here.
    void command(const QString& id) { window()->DoCommand(0, id); }

    // Puts the window on a game's ready screen through the list, as clicks do.
    void openGame(ScreenMode listMode, const QString& gameId)
    {
        // The list mode is set first because the same id means that list's tile only while the
        // list is shown. In the main menu row of GameButtonOpensTheReadyScreenOfItsList, "Shapes"
        // leaves the mode unchanged.
        window()->SetGameMode(listMode);
        command(gameId);
    }

    // Collects only the visible buttons, in panel index order from 0. Hidden or null entries are
    // skipped, so a test compares what the user would see and not buttons left from an earlier
    // mode.
    QStringList panelIds() const
    {
        QStringList ids;
        for (int i = 0; i < window()->panel().Count(); ++i) {
            AnimButton* button = window()->panel().Button(i);
            if (button && button->isVisible())
                ids.append(button->ButtonID());
        }
        return ids;
    }

    // True as soon as one button of the group is visible. The skin's buttons are indexed from 1 to
    // Count inclusive, unlike the panel, which starts at 0.
    bool groupShown(const QString& group) const
    {
        bool any = false;
        for (int i = 1; i <= window()->skinButtons().Count(); ++i) {
            AnimButton* b = window()->skinButtons().Item(i);
            if (b->GroupName() == group)
                any = any || b->isVisible();
        }
        return any;
    }
};

// Each row gives the mode BACK is pressed in, the resulting mode and the host call expected, where
// an empty call means the host must not be asked anything. Playing, paused and
// instructions-during-play modes stay put and leave the work to the game.
TEST_F(ModesTest, BackRuleByMode)
{
    choosePlayer();
    struct Case {
        ScreenMode from;
        std::optional<ScreenMode> returnMode; // the mode before, for pause and instructions
        ScreenMode expectedMode;
        QString hostCall;
    };
    const QList<Case> cases = {
        {frmCogwell::MainMenu, {}, frmCogwell::PlayerList, {}},
        {frmCogwell::PlayerList, {}, frmCogwell::PlayerList, {}},
        {frmCogwell::Progress, {}, frmCogwell::MainMenu, {}},
        {frmCogwell::PracticeList, {}, frmCogwell::MainMenu, {}},
        {frmCogwell::RewardList, {}, frmCogwell::MainMenu, {}},
        {frmCogwell::DailyList, {}, frmCogwell::MainMenu, {}},
        {frmCogwell::PracticeReady, {}, frmCogwell::PracticeList, {}},
        {frmCogwell::RewardReady, {}, frmCogwell::RewardList, {}},
        {frmCogwell::DailyReady, {}, frmCogwell::DailyList, {}},
        {frmCogwell::PracticePlaying, {}, frmCogwell::PracticePlaying, "abandon"},
        {frmCogwell::DailyPlaying, {}, frmCogwell::DailyPlaying, "abandon"},
        {frmCogwell::Paused, frmCogwell::RewardPlaying, frmCogwell::Paused, "toggle pause"},
        {frmCogwell::InstructionsMode, frmCogwell::DailyPlaying, frmCogwell::InstructionsMode,
         "toggle pause"},
        {frmCogwell::InstructionsMode, frmCogwell::PracticeReady, frmCogwell::PracticeReady, {}},
    };
    // A current game is set once for all rows, so the ready and playing modes have a game to refer
    // to.
    state().selection.setCurrentGame(state().Games->GameByID(QStringLiteral("Shapes")));
    for (const Case& c : cases) {
        // Cleared per row, so each expectation sees only the call made by this row's BACK.
        host.calls.clear();
        // The return mode is entered before the tested mode, so pause and instructions remember
        // where they came from. Instructions opened from PracticeReady go back there with no host
        // call; instructions opened from DailyPlaying stay and only toggle pause.
        if (c.returnMode)
            window()->SetGameMode(*c.returnMode);
        window()->SetGameMode(c.from);
        command(QStringLiteral("BACK"));
        EXPECT_EQ(window()->GameMode(), c.expectedMode) << "from " << ModeNumber(c.from);
        EXPECT_EQ(host.calls.join(','), c.hostCall) << "from " << ModeNumber(c.from);
    }
}

// Ids are matched regardless of letter case. Practice, RewardGames, Daily and Progress leave the
// main menu only when a player is current. An unknown id, or "Exercise", leaves the main menu as
// it is.
TEST_F(ModesTest, CommandsIgnoreLetterCaseAndNeedAPlayerWhereTheyShowAPlayersGames)
{
    struct Case {
        QString id;
        bool withPlayer;
        ScreenMode expectedMode;
    };
    const QList<Case> cases = {
        {"mainmenu", false, frmCogwell::MainMenu},    {"PRACTICE", true, frmCogwell::PracticeList},
        {"practice", false, frmCogwell::MainMenu},    {"rewardgames", true, frmCogwell::RewardList},
        {"RewardGames", false, frmCogwell::MainMenu}, {"Daily", true, frmCogwell::DailyList},
        {"daily", false, frmCogwell::MainMenu},       {"Progress", true, frmCogwell::Progress},
        {"progress", false, frmCogwell::MainMenu},    {"Exercise", true, frmCogwell::MainMenu},
        {"no such game", true, frmCogwell::MainMenu}, {"Player", true, frmCogwell::PlayerList},
    };
    for (const Case& c : cases) {
        // choosePlayer adds a new player on every call. So each row with a player gets a fresh
        // one, and rows without a player clear the selection with a null pointer.
        state().selection.setCurrentPlayer(c.withPlayer ? choosePlayer() : colPlayer::Ptr());
        window()->SetGameMode(frmCogwell::MainMenu);
        command(c.id);
        EXPECT_EQ(window()->GameMode(), c.expectedMode) << c.id.toStdString();
    }
}

// The name tab's caption stays clear of the person emblem at its left end: a long name of wide
// letters is set smaller (and shortened only if it still does not fit); a short one keeps its
// size.
TEST_F(ModesTest, NameTabFitsALongNameBesideItsEmblem)
{
    // Room for the emblem is kept at both ends of the tab, so the caption gets the tab width minus
    // 104. For example, a 300-pixel tab leaves 196 pixels.
    constexpr int kEmblemRoom = 52;
    for (const char* name : {"Ann", "WWWWWWWWWWWW"}) {
        choosePlayer(QLatin1String(name));
        const AnimButton* tab = window()->nameTab();
        const int room = tab->width() - 2 * kEmblemRoom;
        EXPECT_LE(QFontMetrics(tab->Font()).horizontalAdvance(tab->Caption()), room) << name;
        // Shrinking stops at 11 pixels; past that the caption is shortened instead.
        EXPECT_GE(tab->Font().pixelSize(), 11) << name;
    }
    // Even a shortened long name still begins with its own first letter.
    EXPECT_EQ(window()->nameTab()->Caption().front(), u'W');
    // Choosing a short name after the long one gives back the 16-pixel font, so the smaller size
    // does not carry over to the next player.
    choosePlayer(QStringLiteral("Ann"));
    EXPECT_EQ(window()->nameTab()->Caption(), QStringLiteral("Ann"));
    EXPECT_EQ(window()->nameTab()->Font().pixelSize(), 16);
}

TEST_F(ModesTest, MainMenuButtonsFollowTheCurrentPlayer)
{
    // With no current player, the buttons that show a player's games are disabled and the name tab
    // is hidden.
    window()->SetGameMode(frmCogwell::MainMenu);
    for (const char* id : {"Practice", "Daily", "Progress"})
        EXPECT_FALSE(button(QString::fromLatin1(id))->Enabled()) << id;
    EXPECT_TRUE(groupShown(QStringLiteral("MainMenu")));
    EXPECT_FALSE(window()->nameTab()->isVisible());

    choosePlayer();
    window()->SetGameMode(frmCogwell::MainMenu);
    for (const char* id : {"Practice", "Daily", "Progress"})
        EXPECT_TRUE(button(QString::fromLatin1(id))->Enabled()) << id;
    EXPECT_TRUE(window()->nameTab()->isVisible());
    EXPECT_EQ(window()->nameTab()->Caption(), QStringLiteral("Ann"));
    // BACK is enabled on the main menu, which goes back to the player list, but disabled on the
    // player list itself.
    EXPECT_TRUE(button(QStringLiteral("back"))->Enabled());
    window()->SetGameMode(frmCogwell::PlayerList);
    EXPECT_FALSE(button(QStringLiteral("back"))->Enabled());
    // Each mode change adds a line to the debug list. Entering the player list adds "Mode: 2" as
    // its last entry.
    EXPECT_EQ(window()->debugList()->item(window()->debugList()->count() - 1)->text(),
              QStringLiteral("Mode: 2"));
}

TEST_F(ModesTest, GameButtonOpensTheReadyScreenOfItsList)
{
    choosePlayer();
    struct Case {
        ScreenMode list;
        QString id;
        ScreenMode ready;
    };
    // Ids are matched regardless of case, and each list opens its own kind of ready screen.
    const QList<Case> cases = {{frmCogwell::PracticeList, "shapes", frmCogwell::PracticeReady},
                               {frmCogwell::DailyList, "SUMS", frmCogwell::DailyReady},
                               {frmCogwell::RewardList, "Bubbles", frmCogwell::RewardReady},
                               {frmCogwell::MainMenu, "Shapes", frmCogwell::MainMenu}};
    for (const Case& c : cases) {
        openGame(c.list, c.id);
        EXPECT_EQ(window()->GameMode(), c.ready) << c.id.toStdString();
    }
    // After the last row the current game is Shapes, even though the main menu opened no ready
    // screen for it.
    EXPECT_EQ(state().selection.CurrentGame()->ID(), QStringLiteral("Shapes"));
}

// Shapes was written with 5 levels and Dots with 3, so the selector's maximum follows the game
// opened.
TEST_F(ModesTest, ReadyScreenOffersTheGamesLevelsKeepingTheLastChoice)
{
    choosePlayer();
    openGame(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    EXPECT_EQ(window()->levelSelector()->MaxLevel(), 5);
    EXPECT_EQ(window()->levelSelector()->Level(), 1);
    // Emitting the selector's signal stands in for a click on level 4; the window keeps that
    // level.
    emit window()->levelSelector()->LevelChosen(4);
    EXPECT_EQ(window()->Level(), 4);

    command(QStringLiteral("back"));
    command(QStringLiteral("Dots")); // three levels
    EXPECT_EQ(window()->levelSelector()->MaxLevel(), 3);
    // The last choice, 4, is more than Dots' three levels, and the selector shows 3, its highest.
    EXPECT_EQ(window()->levelSelector()->Level(), 3);
    EXPECT_TRUE(window()->levelSelector()->isEnabled());
    EXPECT_TRUE(window()->awards()->isVisible());
    EXPECT_EQ(panelIds(), (QStringList{"play game", "instructions"}));

    command(QStringLiteral("play game"));
    // Play starts the game at the level shown on the selector, here 3.
    EXPECT_EQ(host.calls, QStringList{"start 3"});
}

TEST_F(ModesTest, DailyReadyScreenShowsThePlayersLevelWithoutChoice)
{
    colPlayer::Ptr player = choosePlayer();
    const colGame::Ptr sums = state().Games->GameByID(QStringLiteral("Sums"));
    // The player's progress for a game is looked up by the game's Key. The saved level 2 then
    // decides the daily ready screen.
    colPlayerGame::Ptr progress = player->GameData().Item(sums->Key);
    progress->SetLevel(2);
    progress->Save();
    openGame(frmCogwell::DailyList, QStringLiteral("Sums"));
    ASSERT_EQ(window()->GameMode(), frmCogwell::DailyReady);
    EXPECT_EQ(window()->Level(), 2);
    EXPECT_EQ(window()->levelSelector()->Level(), 2);
    // On the daily test the level comes from the player's progress, so the selector shows it but
    // is disabled.
    EXPECT_FALSE(window()->levelSelector()->isEnabled());
}

TEST_F(ModesTest, PanelFollowsTheMode)
{
    choosePlayer();
    openGame(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    // The panel's buttons are built anew for each mode: two on a ready screen, three while
    // playing.
    EXPECT_EQ(panelIds(), (QStringList{"play game", "instructions"}));
    window()->SetGameMode(frmCogwell::PracticePlaying);
    EXPECT_EQ(panelIds(), (QStringList{"pause", "abandon", "instructions"}));
    window()->SetGameMode(frmCogwell::InstructionsMode);
    // Instructions opened during play offer "continue".
    EXPECT_EQ(panelIds(), QStringList{"continue"});
    window()->SetGameMode(frmCogwell::PracticeReady);
    // Runs pending deleteLater calls, so buttons from earlier modes are really gone before the
    // panel's count is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window()->panel().Count(), 2);
    EXPECT_EQ(panelIds(), (QStringList{"play game", "instructions"}));
    window()->SetGameMode(frmCogwell::InstructionsMode);
    // Instructions opened from a ready screen offer "Close Instructions" instead, and that command
    // goes back to the ready screen.
    EXPECT_EQ(panelIds(), QStringList{"Close Instructions"});
    command(QStringLiteral("close instructions"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeReady);
    // Button(1) is the second panel button. Its place shows a 50-pixel step from the skin's menu
    // top, with a 244 by 44 size.
    const AnimButton* third = window()->panel().Button(1);
    EXPECT_EQ(third->geometry(),
              QRect(state().CurrentSkin->MenuLeft(), state().CurrentSkin->MenuTop() + 50, 244, 44));
}

TEST_F(ModesTest, DailyListDisablesAndTicksGamesDoneInTheWorkout)
{
    colPlayer::Ptr player = choosePlayer();
    window()->SetGameMode(frmCogwell::DailyList);
    // No workout yet: every Core game is disabled and the daily-test button offers one.
    EXPECT_FALSE(button(QStringLiteral("Sums"))->Enabled());
    ASSERT_TRUE(window()->workoutButton()->isVisible());
    EXPECT_EQ(window()->workoutButton()->Caption(), QStringLiteral("Start today's Daily Test"));

    // An empty id stands in for a click on the workout button, which creates today's workout and
    // enables the Core games.
    emit window()->workoutButton()->Click(QString());
    ASSERT_NE(state().selection.CurrentWorkout(), nullptr);
    EXPECT_TRUE(button(QStringLiteral("Sums"))->Enabled());
    EXPECT_FALSE(window()->workoutButton()->isVisible());

    const colGame::Ptr sums = state().Games->GameByID(QStringLiteral("Sums"));
    // Records one result for Sums in the current workout; the 120 passed here comes back as the
    // points label.
    state().rules->RecordResult(*state().selection.CurrentWorkout(), player->Key, sums->Key, 80, 20,
                                120, 1, 0);
    // Leaving and entering the list again rebuilds its buttons, ticks and labels from the recorded
    // results.
    window()->SetGameMode(frmCogwell::MainMenu);
    window()->SetGameMode(frmCogwell::DailyList);
    EXPECT_FALSE(button(QStringLiteral("Sums"))->Enabled());
    EXPECT_TRUE(button(QStringLiteral("Words"))->Enabled());
    EXPECT_EQ(window()->visibleTicks().size(), 1);
    QStringList labels;
    for (TransLabel* label : window()->resultLabels())
        if (label->isVisible())
            labels.append(label->caption());
    // One label per Core game is shown: the finished game's points, and an empty label for Words,
    // which is still to play.
    EXPECT_EQ(labels, (QStringList{"Points: 120", ""}));
    EXPECT_TRUE(groupShown(QStringLiteral("Core")));
    EXPECT_FALSE(groupShown(QStringLiteral("Workout")));
}

TEST_F(ModesTest, RewardGamesUnlockWithCompletedWorkouts)
{
    // Bubbles was written with Reward=3,4,5, and its lock label counts down the complete daily
    // tests still needed.
    colPlayer::Ptr player = choosePlayer();
    // Bubbles opens with the third complete daily test; its label counts down to it.
    for (const char* lock : {"Locked: 2 more daily tests", "Locked: 1 more daily test"}) {
        // Each pass completes one more workout before the list is rebuilt. After one the label
        // says 2 more tests; after two it says 1 more test, in the singular.
        state().rules->StartWorkout(*player, nullptr)->Complete();
        window()->SetGameMode(frmCogwell::MainMenu);
        window()->SetGameMode(frmCogwell::RewardList);
        EXPECT_FALSE(button(QStringLiteral("Bubbles"))->Enabled());
        QStringList shown;
        for (TransLabel* label : window()->resultLabels()) {
            if (!label->isVisible())
                continue;
            shown.append(label->caption());
            // The whole text fits under its button, wrapped at a word boundary if need be.
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, label->width(), 1000),
                                  Qt::AlignHCenter | Qt::TextWordWrap, label->caption());
            EXPECT_LE(needed.width(), label->width()) << label->caption().toStdString();
            EXPECT_LE(needed.height(), label->height()) << label->caption().toStdString();
        }
        EXPECT_TRUE(shown.contains(QLatin1String(lock))) << shown.join(", ").toStdString();
        EXPECT_TRUE(window()->visibleTicks().isEmpty());
    }

    // The third complete workout unlocks Bubbles.
    state().rules->StartWorkout(*player, nullptr)->Complete();
    window()->SetGameMode(frmCogwell::MainMenu);
    window()->SetGameMode(frmCogwell::RewardList);
    EXPECT_TRUE(button(QStringLiteral("Bubbles"))->Enabled());
}

TEST_F(ModesTest, PracticeListTicksGamesPlayedToday)
{
    colPlayer::Ptr player = choosePlayer();
    const colGame::Ptr dots = state().Games->GameByID(QStringLiteral("Dots"));
    // Adds a result for Dots through the player's GamesPlayed collection, so the practice list
    // finds a game played today.
    colGamePlayed::Ptr result =
        player->GamesPlayed(1, true).Add(player->Key, dots->Key, 10, 5, 50, 3, 1, 0);
    window()->SetGameMode(frmCogwell::PracticeList);
    ASSERT_EQ(window()->visibleTicks().size(), 1);
    const AnimButton* dotsButton = button(QStringLiteral("Dots"));
    // The tick is placed 15 pixels below the top of its game's button. Practice games stay enabled
    // after being played, unlike daily ones.
    EXPECT_EQ(window()->visibleTicks().first()->y(), dotsButton->y() + 15);
    EXPECT_TRUE(button(QStringLiteral("Shapes"))->Enabled());
}

TEST_F(ModesTest, FailingCommandIsReportedAndFreesTheWindow)
{
    choosePlayer();
    openGame(frmCogwell::PracticeList, QStringLiteral("Shapes"));
    // The host now throws from StartGame, so the play command fails inside the dispatcher.
    host.failStart = true;
    AnimButton* play = window()->panel().Button(0);
    ASSERT_EQ(play->ButtonID(), QStringLiteral("play game"));
    // The panel button's own Click signal is emitted, so the failure goes through the same path as
    // a real click.
    emit play->Click(play->ButtonID());
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_TRUE(presenter.shown().first().message.contains("the game library is missing"));
    // The exception's text reaches the user in a warning box rather than ending the program.
    EXPECT_EQ(presenter.shown().first().options, MsgBoxOption::Warning);
    // The dispatcher and the window are free again.
    EXPECT_TRUE(window()->isEnabled());
    // A later command still works, so the failure did not leave the dispatcher busy.
    command(QStringLiteral("back"));
    EXPECT_EQ(window()->GameMode(), frmCogwell::PracticeList);
}

TEST_F(ModesTest, SoundSwitchAndTooltipOfTheCommonOptions)
{
    AnimButton* soundOn = button(QStringLiteral("SoundOn"));
    AnimButton* soundOff = button(QStringLiteral("SoundOff"));
    EXPECT_FALSE(soundOff->isVisible());
    // The SoundOn button turns sound off, both in the sound collection and in the settings, and is
    // then replaced by SoundOff.
    command(QStringLiteral("soundon"));
    EXPECT_TRUE(soundOff->isVisible());
    EXPECT_FALSE(state().Sounds->soundOn());
    EXPECT_FALSE(state().settings.SoundOn);
    command(QStringLiteral("SoundOff"));
    EXPECT_FALSE(soundOff->isVisible());
    EXPECT_TRUE(state().Sounds->soundOn());

    // The tooltip shows the button's caption centred under it, 5 pixels below its bottom edge. For
    // example, a 100-pixel button and a 60-pixel tip put the tip 20 pixels right of the button's
    // left edge.
    emit soundOn->StartHover(soundOn->ButtonID());
    TransLabel* tip = window()->tooltip();
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->caption(), soundOn->Caption());
    EXPECT_EQ(tip->x(), soundOn->x() + (soundOn->width() - tip->width()) / 2);
    EXPECT_EQ(tip->y(), soundOn->y() + soundOn->height() + 5);
    emit soundOn->EndHover(soundOn->ButtonID());
    EXPECT_FALSE(tip->isVisible());

    AnimButton* practice = button(QStringLiteral("Practice"));
    // The Practice tile shows no tooltip, so only some buttons have one.
    emit practice->StartHover(practice->ButtonID());
    EXPECT_FALSE(tip->isVisible());
}

// Tab goes through the game area's controls row by row before the side panel, showing first
// the focus activation gave a button; arrows move along a list's rows and a grid of tiles.
TEST_F(ModesTest, TabFollowsReadingOrderAndArrowsMoveInListsAndGrids)
{
    choosePlayer(QStringLiteral("Ann"));
    choosePlayer(QStringLiteral("Ben"));
    window()->SetGameMode(PlayerList);
    // Keys and focus work only in the active window, so the test waits for activation before
    // pressing anything.
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    ctlPlayerlist* list = window()->playerList();
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
    };

    // Focus given by activation shows no ring yet, so the first Tab only shows the ring on the
    // same button instead of moving.
    list->PlayerButton(0)->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_FALSE(list->PlayerButton(0)->FocusRingShown());
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), list->PlayerButton(0));
    EXPECT_TRUE(list->PlayerButton(0)->FocusRingShown());
    // Tab goes across each player's row (name, edit, delete) before moving to the next row.
    const QList<QWidget*> rows = {list->EditButton(0), list->DeleteButton(0), list->PlayerButton(1),
                                  list->EditButton(1)};
    for (QWidget* next : rows) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), next) << next->accessibleName().toStdString();
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), list->PlayerButton(1));
    // Up moves between rows in the same column; Right moves along a row.
    press(Qt::Key_Up);
    EXPECT_EQ(focused(), list->PlayerButton(0));
    press(Qt::Key_Right);
    EXPECT_EQ(focused(), list->EditButton(0));

    window()->SetGameMode(MainMenu);
    button(QStringLiteral("Daily"))->TakeFocus();
    // The four tiles form a two-by-two grid: Daily and Practice on top, RewardGames and Progress
    // below. These arrows go round the grid once and end on Daily.
    for (const auto& [key, id] : {std::pair{Qt::Key_Right, "Practice"},
                                  {Qt::Key_Down, "Progress"},
                                  {Qt::Key_Left, "RewardGames"},
                                  {Qt::Key_Up, "Daily"}}) {
        press(key);
        EXPECT_EQ(focused(), button(QString::fromLatin1(id))) << id;
    }
    button(QStringLiteral("Progress"))->TakeFocus();
    press(Qt::Key_Tab);
    ASSERT_NE(focused(), nullptr);
    // The focused widget's centre is mapped to window coordinates, so it can be compared with the
    // game area's rectangle.
    const QRect place(focused()->mapTo(window(), QPoint(0, 0)), focused()->size());
    EXPECT_FALSE(window()->gameAreaRect().contains(place.center()))
        << "after the last tile comes the side panel";
}

// A window larger than the skin's layout (maximised, full screen) shows the layout centred with
// the skin's picture around it; it cannot be made smaller than the layout; F11 switches full
// screen outside games.
TEST_F(ModesTest, LargerWindowsCentreTheLayoutAndF11SwitchesFullScreen)
{
    choosePlayer();
    window()->SetGameMode(MainMenu);
    QWidget* stage = window()->stage();
    const QSize layout = stage->size();
    // At start the window is exactly the layout's size, and the layout size is also its minimum.
    EXPECT_EQ(window()->size(), layout);
    EXPECT_EQ(window()->minimumSize(), layout);
    AnimButton* daily = button(QStringLiteral("Daily"));
    const QPoint dailyInLayout = daily->mapTo(stage, QPoint(0, 0));

    // The extra 400 by 300 is split evenly, which puts the layout at (200, 150).
    window()->resize(layout + QSize(400, 300));
    EXPECT_EQ(stage->pos(), QPoint(200, 150));
    EXPECT_EQ(daily->mapTo(window(), QPoint(0, 0)), dailyInLayout + QPoint(200, 150));
    const QImage shown = window()->grab().toImage();
    // A corner pixel outside the layout shows the skin's picture, not black.
    EXPECT_NE(shown.pixelColor(5, 5), QColor(Qt::black)) << "the skin's picture around the layout";

    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    window()->setFocus();
    // F11 switches full screen on and off again when no game is playing.
    QTest::keyClick(window(), Qt::Key_F11);
    EXPECT_TRUE(window()->isFullScreen());
    QTest::keyClick(window(), Qt::Key_F11);
    EXPECT_FALSE(window()->isFullScreen());

    // While playing, F11 is passed to the host as a key instead of switching full screen.
    window()->SetGameMode(PracticePlaying);
    window()->setFocus();
    QTest::keyClick(window(), Qt::Key_F11);
    EXPECT_FALSE(window()->isFullScreen()) << "F11 in a game is the game's";
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("keydown F11")}));
}

TEST_F(ModesTest, EscapeMinimisesAndKeysGoToTheGame)
{
    window()->activateWindow();
    window()->setFocus();
    QTest::keyClick(window(), Qt::Key_A);
    // Letters go to the game as key presses with their code, and arrows as key-downs; the Shift
    // modifier adds no call of its own.
    QTest::keyClick(window(), Qt::Key_Left, Qt::ShiftModifier); // Shift itself is no game key
    // Escape pauses the game without toggling, passes code 27 on, and then minimises the window.
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_EQ(host.calls,
              (QStringList{"keypress 97", "keydown Left", "pause only", "keypress 27"}));
    EXPECT_TRUE(window()->isMinimized());
}

// Outside a game F1 opens help at the page about the screen shown; in a game F1 is the game's,
// and Ctrl+P and Ctrl+Q pause and quit without reaching it.
TEST_F(ModesTest, F1OpensTheScreensHelpPageAndTwoShortcutsWorkInAGame)
{
    choosePlayer();
    window()->activateWindow();
    const struct {
        ScreenMode mode;
        const char* page;
    } cases[] = {
        {MainMenu, "Main Menu.htm"},      {PlayerList, "Players.htm"},
        {PracticeList, "Practice.htm"},   {DailyList, "Daily Test.htm"},
        {RewardList, "Reward Games.htm"}, {DailyReady, "Ready To Play.htm"},
        {Progress, "Your Progress.htm"},
    };
    // Each screen opens help at its own page, and no host call is made outside a game.
    for (const auto& c : cases) {
        window()->SetGameMode(c.mode);
        window()->setFocus();
        QTest::keyClick(window(), Qt::Key_F1);
        ASSERT_NE(window()->helpViewer(), nullptr);
        EXPECT_EQ(window()->helpViewer()->currentPage(), QLatin1String(c.page))
            << ModeNumber(c.mode);
    }
    // Closes the help opened above, so the later check that F1 opened nothing during play starts
    // from no visible help.
    window()->helpViewer()->CloseAll();
    EXPECT_TRUE(host.calls.isEmpty()) << host.calls.join(", ").toStdString();

    window()->SetGameMode(PracticePlaying);
    window()->setFocus();
    QTest::keyClick(window(), Qt::Key_F1);
    QTest::keyClick(window(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
    // During play F1 goes to the game, Ctrl+P toggles pause and Ctrl+Q abandons the game.
    EXPECT_EQ(host.calls, (QStringList{"keydown F1", "toggle pause", "abandon"}));
    EXPECT_FALSE(window()->helpViewer()->isVisible()) << "F1 in a game opens no help";
}

// The settings screen offers the installed languages by their own names and the skins that
// fit; accepting a choice applies it at once (the window built again in another language or
// skin, on the main menu) and saves it.
TEST_F(MainWindowTest, SettingsApplyAtOnceAndAreSaved)
{
    // A second language library is staged, so the dialog has two languages to offer.
    folder.copyFromStage(QStringLiteral("FR.dll"));
    ASSERT_TRUE(start());
    colPlayer::Ptr ann = choosePlayer();
    const QString ini = folder.filePath(QStringLiteral("Settings.ini"));
    const auto choose = [&](const QString& language, const QString& skin, bool sound) {
        // A guarded pointer to the old window becomes null once that window is deleted. This shows
        // that a change of language or skin builds a new window.
        QPointer<frmCogwell> before = window();
        before->SetGameMode(frmCogwell::MainMenu);
        before->DoCommand(0, QStringLiteral("settings"));
        auto* dialog = before->findChild<SettingsDialog*>();
        ASSERT_NE(dialog, nullptr);
        QComboBox* languages = dialog->languageBox();
        QStringList names;
        for (int i = 0; i < languages->count(); ++i)
            names.append(languages->itemText(i));
        // Languages are listed by their own names, while the choice is made by the language code
        // kept as item data.
        EXPECT_EQ(names, (QStringList{QStringLiteral("English"), QStringLiteral("Français")}));
        languages->setCurrentIndex(languages->findData(language));
        const QList<QListWidgetItem*> skins = dialog->skinList()->findItems(skin, Qt::MatchExactly);
        ASSERT_EQ(skins.size(), 1);
        dialog->skinList()->setCurrentItem(skins.first());
        // Only the two skins that fit the 1280 by 1024 screen are listed.
        EXPECT_EQ(dialog->skinList()->count(), 2);
        dialog->soundBox()->setChecked(sound);
        dialog->accept();
        // The old window is deleted asynchronously, so the test waits for it before checking the
        // new one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull(); }));
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(window()->isVisible());
        EXPECT_EQ(window()->GameMode(), frmCogwell::MainMenu);
        // The current player survives the rebuild, and the new window shows that player on its
        // name tab.
        EXPECT_EQ(state().selection.CurrentPlayer(), ann);
        EXPECT_TRUE(window()->nameTab()->isVisible()) << "the new window shows whose turn it is";
        EXPECT_EQ(window()->nameTab()->Caption(), ann->Name);
        EXPECT_EQ(state().CurrentSkin->Name(), skin);
        // The new window takes the size of the new skin's frame picture.
        EXPECT_EQ(window()->size(), state().CurrentSkin->Frame().picture().size());
        EXPECT_EQ(ReadIni("Settings", "Language", QString(), ini), language);
        EXPECT_EQ(ReadIni("Settings", "Skin", QString(), ini), skin);
        EXPECT_EQ(ReadIni("Settings", "SoundOn", QString(), ini), QLatin1String(sound ? "1" : "0"));
        EXPECT_EQ(state().Sounds->soundOn(), sound);
    };

    choose(QStringLiteral("FR"), QStringLiteral("Evening"), false);
    // The same resource id gives French text after the switch and English text after switching
    // back, so the library itself was changed.
    EXPECT_EQ(state().Resources.GetString(3), QStringLiteral("Oui"));
    choose(QStringLiteral("EN"), QStringLiteral("Meadow"), true);
    EXPECT_EQ(state().Resources.GetString(3), QStringLiteral("Yes"));
}

// The window opens at the size and state it was closed in; full screen is also a setting.
TEST_F(MainWindowTest, TheWindowOpensAsItWasLeftAndFullScreenIsASetting)
{
    ASSERT_TRUE(start());
    choosePlayer();
    const QString ini = folder.filePath(QStringLiteral("Settings.ini"));
    const QSize layout = window()->size();
    // Makes the window 120 by 80 larger than the layout, so the saved size differs from the
    // default.
    const QSize larger = layout + QSize(120, 80);
    window()->resize(larger);
    window()->SetGameMode(frmCogwell::MainMenu);
    window()->DoCommand(0, QStringLiteral("settings"));
    auto* dialog = window()->findChild<SettingsDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->fullScreenBox()->isChecked());
    dialog->fullScreenBox()->setChecked(true);
    QPointer<frmCogwell> shown = window();
    dialog->accept();
    EXPECT_TRUE(window()->isFullScreen());
    // Switching only full screen keeps the same window instead of building a new one.
    EXPECT_EQ(window(), shown.data()) << "full screen alone does not build the window again";
    EXPECT_EQ(ReadIni("Settings", "FullScreen", QString(), ini), QStringLiteral("1"));

    // Queues the answer to the close question, so close() goes ahead.
    presenter.queue(MsgBoxResult::Yes);
    ASSERT_TRUE(window()->close());
    // The saved size is the normal window's size, not the full screen's.
    EXPECT_EQ(ReadIni("Settings", "WindowSize", QString(), ini), WindowSizeText(larger));
    EXPECT_EQ(ReadIni("Settings", "Maximised", QString(), ini), QStringLiteral("0"));

    ASSERT_TRUE(start());
    EXPECT_TRUE(window()->isFullScreen());
    window()->setFocus();
    // Leaving full screen on the next start returns to the saved larger size.
    QTest::keyClick(window(), Qt::Key_F11);
    EXPECT_FALSE(window()->isFullScreen());
    EXPECT_EQ(window()->size(), larger);

    // A size larger than the screen is kept within it.
    presenter.queue(MsgBoxResult::Yes);
    ASSERT_TRUE(window()->close());
    // A saved size larger than the screen is limited to the screen's 1280 by 1024.
    WriteIni("Settings", "WindowSize", ini, QStringLiteral("5000x4000"));
    ASSERT_TRUE(start());
    EXPECT_FALSE(window()->isFullScreen());
    EXPECT_EQ(window()->size(), QSize(1280, 1024));
}

TEST_F(ModesTest, CloseQuestionNoKeepsEverythingYesSavesTheSettings)
{
    // Turns sound off, so the saved setting can show whether closing wrote it.
    command(QStringLiteral("SoundOn")); // sound off
    // Answering No keeps the window open and the resources open, and writes nothing. Settings.ini
    // still has sound on.
    presenter.queue(MsgBoxResult::No);
    EXPECT_FALSE(window()->close());
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_EQ(presenter.shown().first().message,
              QStringLiteral("Are you sure you want to leave Trellis?"));
    EXPECT_EQ(presenter.shown().first().options, 36);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(state().Resources.IsOpen());
    const QString ini = folder.filePath(QStringLiteral("Settings.ini"));
    EXPECT_EQ(ReadIni("Settings", "SoundOn", QString(), ini), QStringLiteral("1"));

    // Answering Yes emits closed once, writes the current sound and skin settings, closes the
    // resources and unloads the game.
    presenter.queue(MsgBoxResult::Yes);
    QSignalSpy closed(window(), &frmCogwell::closed);
    EXPECT_TRUE(window()->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(ReadIni("Settings", "SoundOn", QString(), ini), QStringLiteral("0"));
    EXPECT_EQ(ReadIni("Settings", "Skin", QString(), ini), state().CurrentSkin->Name());
    EXPECT_FALSE(state().Resources.IsOpen());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("unload")));
}

} // namespace
