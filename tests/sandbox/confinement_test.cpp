// A confined process (sandbox_probe) tries one attack and reports through its exit status. Every
// attack also runs unconfined, which shows that the attempt itself is real and can succeed.
#include "sandbox/confinement.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

enum class Outcome { Works, Refused };

// What the kernel must offer for a row to mean anything.
enum class Needs { Nothing, Landlock, LandlockNetwork, LandlockScopes, Seccomp, AddressLimit };

struct Attack {
    const char* attack;
    const char* layers; // full, landlock, seccomp or none; landlock<N>: as Landlock version N
    Outcome expected;
    Needs needs;
    const char* reportSays = nullptr; // a part of the confinement's log line
};

std::ostream& operator<<(std::ostream& out, const Attack& row)
{
    return out << row.attack << " under " << row.layers;
}

volatile std::sig_atomic_t termsReceived = 0;

void countTerm(int)
{
    termsReceived = termsReceived + 1;
}

// The probe's kill-parent attack aims at this process: count the signal instead of ending.
class TermCounter {
public:
    TermCounter()
    {
        struct sigaction action {};
        action.sa_handler = countTerm;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, &m_previous);
    }
    ~TermCounter() { sigaction(SIGTERM, &m_previous, nullptr); }

private:
    struct sigaction m_previous {};
};

struct ProbeRun {
    int exitCode = -1;
    bool crashed = true;
    QString output;
};

// game/ with a file, temp/ empty, outside/ with a secret: one tree per test.
class ConfinementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("game")) && root.mkpath(QStringLiteral("temp")) &&
                    root.mkpath(QStringLiteral("outside")));
        writeFile(QStringLiteral("game/data.txt"), "game data");
        writeFile(QStringLiteral("outside/secret.txt"), "secret");
    }

    void writeFile(const QString& name, const QByteArray& contents)
    {
        QFile file(m_root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    ProbeRun run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        ProbeRun result;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            result.output = QStringLiteral("did not finish");
            return result;
        }
        result.crashed = process.exitStatus() != QProcess::NormalExit;
        result.exitCode = process.exitCode();
        result.output = QString::fromLocal8Bit(process.readAll());
        return result;
    }

    static QString skipReason(Needs needs)
    {
        const int abi = sandbox::landlockAbi();
        switch (needs) {
        case Needs::Nothing:
            return {};
        case Needs::Landlock:
            return abi >= 1 ? QString() : QStringLiteral("no Landlock in this kernel");
        case Needs::LandlockNetwork:
            return abi >= 4 ? QString() : QStringLiteral("Landlock older than version 4");
        case Needs::LandlockScopes:
            return abi >= 6 ? QString() : QStringLiteral("Landlock older than version 6");
        case Needs::Seccomp:
            return sandbox::seccompAvailable() ? QString() : QStringLiteral("no seccomp");
        case Needs::AddressLimit:
#ifdef __SANITIZE_ADDRESS__
            return QStringLiteral("no address-space limit under the address sanitizer");
#else
            return {};
#endif
        }
        return {};
    }

    QTemporaryDir m_root;
};

class AttackTest : public ConfinementTest, public ::testing::WithParamInterface<Attack> {};

TEST_P(AttackTest, EndsAsExpected)
{
    const Attack& row = GetParam();
    const QString skip = skipReason(row.needs);
    if (!skip.isEmpty()) {
        GTEST_SKIP() << skip.toStdString();
    }

    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    const TermCounter terms;
    const int termsBefore = termsReceived;

    const ProbeRun probe = run(QStringLiteral(SANDBOX_PROBE),
                               {QLatin1String(row.attack), m_root.path(), QLatin1String(row.layers),
                                QString::number(listener.serverPort())});
    const std::string output = probe.output.toStdString();
    ASSERT_FALSE(probe.crashed) << output;
    ASSERT_EQ(probe.exitCode, row.expected == Outcome::Works ? 0 : 1) << output;

    if (row.reportSays) {
        EXPECT_TRUE(probe.output.contains(QLatin1String(row.reportSays))) << output;
    }

    const QString attack = QLatin1String(row.attack);
    if (attack.startsWith(u"tcp-connect")) {
        // The probe has ended, so a connection it made is waiting in the listener's queue.
        EXPECT_EQ(listener.waitForNewConnection(0), row.expected == Outcome::Works) << output;
    }
    if (attack == u"kill-parent") {
        EXPECT_TRUE(probe.output.contains(
            QStringLiteral("parent %1\n").arg(QCoreApplication::applicationPid())))
            << output;
        if (row.expected == Outcome::Refused) {
            EXPECT_EQ(termsReceived, termsBefore);
        }
    }
    if (attack.startsWith(u"write-")) {
        const QString folder = attack.mid(6);
        EXPECT_EQ(QFile::exists(m_root.filePath(folder + QStringLiteral("/new.txt"))),
                  row.expected == Outcome::Works)
            << output;
    }
}

constexpr Outcome works = Outcome::Works;
constexpr Outcome refused = Outcome::Refused;

INSTANTIATE_TEST_SUITE_P(
    Attacks, AttackTest,
    ::testing::Values(
        // Unconfined, every attempt succeeds.
        Attack{"read-outside", "none", works, Needs::Nothing},
        Attack{"write-game", "none", works, Needs::Nothing},
        Attack{"write-outside", "none", works, Needs::Nothing},
        Attack{"tcp-connect", "none", works, Needs::Nothing},
        Attack{"tcp-connect-early", "none", works, Needs::Nothing},
        Attack{"unix-socket", "none", works, Needs::Nothing},
        Attack{"socketpair", "none", works, Needs::Nothing},
        Attack{"fork", "none", works, Needs::Nothing},
        Attack{"exec", "none", works, Needs::Nothing},
        Attack{"alloc", "none", works, Needs::Nothing},
        Attack{"kill-parent", "none", works, Needs::Nothing},
        Attack{"read-proc-root", "none", works, Needs::Nothing},
        Attack{"read-early-fd", "none", works, Needs::Nothing},
        Attack{"raise-limit", "none", works, Needs::Nothing},
        // A game's process: every layer.
        Attack{"read-outside", "full", refused, Needs::Landlock},
        Attack{"read-game", "full", works, Needs::Landlock},
        Attack{"write-game", "full", refused, Needs::Landlock},
        Attack{"write-temp", "full", works, Needs::Landlock},
        Attack{"write-outside", "full", refused, Needs::Landlock},
        Attack{"tcp-connect", "full", refused, Needs::Seccomp},
        Attack{"tcp-connect-early", "full", refused, Needs::Seccomp},
        Attack{"unix-socket", "full", refused, Needs::Seccomp},
        Attack{"socketpair", "full", refused, Needs::Seccomp},
        Attack{"fork", "full", refused, Needs::Seccomp},
        Attack{"thread", "full", works, Needs::Seccomp},
        Attack{"exec", "full", refused, Needs::Seccomp},
        Attack{"alloc", "full", refused, Needs::AddressLimit},
        Attack{"kill-parent", "full", refused, Needs::Seccomp},
        Attack{"read-proc-root", "full", refused, Needs::Landlock},
        Attack{"read-early-fd", "full", refused, Needs::Nothing, "(Bad file descriptor)"},
        Attack{"raise-limit", "full", refused, Needs::Seccomp},
        // Landlock alone holds the files, the network and the signals.
        Attack{"read-outside", "landlock", refused, Needs::Landlock},
        Attack{"write-game", "landlock", refused, Needs::Landlock},
        Attack{"write-temp", "landlock", works, Needs::Landlock},
        Attack{"exec", "landlock", refused, Needs::Landlock},
        Attack{"tcp-connect-early", "landlock", refused, Needs::LandlockNetwork},
        Attack{"kill-parent", "landlock", refused, Needs::LandlockScopes},
        // The call filter alone holds sockets, processes, programs and signals.
        Attack{"tcp-connect-early", "seccomp", refused, Needs::Seccomp},
        Attack{"unix-socket", "seccomp", refused, Needs::Seccomp},
        Attack{"fork", "seccomp", refused, Needs::Seccomp},
        Attack{"thread", "seccomp", works, Needs::Seccomp},
        Attack{"exec", "seccomp", refused, Needs::Seccomp},
        Attack{"kill-parent", "seccomp", refused, Needs::Seccomp},
        // Threads already running get the call filter too, and the report says that Landlock
        // missed them.
        Attack{"fork-early-thread", "none", works, Needs::Nothing},
        Attack{"fork-early-thread", "full", refused, Needs::Seccomp,
               "missing: Landlock for threads started before confinement"},
        // Older kernels: what their Landlock lacks is allowed and named, the rest still holds.
        Attack{"read-outside", "landlock1", refused, Needs::Landlock, "confined: landlock 1,"},
        Attack{"write-temp", "landlock1", works, Needs::Landlock},
        Attack{"tcp-connect-early", "landlock3", works, Needs::Landlock,
               "Landlock network rules (version 4)"},
        Attack{"kill-parent", "landlock5", works, Needs::Landlock,
               "Landlock signal and socket scopes (version 6)"}),
    [](const ::testing::TestParamInfo<Attack>& info) {
        std::string name = std::string(info.param.attack) + "_" + info.param.layers;
        for (char& c : name) {
            if (c == '-')
                c = '_';
        }
        return name;
    });

// The proof that a game runner can work confined: Qt Quick starts, loads its QML imports and
// plugins, reads a JPEG and fonts, draws a frame and writes in the temporary folder, all under
// every layer with the default read-only list plus the game folder.
TEST_F(ConfinementTest, QtQuickSceneDrawsUnderFullConfinement)
{
    for (const Needs needs : {Needs::Landlock, Needs::Seccomp}) {
        const QString skip = skipReason(needs);
        if (!skip.isEmpty()) {
            GTEST_SKIP() << skip.toStdString();
        }
    }
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(m_root.filePath(QStringLiteral("game/picture.jpg")), "JPG"));
    writeFile(QStringLiteral("game/scene.qml"), R"(import QtQuick
Rectangle {
    width: 120; height: 80; color: "#204080"
    Image { x: 0; y: 0; width: 40; height: 40; source: "picture.jpg" }
    Text { x: 50; y: 5; text: "Ag"; color: "white"; font.pixelSize: 36 }
}
)");

    const ProbeRun probe = run(QStringLiteral(SANDBOX_QUICK_PROBE), {m_root.path()});
    const std::string output = probe.output.toStdString();
    ASSERT_FALSE(probe.crashed) << output;
    EXPECT_EQ(probe.exitCode, 0) << output;
    EXPECT_TRUE(QFile::exists(m_root.filePath(QStringLiteral("temp/note.txt")))) << output;
}

} // namespace
