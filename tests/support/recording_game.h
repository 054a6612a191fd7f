#pragma once

#include "hosting/framework.h"
#include "hosting/game_window.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>

// The running game as the framework reports to it: progress, endings and the timer's state.
class RecordingGame final : public RunningGame {
public:
    void Progress(int percent) override { progress.append(percent); }
    void GameOver(bool completed, int) override
    {
        ++endings;
        endedCompleted = completed;
    }
    int TimeTaken() const override { return timeTaken; }
    void PauseTimer() override { paused = true; }
    void ResumeTimer() override { paused = false; }

    QList<int> progress;
    int endings = 0;
    bool endedCompleted = false;
    bool paused = false;
    int timeTaken = 0; // what TimeTaken answers
};

// The main window as far as games reach it: the game area's place and the debug list.
class DebugListWindow final : public GameWindow {
public:
    ScreenMode GameMode() const override { return ScreenMode::MainMenu; }
    void SetGameMode(ScreenMode) override {}
    void SetModeQuietly(ScreenMode) override {}
    ScreenMode ReturnMode() const override { return ScreenMode::MainMenu; }
    void ShowPanel(Panel) override {}
    void MakePanel() override {}
    void LayoutWindow() override {}
    void PaintGameAreaBackground() override {}
    QWidget* gameArea() const override { return nullptr; }
    QRect gameAreaRect() const override { return area; }
    QWidget* windowWidget() override { return nullptr; }
    QImage DrawBackground(bool) const override { return {}; }
    QImage GameAreaSurface() const override { return {}; }
    void ShowDebug(const QString& line) override { lines.append(line); }

    QRect area{20, 80, 628, 601};
    QStringList lines;
};
