#include "scripted_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <stdexcept>
#include <thread>
#include <trellis/controls/trans_label.h>
#include <trellis/framework.h>

namespace {

// The folder of this library, found through one of its own symbols.
QString libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

QString scriptPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("script.ini"));
}

} // namespace

ScriptedGame::ScriptedGame(QWidget* parent) : QWidget(parent), m_label(new TransLabel(this))
{
    m_label->setCaption(QStringLiteral("scripted"));
}

ScriptedGame::~ScriptedGame() = default;

CogwellFramework* ScriptedGame::framework() const
{
    return qobject_cast<CogwellFramework*>(m_framework.data());
}

QString ScriptedGame::folder() const
{
    if (CogwellFramework* host = framework())
        return host->Message(QStringLiteral("gamepath"), {}, {}).toString();
    return libraryFolder();
}

QSettings& ScriptedGame::script()
{
    if (!m_script)
        m_script = std::make_unique<QSettings>(scriptPath(folder()), QSettings::IniFormat);
    return *m_script;
}

QVariant ScriptedGame::Message(const QString& cmd, const QVariant& info1, const QVariant& info2)
{
    m_received.append(cmd);
    m_label->setCaption(cmd);
    if (cmd == QLatin1String("report")) {
        QVariantMap report = m_answers;
        report.insert(QStringLiteral("received"), m_received);
        report.insert(QStringLiteral("folder"), folder());
        return report;
    }
    QSettings& settings = script();
    if (settings.value(QStringLiteral("game/throw")).toString() == cmd)
        throw std::runtime_error("scripted failure on " + cmd.toStdString());
    // Faults a host must survive: the game aborts, touches memory it does not have, or never
    // returns.
    if (settings.value(QStringLiteral("game/abort")).toString() == cmd)
        std::abort();
    if (settings.value(QStringLiteral("game/segfault")).toString() == cmd) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (settings.value(QStringLiteral("game/hang")).toString() == cmd) {
        volatile bool looping = true;
        while (looping) {
        }
    }
    if (cmd == QLatin1String("start")) {
        start();
    } else if (cmd == QLatin1String("keypress")) {
        const QVariant key = settings.value(QStringLiteral("game/gameoverkey"));
        if (key.isValid() && key.toInt() == info1.toInt()) {
            if (CogwellFramework* host = framework()) {
                // The host may remove this game inside the call: nothing of it is touched after.
                host->Message(QStringLiteral("gameover"), {}, {});
                return {};
            }
        }
    } else if (cmd == QLatin1String("score")) {
        return settings.value(QStringLiteral("game/score"), 0).toInt();
    }
    Q_UNUSED(info2)
    return {};
}

void ScriptedGame::start()
{
    CogwellFramework* host = framework();
    if (!host)
        return;
    QSettings& settings = script();
    // A game stuck in its own timer, while its host calls nothing.
    const QVariant hangAfter = settings.value(QStringLiteral("game/hangafter"));
    if (hangAfter.isValid())
        QTimer::singleShot(hangAfter.toInt(), this, [] {
            volatile bool looping = true;
            while (looping) {
            }
        });
    const QVariant progress = settings.value(QStringLiteral("game/progress"));
    if (progress.isValid())
        host->Message(QStringLiteral("progress"), progress.toInt(), {});
    const QVariant section = settings.value(QStringLiteral("ask/settingsection"));
    if (section.isValid()) {
        m_answers.insert(QStringLiteral("getsetting"),
                         host->Message(QStringLiteral("getsetting"), section.toString(),
                                       settings.value(QStringLiteral("ask/settingkey"))));
    }
    const QVariant stringKey = settings.value(QStringLiteral("ask/stringkey"));
    if (stringKey.isValid()) {
        m_answers.insert(QStringLiteral("getstring"),
                         host->Message(QStringLiteral("getstring"), stringKey.toString(), {}));
    }
    const QVariant infoLevel = settings.value(QStringLiteral("ask/infolevel"));
    if (infoLevel.isValid())
        m_answers.insert(QStringLiteral("playergameinfo"), host->PlayerGameInfo(infoLevel.toInt()));
    const QVariant storeLevel = settings.value(QStringLiteral("store/level"));
    if (storeLevel.isValid()) {
        host->SetPlayerGameInfo(storeLevel.toInt(),
                                settings.value(QStringLiteral("store/text")).toString());
    }
}

QWidget* ScriptedFactory::create(const QString& className, QWidget* parent)
{
    if (className == QLatin1String("scripted.GameArea"))
        return new ScriptedGame(parent);
    if (className == QLatin1String("scripted.Plain"))
        return new QWidget(parent);
    return nullptr;
}

extern "C" Q_DECL_EXPORT int DllRegisterServer()
{
    const QString folder = libraryFolder();
    const QSettings settings(scriptPath(folder), QSettings::IniFormat);
    const int sleepMs = settings.value(QStringLiteral("register/sleepms"), 0).toInt();
    if (sleepMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    const QString doneFile = settings.value(QStringLiteral("register/donefile")).toString();
    if (!doneFile.isEmpty()) {
        QFile done(QDir(folder).filePath(doneFile));
        if (done.open(QIODevice::WriteOnly))
            done.write("registered\n");
    }
    return settings.value(QStringLiteral("register/result"), 0).toInt();
}
