#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <trellis/game_area.h>

class CogwellFramework;
class TransLabel;

// A test game that does what the file script.ini in its game folder says. The folder is the
// one the host names through "gamepath" once the framework is set, else the folder of the
// library itself (the only one known at registration time).
//
//   [register]  sleepms: DllRegisterServer sleeps that long, then writes the file donefile (if
//               named) into the folder and returns result (0 when absent).
//   [game]      progress: reported with "progress" on "start"; gameoverkey: a "keypress" of
//               that character code sends "gameover"; score: the answer to "score"; throw: a
//               host command answered by throwing std::runtime_error.
//   [ask]       on "start": settingsection and settingkey for "getsetting", stringkey for
//               "getstring", infolevel for PlayerGameInfo.
//   [store]     on "start": SetPlayerGameInfo(level, text).
//
// The command "report", which no host sends, answers a map: "received" (every command, in
// order), "folder", and the framework's answers under "getsetting", "getstring" and
// "playergameinfo".
class ScriptedGame : public QWidget, public GameArea {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    explicit ScriptedGame(QWidget* parent);
    ~ScriptedGame() override;

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;

    QObject* frameworkObject() const { return m_framework; }
    void setFrameworkObject(QObject* framework) { m_framework = framework; }

private:
    CogwellFramework* framework() const;
    QString folder() const;
    QSettings& script();
    void start();

    QPointer<QObject> m_framework;
    std::unique_ptr<QSettings> m_script;
    TransLabel* m_label;
    QStringList m_received;
    QVariantMap m_answers;
};

class ScriptedFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    // "scripted.GameArea", and "scripted.Plain": a plain widget that is no game area.
    QWidget* create(const QString& className, QWidget* parent) override;
};
