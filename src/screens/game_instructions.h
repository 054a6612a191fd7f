#pragma once

#include "hosting/game_screens.h"
#include "hosting/remote_game.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class MovieWatchdog;
class PictureProvider;

// The instructions screen: a game runner's movie, flashInstructions, filling the control, which
// plays a game's instructions movie programFolder + "Instructions/" + the game's ID + ".swf"
// (played from the .qml file beside that name, letter case not counting). Instructions movies may
// show the skin's pictures (image://skin/<name>) and the program's (image://images/<file>), and
// read the player's language code from the context property `language` (empty until SetLanguage).
class ctlGameInstructions : public QWidget, public InstructionsDisplay {
    Q_OBJECT
public:
    // programFolder ends with "/"; skin (may be none) must outlive the control; the watchdog,
    // when given, watches the instructions movies.
    ctlGameInstructions(const QString& programFolder, PictureProvider* skin,
                        QWidget* parent = nullptr, MovieWatchdog* watchdog = nullptr);

    // Loads the game's instructions movie (the level is not used). A movie that is missing or
    // does not play raises AppError whose description names the file; the player then holds no
    // movie.
    void ShowInstructions(const CGame& game, int level) override;

    // The language code the movies see as `language`; movies loaded later see it too.
    void SetLanguage(const QString& code);

    // Nothing of the skin is used here: the movies take their pictures when they show them.
    void SkinUp() { SetStrings(); }
    void SetStrings() {}

    // The movie file name that ShowInstructions loads for a game ID.
    QString MoviePath(const QString& gameId) const;

    // The movie playing (a new runner for each movie), none when none is loaded.
    RemoteGame* flashInstructions() const { return m_flashInstructions; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void endMovie();

    QString m_programFolder;
    PictureProvider* m_skin;
    MovieWatchdog* m_watchdog;
    QString m_language;
    QPointer<RemoteGame> m_flashInstructions;
};
