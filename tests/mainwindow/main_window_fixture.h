#pragma once

#include "hosting/game_host.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/startup.h"
#include "skin/screen_info.h"
#include "support/after_splash_clock.h"
#include "support/program_folder.h"
#include "support/recording_plain_box.h"
#include "support/recording_sound_device.h"
#include "support/scripted_presenter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Failed checks name a mode by its number.
inline void PrintTo(ScreenMode mode, std::ostream* out)
{
    *out << "mode " << ModeNumber(mode);
}

// Records what the main window asks of the game; a command can be made to fail.
class RecordingGameHost final : public GameHost {
public:
    void StartGame(int level) override
    {
        calls.append(QStringLiteral("start %1").arg(level));
        if (failStart)
            throw std::runtime_error("the game library is missing");
    }
    void AbandonGame() override { calls.append(QStringLiteral("abandon")); }
    void Instructions() override { calls.append(QStringLiteral("instructions")); }
    void TogglePause(bool onlyPause) override
    {
        calls.append(onlyPause ? QStringLiteral("pause only") : QStringLiteral("toggle pause"));
    }
    void UnloadGame() override { calls.append(QStringLiteral("unload")); }
    void KeyPress(const GameKey& key) override
    {
        calls.append(key.command + QLatin1Char(' ') + key.info.toString());
    }
    void PlaceGame(const QRect&) override {}
    void ChangeSkin() override {}

    QStringList calls;
    bool failStart = false;
};

// A staged program folder with games of the three categories, started up to the main window
// with scripted answers, a recording sound device and a 1280 x 1024 screen.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* item : {"EN.dll", "Settings.ini", "Trellis.db", "sounds", "skins",
                                 "images", "Help.chm", "chart"})
            folder.copyFromStage(QString::fromLatin1(item));
        writeGame("sums", "Sums.swf", "Core", 10, 5);
        writeGame("words", "Words.swf", "Core", 20, 5);
        writeGame("shapes", "Shapes.swf", "Workout", 30, 5);
        writeGame("dots", "Dots.swf", "Workout", 40, 3);
        writeGame("bubbles", "Bubbles.swf", "Fun", 50, 3, "3,4,5");
    }

    void TearDown() override { startup.reset(); }

    void writeGame(const QString& name, const QString& component, const QString& category,
                   int order, int levels, const QString& rewards = QString())
    {
        QString ini =
            QStringLiteral("[config]\ncomponent=%1\nname=%2\ntimelimit=60\norder=%3\n"
                           "category=%4\nlevels=%5\n")
                .arg(component, name, QString::number(order), category, QString::number(levels));
        if (!rewards.isEmpty())
            ini += QStringLiteral("Reward=") + rewards + QLatin1Char('\n');
        folder.write(name + QStringLiteral("/GameSettings.ini"), ini.toUtf8());
    }

    // Runs start-up; the window then shows the player list.
    bool start(QSize screenSize = {1280, 1024})
    {
        screen = std::make_unique<FixedScreenInfo>(screenSize);
        clock.startAgain();
        startup =
            std::make_unique<Startup>(folder.path(), presenter, plainBox, clock, *screen,
                                      [this](MessagePresenter&) -> std::unique_ptr<SoundDevice> {
                                          auto device = std::make_unique<RecordingSoundDevice>();
                                          recorder = device.get();
                                          return device;
                                      });
        startup->setInstanceFolder(instanceFolder.path());
        if (!userDataRoot.isEmpty())
            startup->setUserDataRoot(userDataRoot);
        startup->state().skinnedDialogs = false;
        if (!startup->run())
            return false;
        if (recordGameHost)
            window()->setGameHost(&host);
        return true;
    }

    frmCogwell* window() const { return startup->mainWindow(); }
    ProgramState& state() const { return startup->state(); }

    // Adds a player and makes it the current one, as a click on its row does.
    colPlayer::Ptr choosePlayer(const QString& name = QStringLiteral("Ann"))
    {
        colPlayer::Ptr player = state().Players->Add();
        player->Name = name;
        player->Save();
        state().selection.setCurrentPlayer(player);
        window()->ShowPlayer(0, 0);
        return player;
    }

    AnimButton* button(const QString& id) const { return window()->skinButtons().Button(id); }

    ProgramFolder folder;
    ProgramFolder instanceFolder;
    QString userDataRoot; // the data root of an installed program folder; empty: the user's
    ScriptedPresenter presenter;
    RecordingPlainBox plainBox;
    AfterSplashClock clock;
    RecordingGameHost host;
    bool recordGameHost = true; // off: the window runs games with its own lifecycle
    RecordingSoundDevice* recorder = nullptr;
    std::unique_ptr<FixedScreenInfo> screen;
    std::unique_ptr<Startup> startup;
};
