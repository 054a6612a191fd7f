#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two SingleInstance objects over one folder stand for two copies of the program.
class SingleInstanceTest : public testing::Test {
protected:
    QTemporaryDir folder;
};

TEST_F(SingleInstanceTest, OnlyTheFirstCopyOfATitleGetsTheLockWhateverTheLetterCase)
{
    auto first = std::make_unique<SingleInstance>("Trellis", folder.path());
    SingleInstance second("TRELLIS", folder.path());
    SingleInstance otherProgram("Another Program", folder.path());

    EXPECT_TRUE(first->tryBecomePrimary());
    EXPECT_TRUE(first->tryBecomePrimary()) << "asking again keeps the lock";
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(otherProgram.tryBecomePrimary());

    first.reset(); // the first copy ends
    EXPECT_TRUE(second.tryBecomePrimary());
}

TEST_F(SingleInstanceTest, LaterCopyAsksTheFirstToComeToTheFront)
{
    SingleInstance first("Trellis", folder.path());
    ASSERT_TRUE(first.tryBecomePrimary());
    first.startListening();
    ASSERT_TRUE(first.isListening());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    SingleInstance second("trellis", folder.path());
    ASSERT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(second.ActivatePrevInstance(5000));
    EXPECT_EQ(asked.count(), 1);
    SingleInstance third("TrElLiS", folder.path());
    EXPECT_TRUE(third.ActivatePrevInstance(5000));
    EXPECT_EQ(asked.count(), 2);
}

TEST_F(SingleInstanceTest, LaterCopyKeepsAskingWhileTheFirstIsStillStarting)
{
    SingleInstance first("Trellis", folder.path());
    ASSERT_TRUE(first.tryBecomePrimary());
    QSignalSpy asked(&first, &SingleInstance::activationRequested);
    // The first copy is on its splash: it listens only a little later.
    QTimer::singleShot(400, &first, [&] { first.startListening(); });

    SingleInstance second("Trellis", folder.path());
    EXPECT_TRUE(second.ActivatePrevInstance(10000));
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SingleInstanceTest, LaterCopyGivesUpWhenTheFirstNeverAnswers)
{
    SingleInstance first("Trellis", folder.path());
    ASSERT_TRUE(first.tryBecomePrimary()); // never listens

    SingleInstance second("Trellis", folder.path());
    EXPECT_FALSE(second.ActivatePrevInstance(300));
    EXPECT_FALSE(second.ActivatePrevInstance(0));
}

TEST_F(SingleInstanceTest, ACopyWithoutTheLockNeverTakesOverTheSocket)
{
    SingleInstance first("Trellis", folder.path());
    ASSERT_TRUE(first.tryBecomePrimary());
    first.startListening();
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    SingleInstance second("Trellis", folder.path());
    ASSERT_FALSE(second.tryBecomePrimary());
    second.startListening();
    EXPECT_FALSE(second.isListening());

    SingleInstance third("Trellis", folder.path());
    EXPECT_TRUE(third.ActivatePrevInstance(5000));
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(SingleInstanceTest, StrangeRequestsAreDroppedWithoutActivating)
{
    SingleInstance first("Trellis", folder.path());
    ASSERT_TRUE(first.tryBecomePrimary());
    first.startListening();
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    for (const QByteArray& junk : {QByteArray("hello\n"), QByteArray(4000, 'x')}) {
        SCOPED_TRACE(junk.left(10).toStdString());
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(junk);
        socket.flush();
        QSignalSpy closed(&socket, &QLocalSocket::disconnected);
        EXPECT_TRUE(closed.wait(3000)) << "the first copy hangs up";
        EXPECT_EQ(asked.count(), 0);
    }
    SingleInstance second("Trellis", folder.path());
    EXPECT_TRUE(second.ActivatePrevInstance(5000)) << "still answers proper requests";
}

TEST_F(SingleInstanceTest, AnyTitleGivesUsableNames)
{
    const QStringList titles = {"",
                                "Trellis",
                                "Tr\u00e9llis \u00c4\u00d6",
                                "../../etc/passwd",
                                QString(600, QChar(u'w')),
                                "a/b\\c:*?\"<>|"};
    QSet<QString> names;
    for (const QString& title : titles) {
        SCOPED_TRACE(title.left(20).toStdString());
        const QString name = SingleInstance::nameForTitle(title);
        EXPECT_FALSE(name.contains('/'));
        EXPECT_LE(name.size(), 41);
        names.insert(name);

        SingleInstance first(title, folder.path());
        ASSERT_TRUE(first.tryBecomePrimary());
        first.startListening();
        EXPECT_TRUE(first.isListening());
        SingleInstance second(title, folder.path());
        EXPECT_FALSE(second.tryBecomePrimary());
        EXPECT_TRUE(second.ActivatePrevInstance(5000));
    }
    EXPECT_EQ(names.size(), titles.size()) << "different titles never share a name";
    EXPECT_EQ(SingleInstance::nameForTitle("TRELLIS"), SingleInstance::nameForTitle("trellis"));
}

TEST(SingleInstanceFolder, IsTheUsersOwn)
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(SingleInstance::defaultFolder(), runtime.path());

    qunsetenv("XDG_RUNTIME_DIR");
    const QFileInfo fallback(SingleInstance::defaultFolder());
    EXPECT_TRUE(fallback.isDir());
    EXPECT_TRUE(fallback.fileName().endsWith(QString::number(::getuid())));
    EXPECT_EQ(fallback.ownerId(), ::getuid());
    EXPECT_EQ(fallback.permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions{});
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

// The fallback folder when the name in the temporary folder is already taken by something this
// user does not own privately: another user's folder, a file, a link to a folder, the user's own
// folder open to everyone. Each is passed over (or closed, for the user's own) and the copy
// still gets a private folder that holds its lock.
TEST(SingleInstanceFolder, ATakenFallbackNameIsPassedOver)
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString own = QStringLiteral("trellis-%1").arg(::getuid());

    struct Case {
        const char* name;
        std::function<void(const QString& path, const QString& elsewhere)> make;
        QString expected; // the folder's name the copy ends up with
    };
    const bool root = ::getuid() == 0;
    std::vector<Case> cases = {
        {"a file",
         [](const QString& p, const QString&) {
             QFile f(p);
             f.open(QIODevice::WriteOnly);
         },
         own + "-1"},
        {"a link to a folder",
         [](const QString& p, const QString& elsewhere) { QFile::link(elsewhere, p); }, own + "-1"},
        {"the user's own folder open to all",
         [](const QString& p, const QString&) {
             QDir().mkdir(p);
             ::chmod(QFile::encodeName(p).constData(), 0777);
         },
         own},
    };
    if (root) {
        // Only root can make a folder that another user owns.
        cases.push_back({"another user's folder",
                         [](const QString& p, const QString&) {
                             QDir().mkdir(p);
                             ASSERT_EQ(::chown(QFile::encodeName(p).constData(), 65534, 65534), 0);
                         },
                         own + "-1"});
        cases.push_back({"another user's folder and its first other name",
                         [&](const QString& p, const QString&) {
                             for (const QString& name : {p, p + "-1"}) {
                                 QDir().mkdir(name);
                                 ASSERT_EQ(
                                     ::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
                             }
                         },
                         own + "-2"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir temp;
        QTemporaryDir elsewhere;
        qputenv("TMPDIR", temp.path().toUtf8());
        c.make(temp.path() + "/" + own, elsewhere.path());

        QString why;
        const QString folder = SingleInstance::defaultFolder(&why);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_EQ(folder, temp.path() + "/" + c.expected);
        const QFileInfo info(folder);
        EXPECT_TRUE(info.isDir() && !info.isSymLink());
        EXPECT_EQ(info.ownerId(), ::getuid());
        EXPECT_EQ(info.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
                  QFile::Permissions{});
        SingleInstance copy("Trellis", folder);
        EXPECT_TRUE(copy.tryBecomePrimary());
        EXPECT_TRUE(copy.problem().isEmpty());
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "nothing is made through the link";
    }

    // Every name taken: no folder, and the reason names what was found.
    {
        QTemporaryDir temp;
        qputenv("TMPDIR", temp.path().toUtf8());
        QFile(temp.path() + "/" + own).open(QIODevice::WriteOnly);
        for (int i = 1; i < 10; ++i)
            QFile(temp.path() + "/" + own + QStringLiteral("-%1").arg(i))
                .open(QIODevice::WriteOnly);
        QString why;
        EXPECT_EQ(SingleInstance::defaultFolder(&why), QString());
        EXPECT_TRUE(why.contains(temp.path() + "/" + own + " is not a folder"))
            << why.toStdString();
        SingleInstance copy("Trellis", QString());
        EXPECT_FALSE(copy.tryBecomePrimary());
        EXPECT_FALSE(copy.problem().isEmpty()) << "a copy without a folder says so";
    }

    if (savedTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemp);
    if (savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

// A lock file that cannot be made is a fault of its own, not a sign of another copy.
TEST_F(SingleInstanceTest, ALockThatCannotBeMadeIsReportedNotTakenForAnotherCopy)
{
    // The folder given lies below a file: no lock file can be made there.
    QFile(folder.path() + "/file").open(QIODevice::WriteOnly);
    SingleInstance copy("Trellis", folder.path() + "/file/below");
    EXPECT_FALSE(copy.tryBecomePrimary());
    EXPECT_FALSE(copy.problem().isEmpty());
}

// Reads the holder's output until a line appears or the time is up.
bool waitForLine(QProcess& process, const QByteArray& line, QByteArray& seen)
{
    const QDeadlineTimer deadline(10000);
    while (!seen.split('\n').contains(line)) {
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(200);
        seen += process.readAllStandardOutput();
    }
    return true;
}

TEST(SingleInstanceProcesses, AKilledFirstCopyNeverBlocksTheNextStart)
{
    QTemporaryDir folder;
    QProcess holder;
    holder.start(QStringLiteral(HOLDER_PATH), {"Trellis", folder.path()});
    QByteArray seen;
    ASSERT_TRUE(waitForLine(holder, "listening", seen)) << seen.constData();

    SingleInstance second("TRELLIS", folder.path());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(second.ActivatePrevInstance(5000));
    EXPECT_TRUE(waitForLine(holder, "activated", seen)) << seen.constData();

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(5000));
    ASSERT_TRUE(QFile::exists(second.lockFilePath())) << "the killed copy left its lock";
    ASSERT_TRUE(QFile::exists(second.socketPath())) << "and its socket file";

    SingleInstance next("Trellis", folder.path());
    EXPECT_TRUE(next.tryBecomePrimary());
    next.startListening();
    EXPECT_TRUE(next.isListening());
    QSignalSpy asked(&next, &SingleInstance::activationRequested);
    SingleInstance later("Trellis", folder.path());
    EXPECT_FALSE(later.tryBecomePrimary());
    EXPECT_TRUE(later.ActivatePrevInstance(5000));
    EXPECT_EQ(asked.count(), 1);
}

} // namespace
