#pragma once

#include "app/resources.h"
#include "hosting/program_core.h"
#include "skin/anim_button.h"
#include "skin/cskin.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/recording_sound_device.h"
#include "support/scripted_presenter.h"
#include "support/skin_backdrop.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// A program folder with the staged database, English string library, sounds, images and the
// default skin "Meadow", opened as the program opens them; the player list and catalogue are
// built on demand.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest()
    {
        strings.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        sounds.setPath(folder.path());
        skin.SetName(QStringLiteral("Meadow"));
    }

    // Stores players with these names, in this order, and reloads the list.
    void addPlayers(const QStringList& names)
    {
        for (const QString& name : names) {
            CPlayer player(ctx);
            player.Name = name;
            player.Save();
        }
        players.Load();
    }
    colPlayer::Ptr playerNamed(const QString& name) const
    {
        for (const colPlayer::Ptr& player : players)
            if (player->Name == name)
                return player;
        return nullptr;
    }
    // The names stored in the database now, read through a fresh list.
    QStringList storedNames()
    {
        colPlayer fresh(ctx);
        fresh.Load();
        QStringList names;
        for (const colPlayer::Ptr& player : fresh)
            names << player->Name;
        return names;
    }

    // Writes a game folder and (re)builds the categories and the catalogue.
    void writeGame(const QString& folderName, const QString& id, const QString& name,
                   const QString& category, int order)
    {
        folder.write(folderName + QStringLiteral("/GameSettings.ini"),
                     QStringLiteral("[config]\r\ncomponent=%1.swf\r\nname=%1\r\ntimelimit=60\r\n"
                                    "order=%2\r\ncategory=%3\r\nlevels=5\r\n[EN]\r\nName=%4\r\n")
                         .arg(id)
                         .arg(order)
                         .arg(category, name)
                         .toUtf8());
    }
    void buildCatalogue() { core.loadCatalogue(); }

    void addResult(int player, int game, int score, int seconds, int mode, int level,
                   const QString& stamp)
    {
        db.Execute(QStringLiteral("insert into GamePlayed (GamePlayedPlayer, GamePlayedGame, "
                                  "GamePlayedTimestamp, GamePlayedScore, GamePlayedPoints, "
                                  "GamePlayedTime, GamePlayedMode, GamePlayedLevel, "
                                  "GamePlayedAward, GamePlayedUploaded) "
                                  "values (?, ?, ?, ?, 0, ?, ?, ?, 0, 0)"),
                   {player, game, stamp, score, seconds, mode, level});
    }

    // Presses an animated button in the middle of its picture and waits for its click to be
    // handled.
    static void click(AnimButton* button)
    {
        QSignalSpy clicked(button, &AnimButton::Click);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_TRUE(clicked.wait(2000)) << "no click from " << button->ButtonID().toStdString();
    }

    // Writes a picture of the widget to $TRELLIS_SCREENSHOTS/name.png when that is set.
    static void screenshot(QWidget& widget, const QString& name)
    {
        const QString dir = qEnvironmentVariable("TRELLIS_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    static bool stage(const ProgramFolder& folder)
    {
        for (const char* part : {"Trellis.db", "EN.dll", "sounds", "images", "skins/Meadow"})
            folder.copyFromStage(QLatin1String(part));
        return true;
    }
    // The staged database opened and its players loaded.
    bool open()
    {
        core.openData(std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db"))),
                      folder.path(), QStringLiteral("EN"), presenter, clock);
        core.loadPlayers();
        return true;
    }

    ProgramFolder folder;
    bool staged = stage(folder);
    ScriptedPresenter presenter;
    FixedClock clock;
    CResource strings;
    RecordingSoundDevice device;
    colSound sounds{&device};
    FixedScreenInfo screen;
    CSkin skin{folder.filePath(QStringLiteral("skins")), screen};
    SkinBackdrop backdrop{skin};
    ProgramCore core;
    bool opened = open();
    Database& db = *core.database;
    DataContext& ctx = *core.context;
    colPlayer& players = *core.Players;
    Selection& selection = core.selection;
    std::unique_ptr<colCategory>& categories = core.Categories;
    std::unique_ptr<colGame>& games = core.Games;
};
