#include "mainwindow/screen_modes.h"

using enum ScreenMode;

void ScreenModes::enter(ScreenMode mode)
{
    if (mode != Paused && mode != InstructionsMode)
        m_returnMode = mode;
    m_mode = mode;
}

ScreenModes::Effect ScreenModes::command(const QString& id, bool hasPlayer) const
{
    const auto is = [&id](const char* command) {
        return id.compare(QLatin1String(command), Qt::CaseInsensitive) == 0;
    };
    const auto goTo = [](ScreenMode mode) { return Effect{Action::GoTo, mode}; };
    // The lists of games and the progress chart belong to a player.
    const auto goToWithPlayer = [&](ScreenMode mode) { return hasPlayer ? goTo(mode) : Effect{}; };

    if (is("MainMenu"))
        return goTo(MainMenu);
    if (is("exercise"))
        return {};
    if (is("practice"))
        return goToWithPlayer(PracticeList);
    if (is("daily"))
        return goToWithPlayer(DailyList);
    if (is("RewardGames"))
        return goToWithPlayer(RewardList);
    if (is("progress"))
        return goToWithPlayer(Progress);
    if (is("help"))
        return {Action::OpenHelp};
    if (is("settings"))
        return {Action::OpenSettings};
    if (is("exit"))
        return {Action::Exit};
    if (is("pause") || is("continue"))
        return {Action::TogglePause};
    if (is("player"))
        return goTo(PlayerList);
    if (is("play game"))
        return {Action::StartGame};
    if (is("abandon"))
        return {Action::AbandonGame};
    if (is("instructions"))
        return {Action::ShowInstructions};
    if (is("Close Instructions"))
        return goTo(m_returnMode);
    if (is("started"))
        return {Action::OpenHelpContents};
    // The button shown while the sound is on switches it off, and the other way round.
    if (is("SoundOn"))
        return {Action::SoundOff};
    if (is("SoundOff"))
        return {Action::SoundOn};
    if (is("back"))
        return back();
    return hasPlayer ? Effect{Action::ChooseGame} : Effect{};
}

ScreenModes::Effect ScreenModes::back() const
{
    const auto goTo = [](ScreenMode mode) { return Effect{Action::GoTo, mode}; };
    switch (m_mode) {
    case MainMenu:
        return goTo(PlayerList);
    case PlayerList:
        return {};
    case PracticeReady:
        return goTo(PracticeList);
    case RewardReady:
        return goTo(RewardList);
    case DailyReady:
        return goTo(DailyList);
    case PracticePlaying:
    case RewardPlaying:
    case DailyPlaying:
        return {Action::AbandonGame};
    case Paused:
        return {Action::TogglePause};
    case InstructionsMode:
        // Instructions opened from a game go back to it, through its pause.
        return IsPlayingMode(m_returnMode) ? Effect{Action::TogglePause} : goTo(m_returnMode);
    default:
        return goTo(MainMenu);
    }
}

std::optional<ScreenMode> ScreenModes::readyModeOfChosenGame() const
{
    switch (m_mode) {
    case PracticeList:
        return PracticeReady;
    case DailyList:
        return DailyReady;
    case RewardList:
        return RewardReady;
    default:
        return std::nullopt;
    }
}

QString ScreenModes::helpTopicOf(ScreenMode mode)
{
    switch (mode) {
    case MainMenu:
        return QStringLiteral("Main Menu.htm");
    case PlayerList:
        return QStringLiteral("Players.htm");
    case Progress:
        return QStringLiteral("Your Progress.htm");
    case PracticeList:
        return QStringLiteral("Practice.htm");
    case DailyList:
        return QStringLiteral("Daily Test.htm");
    case RewardList:
        return QStringLiteral("Reward Games.htm");
    case PracticeReady:
    case DailyReady:
    case RewardReady:
        return QStringLiteral("Ready To Play.htm");
    default:
        return QStringLiteral("Playing a Game.htm");
    }
}

int ScreenModes::screenNameOf(ScreenMode mode)
{
    switch (mode) {
    case MainMenu:
        return 4024;
    case PlayerList:
        return 4025;
    case Progress:
        return 4022;
    case PracticeList:
        return 4020;
    case DailyList:
        return 4001;
    case RewardList:
        return 4021;
    default:
        return 0;
    }
}
