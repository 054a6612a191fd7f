#pragma once

#include <QPointer>
#include <memory>

class Backdrop;
class CSkin;
class GameLifecycle;
class GameWindow;
class HelpViewer;
class MessagePresenter;
class QWidget;
class ScoreDialogs;
class SettingsDialog;
class ctlAwards;
class ctlGameInstructions;
class ctlGamePlaySummary;
class ctlGameScores;
class ctlLevelSelector;
class ctlPlayerlist;
class ctlProgress;
class ctlResultPicker;
struct ProgramState;
struct SettingsChoice;

// The screens of the main window and the game lifecycle that fills the game's screens. Widgets
// belong to their parents; the window holds these to show, place and connect them.
struct WindowScreens {
    ctlPlayerlist* playerList = nullptr;
    ctlGameScores* gameScores = nullptr;
    ctlLevelSelector* levelSelector = nullptr;
    ctlAwards* awards = nullptr;
    ctlResultPicker* resultPicker = nullptr;
    ctlProgress* progress = nullptr;
    ctlGamePlaySummary* summary = nullptr;
    ctlGameInstructions* instructions = nullptr;
    std::unique_ptr<ScoreDialogs> scoreDialogs;
    // None without a framework object (a window shown without games).
    std::unique_ptr<GameLifecycle> game;

    WindowScreens();
    WindowScreens(WindowScreens&&) noexcept;
    WindowScreens& operator=(WindowScreens&&) noexcept;
    ~WindowScreens();
};

// Builds every screen, dialog and the game lifecycle of the main window from the program's
// state, so that the window itself only lays them out and routes their events.
class ScreenFactory {
public:
    ScreenFactory(ProgramState& state, const Backdrop& backdrop, GameWindow& window);

    // The screens, hidden: the panels on stage, what shows in the game area on gameArea. The
    // game lifecycle is given the window and the framework object.
    WindowScreens build(QWidget* stage, QWidget* gameArea) const;

    // The question and notice dialog drawn in skin.
    std::unique_ptr<MessagePresenter> skinnedPresenter(CSkin& skin, QWidget* mainWindow) const;
    // The help window on the program's help file, in the program's language.
    std::unique_ptr<HelpViewer> helpViewer(QWidget* parent) const;
    // The settings screen offering every installed language and every skin that fits, showing
    // current; it deletes itself when closed.
    SettingsDialog* settingsDialog(const SettingsChoice& current, QWidget* parent) const;

private:
    ProgramState& m_state;
    const Backdrop& m_backdrop;
    GameWindow& m_window;
};
