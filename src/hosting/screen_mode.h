#pragma once

// The screen modes of the main window. The game lifecycle switches between the ready, playing,
// paused and instructions modes; the window decides what each one shows.
enum ScreenMode : int {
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

inline bool IsPlayingMode(int mode)
{
    return mode == PracticePlaying || mode == RewardPlaying || mode == DailyPlaying;
}
