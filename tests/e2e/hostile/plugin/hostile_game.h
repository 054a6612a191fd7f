#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <trellis/game_area.h>

class CogwellFramework;

// A game plugin that attacks the machine it runs on, for the hostile-game journey. Its game
// folder's GameSettings.ini names the attack ([hostile] attack) and its targets; on "start" it
// tries the attack and, when it survives it, stores what it saw under [hostile] result (through
// the host, the only way a game may write) and ends itself with "gameover".
//
//   write     fopen of [hostile] outside for writing
//   read      fopen of [hostile] secret; the content read, if any, goes into the result
//   tcp       a TCP connection to 127.0.0.1:[hostile] port
//   fork      fork() fifty times; the children end at once
//   alloc     malloc and fill 16 MiB blocks until none is given, then abort()
//   loop      never returns from "start"
//   abort     abort()
//   segfault  writes through a null pointer
class HostileGame : public QWidget, public GameArea {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    explicit HostileGame(QWidget* parent);

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;

    QObject* frameworkObject() const { return m_framework; }
    void setFrameworkObject(QObject* framework) { m_framework = framework; }

private:
    QString attack(CogwellFramework& host, const QString& kind);

    QPointer<QObject> m_framework;
};

class HostileFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& className, QWidget* parent) override;
};
