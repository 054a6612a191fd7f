// The screen modes without a window: what each command and the back button do in each mode, and
// the mode a pause or the instructions return to.
#include "mainwindow/screen_modes.h"

#include <QList>
#include <gtest/gtest.h>
#include <ostream>

using Action = ScreenModes::Action;
using enum ScreenMode;
using Effect = ScreenModes::Effect;

void PrintTo(ScreenMode mode, std::ostream* out)
{
    *out << "mode " << ModeNumber(mode);
}

void PrintTo(const Effect& effect, std::ostream* out)
{
    *out << "{action " << static_cast<int>(effect.action) << ", mode " << ModeNumber(effect.mode)
         << "}";
}

namespace {

Effect goTo(ScreenMode mode)
{
    return {Action::GoTo, mode};
}

// The modes after entering each of path in turn.
ScreenModes modesAfter(const QList<ScreenMode>& path)
{
    ScreenModes modes;
    for (ScreenMode mode : path)
        modes.enter(mode);
    return modes;
}

TEST(ScreenModesTest, CommandsByModeAndPlayer)
{
    struct Case {
        QList<ScreenMode> path;
        const char* id;
        bool hasPlayer;
        Effect expected;
    };
    const QList<Case> cases = {
        {{MainMenu}, "MainMenu", false, goTo(MainMenu)},
        {{DailyReady}, "mainmenu", true, goTo(MainMenu)},
        {{MainMenu}, "PRACTICE", true, goTo(PracticeList)},
        {{MainMenu}, "practice", false, {}},
        {{MainMenu}, "Daily", true, goTo(DailyList)},
        {{MainMenu}, "daily", false, {}},
        {{MainMenu}, "rewardgames", true, goTo(RewardList)},
        {{MainMenu}, "RewardGames", false, {}},
        {{MainMenu}, "Progress", true, goTo(Progress)},
        {{MainMenu}, "progress", false, {}},
        {{PracticeReady}, "Player", true, goTo(PlayerList)},
        {{PlayerList}, "help", false, {Action::OpenHelp}},
        {{PlayerList}, "Started", false, {Action::OpenHelpContents}},
        {{MainMenu}, "SETTINGS", true, {Action::OpenSettings}},
        {{MainMenu}, "exit", true, {Action::Exit}},
        {{PracticePlaying}, "pause", true, {Action::TogglePause}},
        {{PracticePlaying, Paused}, "Continue", true, {Action::TogglePause}},
        {{RewardReady}, "play game", true, {Action::StartGame}},
        {{DailyPlaying}, "Abandon", true, {Action::AbandonGame}},
        {{DailyReady}, "instructions", true, {Action::ShowInstructions}},
        {{RewardReady, InstructionsMode}, "close instructions", true, goTo(RewardReady)},
        {{DailyPlaying, Paused, InstructionsMode}, "Close Instructions", true, goTo(DailyPlaying)},
        {{MainMenu}, "soundon", false, {Action::SoundOff}},
        {{MainMenu}, "SoundOff", false, {Action::SoundOn}},
        {{MainMenu}, "exercise", true, {}},
        {{PracticeReady}, "Back", true, goTo(PracticeList)},
        {{PracticeList}, "QuickSums", true, {Action::ChooseGame}},
        {{PracticeList}, "QuickSums", false, {}},
    };
    for (const Case& c : cases) {
        const ScreenModes modes = modesAfter(c.path);
        EXPECT_EQ(modes.command(QString::fromLatin1(c.id), c.hasPlayer), c.expected)
            << c.id << " in mode " << ModeNumber(modes.mode())
            << (c.hasPlayer ? " with" : " without") << " a player";
    }
}

// What the back button does, which ready screen a chosen game opens and whether the keys are the
// game's, from every mode.
TEST(ScreenModesTest, RulesOfEveryMode)
{
    struct Case {
        QList<ScreenMode> path;
        Effect back;
        std::optional<ScreenMode> readyOfChosenGame;
        bool inGame;
    };
    const QList<Case> cases = {
        {{MainMenu}, goTo(PlayerList), {}, false},
        {{PlayerList}, {}, {}, false},
        {{Progress}, goTo(MainMenu), {}, false},
        {{PracticeList}, goTo(MainMenu), PracticeReady, false},
        {{RewardList}, goTo(MainMenu), RewardReady, false},
        {{DailyList}, goTo(MainMenu), DailyReady, false},
        {{PracticeReady}, goTo(PracticeList), {}, false},
        {{RewardReady}, goTo(RewardList), {}, false},
        {{DailyReady}, goTo(DailyList), {}, false},
        {{PracticePlaying}, {Action::AbandonGame}, {}, true},
        {{RewardPlaying}, {Action::AbandonGame}, {}, true},
        {{DailyPlaying}, {Action::AbandonGame}, {}, true},
        {{RewardPlaying, Paused}, {Action::TogglePause}, {}, true},
        // Instructions opened in a game go back to it; from a ready screen, to that screen.
        {{PracticePlaying, InstructionsMode}, {Action::TogglePause}, {}, false},
        {{DailyPlaying, Paused, InstructionsMode}, {Action::TogglePause}, {}, false},
        {{DailyReady, InstructionsMode}, goTo(DailyReady), {}, false},
    };
    for (const Case& c : cases) {
        const ScreenModes modes = modesAfter(c.path);
        EXPECT_EQ(modes.back(), c.back) << "mode " << ModeNumber(modes.mode());
        EXPECT_EQ(modes.command(QStringLiteral("back"), true), c.back)
            << "mode " << ModeNumber(modes.mode());
        EXPECT_EQ(modes.readyModeOfChosenGame(), c.readyOfChosenGame)
            << "mode " << ModeNumber(modes.mode());
        EXPECT_EQ(modes.inGame(), c.inGame) << "mode " << ModeNumber(modes.mode());
    }
}

// A pause and the instructions keep the mode they return to, whether shown or set quietly (as
// the game lifecycle pauses); any other mode becomes the return mode.
TEST(ScreenModesTest, PauseAndInstructionsKeepTheReturnMode)
{
    ScreenModes modes;
    EXPECT_EQ(modes.mode(), PlayerList);
    EXPECT_EQ(modes.returnMode(), PlayerList);

    modes.enter(RewardPlaying);
    modes.setQuietly(Paused);
    EXPECT_EQ(modes.mode(), Paused);
    EXPECT_EQ(modes.returnMode(), RewardPlaying);

    modes.enter(InstructionsMode);
    EXPECT_EQ(modes.returnMode(), RewardPlaying);
    modes.enter(Paused);
    EXPECT_EQ(modes.returnMode(), RewardPlaying);

    // Quietly back in the game (the pause ends): the return mode is the game's still.
    modes.setQuietly(RewardPlaying);
    EXPECT_EQ(modes.mode(), RewardPlaying);
    EXPECT_EQ(modes.returnMode(), RewardPlaying);

    modes.enter(RewardReady);
    EXPECT_EQ(modes.returnMode(), RewardReady);
    modes.setQuietly(MainMenu);
    EXPECT_EQ(modes.returnMode(), RewardReady);
}

} // namespace
