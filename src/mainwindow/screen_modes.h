#pragma once

#include "hosting/screen_mode.h"

#include <QString>
#include <optional>

// The main window's screen modes without the window: the mode shown, the mode a pause or the
// instructions go back to, what each button command and the back button do in each mode, and
// the help page and accessible name of each screen. It decides; the window carries out the
// effect it returns and shows the mode.
class ScreenModes {
public:
    // What a command asks the window to do.
    enum class Action {
        None,
        GoTo,             // show Effect::mode
        OpenHelp,         // the help page for someone getting started
        OpenHelpContents, // the help window at its first page
        OpenSettings,
        Exit,
        TogglePause,
        StartGame,
        AbandonGame,
        ShowInstructions,
        SoundOff,
        SoundOn,
        ChooseGame, // the command id names a game: it becomes the current game
    };

    struct Effect {
        Action action = Action::None;
        ScreenMode mode = ScreenMode::MainMenu; // for GoTo
        bool operator==(const Effect&) const = default;
    };

    ScreenMode mode() const { return m_mode; }
    ScreenMode returnMode() const { return m_returnMode; }

    // The window shows mode. A pause or the instructions keep the mode they return to.
    void enter(ScreenMode mode);
    // The mode changes without showing anything else; the return mode stays.
    void setQuietly(ScreenMode mode) { m_mode = mode; }

    // A button's command in the current mode; ids compare without regard to letter case.
    Effect command(const QString& id, bool hasPlayer) const;
    // The back button (and the "back" command) in the current mode.
    Effect back() const;

    // The ready screen a game chosen on the current mode's list opens; none off a list.
    std::optional<ScreenMode> readyModeOfChosenGame() const;
    // A game plays or is paused: its keys are the game's.
    bool inGame() const { return IsPlayingMode(m_mode) || m_mode == ScreenMode::Paused; }

    // The help page about the screen of mode, which F1 opens.
    static QString helpTopicOf(ScreenMode mode);
    // The string id naming the screen of mode to assistive technology; 0 for a game's screens,
    // which are named after the game.
    static int screenNameOf(ScreenMode mode);

private:
    ScreenMode m_mode = ScreenMode::PlayerList;
    ScreenMode m_returnMode = ScreenMode::PlayerList;
};
