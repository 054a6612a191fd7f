// A minimal game plugin: one button from the shared controls; ends itself when the button is
// clicked and answers "score" with the number of key presses it saw.
#include <QObject>
#include <QVariant>
#include <trellis/controls/zor_button.h>
#include <trellis/framework.h>
#include <trellis/game_area.h>

class HelloGame : public QWidget, public GameArea {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    Q_PROPERTY(QObject* CogwellFrameWork MEMBER m_framework)

public:
    explicit HelloGame(QWidget* parent) : QWidget(parent), m_done(new ZorButton(this))
    {
        m_done->setCaption("Done");
        connect(m_done, &ZorButton::Click, this, [this] {
            if (auto* host = qobject_cast<CogwellFramework*>(m_framework))
                host->Message("gameover", {}, {});
        });
    }

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant&) override
    {
        if (cmd == "start") {
            if (auto* host = qobject_cast<CogwellFramework*>(m_framework))
                host->SkinButton(m_done, {});
        } else if (cmd == "keypress") {
            m_keys += info1.toInt() != 0 ? 1 : 0;
        } else if (cmd == "score") {
            return m_keys;
        }
        return {};
    }

private:
    QObject* m_framework = nullptr;
    ZorButton* m_done;
    int m_keys = 0;
};

class HelloFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& className, QWidget* parent) override
    {
        return className == "hello.GameArea" ? new HelloGame(parent) : nullptr;
    }
};

#include "hello_game.moc"
