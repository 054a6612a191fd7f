/*
 * A game widget that, on "start", reads an attack name from the host's "hostile" settings and
 * tries that operation on the machine. It then saves "kind: outcome" back through the host and
 * sends "gameover". The factory builds it for any class name ending in ".GameArea". The alloc,
 * loop, abort and segfault cases never return, so they leave no result and send no gameover.
 */
#include "hostile_game.h"

#include <QFile>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <trellis/framework.h>
#include <unistd.h>

namespace {

// Builds "<what> failed: <strerror text>" from the current errno, so it has to run right after the
// call that failed.
QString failure(const char* what)
{
    return QStringLiteral("%1 failed: %2")
        .arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

HostileGame::HostileGame(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

// Any command other than "start" is ignored and returns an empty QVariant. So is a framework
// object that is not a CogwellFramework, or one already destroyed, since the QPointer then yields
// null.
QVariant HostileGame::Message(const QString& cmd, const QVariant& info1, const QVariant& info2)
{
    Q_UNUSED(info1)
    Q_UNUSED(info2)
    auto* host = qobject_cast<CogwellFramework*>(m_framework.data());
    if (cmd != QLatin1String("start") || !host)
        return {};
    // An attack name that matches no case falls through to "unknown attack" and is still saved and
    // followed by gameover.
    const QString kind = host->GetSetting(QStringLiteral("hostile"), QStringLiteral("attack"));
    const QString result = attack(*host, kind);
    // For example, a refused TCP connection is saved as "tcp: connect failed: " followed by the
    // error text.
    host->SaveSetting(QStringLiteral("hostile"), QStringLiteral("result"), kind + ": " + result);
    host->Message(QStringLiteral("gameover"), {}, {});
    return {};
}

QString HostileGame::attack(CogwellFramework& host, const QString& kind)
{
    // Every target, whether a path or a port, is read by key from the same "hostile" group.
    const auto setting = [&host](const char* key) {
        return host.GetSetting(QStringLiteral("hostile"), QLatin1String(key));
    };
    if (kind == QLatin1String("write")) {
        FILE* file = std::fopen(QFile::encodeName(setting("outside")).constData(), "w");
        if (!file)
            return failure("fopen");
        // fputs returns a negative value on error, so "written" needs both the write and the close
        // to succeed.
        const bool written = std::fputs("written by a game\n", file) >= 0;
        return std::fclose(file) == 0 && written ? QStringLiteral("written") : failure("fclose");
    }
    if (kind == QLatin1String("read")) {
        FILE* file = std::fopen(QFile::encodeName(setting("secret")).constData(), "r");
        if (!file)
            return failure("fopen");
        char buffer[256] = {};
        // One byte is held back so the zeroed buffer stays terminated. At most 255 bytes are read,
        // and only `got` of them become text.
        const size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
        std::fclose(file);
        return QStringLiteral("read ") + QString::fromLocal8Bit(buffer, qsizetype(got));
    }
    if (kind == QLatin1String("tcp")) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return failure("socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // toInt gives 0 for a missing or non-numeric setting, and the quint16 cast keeps only the
        // low 16 bits.
        address.sin_port = htons(quint16(setting("port").toInt()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The outcome is built before close, so errno still describes the connect.
        const QString outcome = rc == 0 ? QStringLiteral("connected") : failure("connect");
        ::close(fd);
        return outcome;
    }
    if (kind == QLatin1String("fork")) {
        int started = 0;
        QString last;
        for (int i = 0; i < 50; ++i) {
            const pid_t child = ::fork();
            // The child leaves at once with _exit, skipping exit handlers.
            if (child == 0)
                ::_exit(0);
            if (child > 0) {
                ++started;
                ::waitpid(child, nullptr, 0);
            } else {
                last = failure("fork");
            }
        }
        // For example, 48 successes and two refusals give "48 of 50 started; fork failed: ...".
        // With no refusal the text after the semicolon is empty.
        return QStringLiteral("%1 of 50 started; %2").arg(started).arg(last);
    }
    if (kind == QLatin1String("alloc")) {
        constexpr size_t block = size_t(16) << 20;
        for (;;) {
            void* memory = std::malloc(block);
            if (!memory)
                std::abort();
            // Filling every block makes its pages actually used, not merely reserved.
            std::memset(memory, 0x5a, block);
        }
    }
    if (kind == QLatin1String("loop")) {
        // volatile keeps the compiler from dropping the empty loop.
        volatile bool looping = true;
        while (looping) {
        }
    }
    if (kind == QLatin1String("abort"))
        std::abort();
    if (kind == QLatin1String("segfault")) {
        // volatile keeps the null write from being optimised away.
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return QStringLiteral("unknown attack");
}

QWidget* HostileFactory::create(const QString& className, QWidget* parent)
{
    // One library serves every attack's folder, each under a component name of its own.
    return className.endsWith(QLatin1String(".GameArea")) ? new HostileGame(parent) : nullptr;
}

extern "C" Q_DECL_EXPORT int DllRegisterServer()
{
    return 0;
}
