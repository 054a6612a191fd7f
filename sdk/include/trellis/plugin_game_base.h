#pragma once

#include <QHash>
#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <exception>
#include <trellis/framework.h>
#include <utility>

// What every plugin game needs around the interfaces, in one header and outside them: the host
// the program sets in the game's property "CogwellFrameWork", host calls that never throw into
// the game, and the game's texts in the player's language by key. Nothing of it crosses the
// plugin boundary; a game that does not use it loads the same.
//
// A game derives from it beside QWidget and GameArea and declares the property itself (moc reads
// only the game's own class):
//
//     class MyGame : public QWidget, public GameArea, public PluginGameBase {
//         Q_OBJECT
//         Q_INTERFACES(GameArea)
//         Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)
//         ...
//     };
class PluginGameBase {
public:
    // One text of a game: its key in the language sections of GameSettings.ini ("getstring")
    // and the English used when the settings have none.
    using Text = std::pair<const char*, const char*>;

    QObject* frameworkObject() const { return m_framework; }
    void setFrameworkObject(QObject* framework) { m_framework = framework; }

protected:
    PluginGameBase() = default;
    ~PluginGameBase() = default;
    PluginGameBase(const PluginGameBase&) = delete;
    PluginGameBase& operator=(const PluginGameBase&) = delete;

    // The host, or none before the program set it and once it is gone.
    CogwellFramework* host() const { return qobject_cast<CogwellFramework*>(m_framework.data()); }

    // The host's Message. A call without a host, or one the host cannot answer (it throws, for
    // example once the game is unloaded), answers nothing instead of throwing into the game.
    QVariant call(const QString& cmd, const QVariant& info1 = {}, const QVariant& info2 = {}) const
    {
        CogwellFramework* framework = host();
        if (!framework)
            return {};
        try {
            return framework->Message(cmd, info1, info2);
        } catch (const std::exception&) {
            return {};
        }
    }

    // Reads every text of the table in the player's language, at the start of a play (the
    // language may change between plays).
    template <std::size_t N> void loadTexts(const Text (&table)[N])
    {
        m_texts.clear();
        for (const auto& [key, english] : table) {
            const QString found = call(QStringLiteral("getstring"), QLatin1String(key)).toString();
            m_texts.insert(QLatin1String(key),
                           found.isEmpty() ? QString::fromUtf8(english) : found);
        }
    }

    // The text of key as loaded; empty for a key the table does not hold.
    QString say(const char* key) const { return m_texts.value(QLatin1String(key)); }

private:
    QPointer<QObject> m_framework;
    QHash<QString, QString> m_texts;
};
