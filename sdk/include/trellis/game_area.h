#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <QtPlugin>

// A game built as a plugin library: <component>.so in the game's folder.
//
// The library holds one Qt plugin whose root object implements GameAreaFactory, declared with
// Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid ...). The host reads the plugin's metadata
// before it creates anything and refuses a library whose interface id is not the one below
// (a game built against another version of this interface).
//
// The factory makes the class "<component>.GameArea": a QWidget that also implements GameArea.
// The host puts it into the game area, sets its property "CogwellFrameWork" to the framework
// object (a QObject implementing CogwellFramework, framework.h), and talks to it through
// Message: "start", "keypress", "keydown", "pause", "unpause", "score", "timeup", "gameover",
// "unload"; a game answers a message it does not know with nothing. The game calls the host through
// the framework's Message ("progress", "gameover", "playsound", ...). The README lists every
// command and its replies.
//
// The library may also export
//     extern "C" int DllRegisterServer();
// which the host runs once on a short-lived thread before it creates the game, and waits for
// at most 10 seconds; a game whose registration does not return by then fails to start.
class GameArea {
public:
    virtual ~GameArea() = default;

    // One host message; the reply matters for "score" (the game's points, a whole number).
    virtual QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) = 0;
};

class GameAreaFactory {
public:
    virtual ~GameAreaFactory() = default;

    // Makes the game-area widget of className ("<component>.GameArea"); none for a class the
    // library does not know. The widget must also implement GameArea.
    virtual QWidget* create(const QString& className, QWidget* parent) = 0;
};

#define TrellisGameArea_iid "org.trellis.GameArea/1.0"
#define TrellisGameAreaFactory_iid "org.trellis.GameAreaFactory/1.0"
Q_DECLARE_INTERFACE(GameArea, TrellisGameArea_iid)
Q_DECLARE_INTERFACE(GameAreaFactory, TrellisGameAreaFactory_iid)
