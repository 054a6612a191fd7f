#pragma once

// The screen modes of the main window. The game lifecycle switches between the ready, playing,
// paused and instructions modes; the window decides what each one shows. The numbers are the
// ones the debug list shows.
enum class ScreenMode : int {
    MainMenu = 0,
    PlayerList = 2,
    Progress = 3,
    PracticeList = 4,
    PracticeReady = 5,
    PracticePlaying = 6,
    RewardList = 7,
    RewardReady = 8,
    RewardPlaying = 9,
    DailyList = 10,
    DailyReady = 11,
    DailyPlaying = 12,
    Paused = 13,
    InstructionsMode = 14,
};

// The large panels of the window, one shown at a time beside the skinned buttons.
enum class Panel : int {
    None = -1,
    ProgressChart = 0,
    Instructions = 1,
    Game = 2,
    PlayerList = 3,
    Pause = 5, // the game area's pause background
    Ready = 7, // best scores and the level lamps
};

constexpr bool IsPlayingMode(ScreenMode mode)
{
    return mode == ScreenMode::PracticePlaying || mode == ScreenMode::RewardPlaying ||
           mode == ScreenMode::DailyPlaying;
}

constexpr bool IsReadyMode(ScreenMode mode)
{
    return mode == ScreenMode::PracticeReady || mode == ScreenMode::RewardReady ||
           mode == ScreenMode::DailyReady;
}

// The ready screen a game of a playing mode returns to; practice for any other mode.
constexpr ScreenMode ReadyModeOf(ScreenMode playing)
{
    switch (playing) {
    case ScreenMode::DailyPlaying:
        return ScreenMode::DailyReady;
    case ScreenMode::RewardPlaying:
        return ScreenMode::RewardReady;
    default:
        return ScreenMode::PracticeReady;
    }
}

// The playing mode a ready screen starts; any other mode stays as it is.
constexpr ScreenMode PlayingModeOf(ScreenMode ready)
{
    switch (ready) {
    case ScreenMode::DailyReady:
        return ScreenMode::DailyPlaying;
    case ScreenMode::RewardReady:
        return ScreenMode::RewardPlaying;
    case ScreenMode::PracticeReady:
        return ScreenMode::PracticePlaying;
    default:
        return ready;
    }
}

constexpr int ModeNumber(ScreenMode mode)
{
    return static_cast<int>(mode);
}
