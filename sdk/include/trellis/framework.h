#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtPlugin>

class QPainter;
class QWidget;
class ZorButton;
class cTransPictureBox;

// The host as a game sees it. A plugin game receives it in its property "CogwellFrameWork"
// (a QObject; qobject_cast<CogwellFramework*> gives this interface); a movie game reaches
// Message through ExternalInterface.call(cmd, info1, info2).
//
// Every member runs on the user-interface thread. Members without their own error handling
// (Message, the settings, strings and pictures) throw a std::exception for a call the host
// cannot answer, for example when no game is loaded.
class CogwellFramework {
public:
    virtual ~CogwellFramework() = default;

    // Gives a button of the game the skin's pictures: name and name + "Down" when a name is
    // given, otherwise the skin's wide (or, above 60 pixels wide, very wide) button pictures.
    // Never fails; a missing picture is skipped.
    virtual void SkinButton(ZorButton* button, const QString& name) = 0;
    // Gives a picture control the skin picture of that name, or the skin's dialog picture.
    virtual void SkinPicbox(cTransPictureBox* picture, const QString& name) = 0;

    // The program's message dialog, modal. options: 0 OK, 1 OK/Cancel, 4 Yes/No, +32 an answer
    // field. Returns 1 OK, 2 Cancel, 6 Yes, 7 No; answer carries the typed text in and out.
    virtual int MsgBox(const QString& message, int options, QWidget* parent, QString& answer,
                       int fontSize, const QString& disallowed, const QString& bigMessage) = 0;
    // An error report: message, a line break and errDesc, one OK button.
    virtual void ShowError(const QString& message, const QString& errDesc, QWidget* parent) = 0;

    // One command of the game protocol ("progress", "gameover", "gamepath", "apppath",
    // "playerkey", "getsetting", "globalsetting", "timetaken", "pausetimer", "resumetimer",
    // "playsound", "resize", "getstring", "debug"); "unsupported" for anything else. Command
    // names count letter case.
    virtual QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) = 0;

    // The current player's data for this game: the whole text (level 0) or one level's part.
    virtual QString PlayerGameInfo(int level) = 0;
    virtual void SetPlayerGameInfo(int level, const QString& value) = 0;

    // Paints the host's background behind the game area into painter at (0, 0): the area
    // background when showArea is true or the game is paused, else the window as it shows.
    virtual void DrawBackground(QPainter& painter, bool showArea) = 0;
    // A picture from the program's images folder.
    virtual QImage GetPicture(const QString& picName) = 0;
    // The language code, for example "EN".
    virtual QString Lang() = 0;
    // A text of the program's string library.
    virtual QString GetString(int index) = 0;
    // The game's own settings file GameSettings.ini.
    virtual QString GetSetting(const QString& section, const QString& name) = 0;
    virtual void SaveSetting(const QString& section, const QString& name, const QString& value) = 0;
    // The game's text of that name in the player's language (GameSettings.ini).
    virtual QString LangString(const QString& name) = 0;
    virtual bool OnlineFlag() = 0;
    // Loads a picture file into a picture control; fileType is a FreeImage format code.
    virtual void LoadPicBox(cTransPictureBox* picture, const QString& fileName, int fileType) = 0;
    // The frames of the skin's frame set id.
    virtual QList<QImage> LoadImageList(const QString& id) = 0;
};

#define TrellisCogwellFramework_iid "org.trellis.CogwellFramework/1.0"
Q_DECLARE_INTERFACE(CogwellFramework, TrellisCogwellFramework_iid)
