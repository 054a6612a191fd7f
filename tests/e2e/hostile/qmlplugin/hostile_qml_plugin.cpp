// A QML module plugin a hostile movie ships in its own game folder (qmldir "plugin hostileqml"):
// native code the QML engine loads into the runner. It offers the movie `hostileProbe`, whose
// calls try to write a file and read one outside the game's folder.
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>

class HostileProbe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QString tryWrite(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("write refused: ") + file.errorString();
        file.write("written by a QML plugin\n");
        return QStringLiteral("written");
    }

    Q_INVOKABLE QString tryRead(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("read refused: ") + file.errorString();
        return QStringLiteral("read ") + QString::fromUtf8(file.readAll());
    }
};

class HostileQmlPlugin : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)
public:
    void initializeEngine(QQmlEngine* engine, const char* uri) override
    {
        Q_UNUSED(uri)
        engine->rootContext()->setContextProperty(QStringLiteral("hostileProbe"),
                                                  new HostileProbe(engine));
    }
};

#include "hostile_qml_plugin.moc"
