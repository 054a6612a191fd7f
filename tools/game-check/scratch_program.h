#pragma once

#include "app/clock.h"
#include "app/message_presenter.h"
#include "app/resources.h"
#include "app/settings.h"
#include "hosting/program_core.h"
#include "skin/screen_info.h"
#include "sound/sound_collection.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class CSkin;
class CheckReport;
struct GameFacts;

// Answers the program's questions while the checker runs: the first button (OK, Yes), and
// keeps every message, so that what the program would have shown can be reported.
class CheckerPresenter final : public MessagePresenter {
public:
    int MsgBox(const QString& message, int options, QWidget* parent, QString& answer, int fontSize,
               const QString& disallowed, const QString& bigMessage) override;

    QStringList takeMessages() { return std::exchange(m_messages, {}); }

private:
    QStringList m_messages;
};

// A temporary copy of the program folder around one game, as the program would see it: the
// game folder, the category files, the game's instructions movie, the language libraries, the
// program's pictures and sounds and its skin, an empty database with one player, the game
// catalogue loaded by the program's own code, and the framework object every game talks to.
// Nothing of the checked folders is ever written: the program writes default values into
// settings files, and a game may save settings while it plays.
class ScratchProgram {
public:
    ScratchProgram(const GameFacts& game, CheckReport& report);
    ~ScratchProgram();

    // The catalogue listed the game and the framework is ready.
    bool ready() const { return m_ready; }
    const QString& folder() const { return m_folder; } // ends with "/"
    // The original path a report names for a file of this copy ("quicksums/Game.qml").
    QString reportName(const QString& scratchPath) const;

    CCogwellFramework& framework() { return *m_core.Framework; }
    CSkin* skin() const { return m_skin.get(); }
    CheckerPresenter& presenter() { return m_presenter; }
    Selection& selection() { return m_core.selection; }

private:
    bool copyProgramFolder(const GameFacts& game);
    void loadSkin();

    QTemporaryDir m_dir;
    QString m_folder;
    bool m_ready = false;
    CheckerPresenter m_presenter;
    SystemClock m_clock;
    FixedScreenInfo m_screen;
    AppSettings m_settings;
    CResource m_resources;
    colSound m_sounds{nullptr}; // silent: the checker plays no sound
    std::unique_ptr<CSkin> m_skin;
    ProgramCore m_core;
};
