#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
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
