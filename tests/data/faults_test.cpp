#include "data/game_played.h"
#include "data/workout.h"
#include "data_fixture.h"
#include "support/fault_scopes.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <functional>
#include <memory>

namespace {

QByteArray digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A store under a fault: the engine's words in the message, no row of the failed store, every
// row stored before kept, a whole file, and once the fault has gone the same record is stored.
struct StoreFault {
    const char* name;
    // Starts the fault on the open database at path; what it returns ends the fault when it
    // goes (nothing: the fault cannot be made here).
    std::function<std::shared_ptr<void>(Database& db, const QString& path)> begin;
    const char* description;
};

class StoreUnderFault : public DataTest, public ::testing::WithParamInterface<StoreFault> {
protected:
    CGamePlayed result(int score)
    {
        CGamePlayed played(*ctx);
        played.Player = 1;
        played.Game = 2;
        played.Timestamp = ctx->Now();
        played.Score = played.Points = score;
        played.Time = 30;
        played.Mode = 3;
        played.Level = 1;
        return played;
    }

    QList<int> storedScores()
    {
        QList<int> scores;
        std::optional<QSqlQuery> rows = db->QueryRecords(
            QStringLiteral("select GamePlayedScore from GamePlayed order by GamePlayedKey"));
        while (rows && rows->next())
            scores << rows->value(0).toInt();
        return scores;
    }
};

TEST_P(StoreUnderFault, GivesTheEnginesReasonAndLosesNothingStoredBefore)
{
    CGamePlayed earlier = result(40);
    ASSERT_TRUE(earlier.Save());
    CGamePlayed later = result(70);
    {
        const std::shared_ptr<void> fault =
            GetParam().begin(*db, folder.filePath(QStringLiteral("Trellis.db")));
        ASSERT_TRUE(fault) << "the fault cannot be made here";
        EXPECT_FALSE(later.Save());
    }
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages().at(0), QStringLiteral("Error saving GamePlayed info.\r\n") +
                                              QLatin1String(GetParam().description));
    EXPECT_EQ(later.Key, 0);
    EXPECT_EQ(storedScores(), QList<int>{40});
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");

    EXPECT_TRUE(later.Save());
    EXPECT_EQ(storedScores(), (QList<int>{40, 70}));
    db.reset(); // every store reaches the file, not only this connection's view of it
    Database reopened(folder.filePath(QStringLiteral("Trellis.db")));
    std::optional<QSqlQuery> count =
        reopened.QueryRecords(QStringLiteral("select count(*) from GamePlayed"));
    ASSERT_TRUE(count && count->next());
    EXPECT_EQ(count->value(0).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreUnderFault,
    ::testing::Values(
        // Another connection holds the database for writing for longer than the store waits.
        StoreFault{"locked",
                   [](Database&, const QString& path) -> std::shared_ptr<void> {
                       auto other = std::make_shared<Database>(path);
                       other->Execute(QStringLiteral("begin exclusive"));
                       return std::shared_ptr<void>(other.get(), [other](void*) {
                           other->Execute(QStringLiteral("rollback"));
                       });
                   },
                   "database is locked"},
        // No file may grow: the write-ahead log, emptied first, has no room for the store.
        StoreFault{"no_room",
                   [](Database& db, const QString&) -> std::shared_ptr<void> {
                       db.QueryRecords(QStringLiteral("pragma wal_checkpoint(truncate)"));
                       auto limit = std::make_shared<FileSizeLimitScope>(0);
                       return limit->active() ? limit : nullptr;
                   },
                   "disk I/O error"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another process (a second program, a backup tool) holding the database for writing, until
// released.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const QString& path)
    {
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sqlite3, sys\n"
                                        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                        "c.execute('begin exclusive')\n"
                                        "print('held', flush=True)\n"
                                        "sys.stdin.readline()\n"
                                        "c.execute('rollback')\n"),
                         path});
        const QDeadlineTimer deadline(20000);
        while (!m_output.contains("held\n") && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            m_output += m_process.readAllStandardOutput();
        }
    }
    ~OtherProcessLock() { release(); }
    bool held() const { return m_output.contains("held\n"); }
    void release()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("\n");
        m_process.closeWriteChannel();
        m_process.waitForFinished(20000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

constexpr char kKeptNotice[] = "Results will be saved when the database is free.";

// Results stored while another process holds the database past the busy wait are kept in
// memory, the user is told once, and they reach the file once it is free: on the retry timer,
// before the next store, or at close. Only a close that still finds the file held reports them
// as not saved.
struct KeptCase {
    const char* name;
    // What happens after the lock: true when the results are to be in the file afterwards.
    std::function<bool(Database& db, OtherProcessLock& lock, colGamePlayed& results)> then;
};

class KeptWhileHeld : public DataTest, public ::testing::WithParamInterface<KeptCase> {
protected:
    QList<QList<int>> storedRows()
    {
        QList<QList<int>> rows;
        Database reader(folder.filePath(QStringLiteral("Trellis.db")));
        std::optional<QSqlQuery> query = reader.QueryRecords(QStringLiteral(
            "select GamePlayedGame, GamePlayedScore, "
            "coalesce(GamePlayedWorkout, 0) from GamePlayed order by GamePlayedKey"));
        while (query && query->next())
            rows << QList<int>{query->value(0).toInt(), query->value(1).toInt(),
                               query->value(2).toInt()};
        return rows;
    }
};

TEST_P(KeptWhileHeld, ResultsAreKeptAndStoredOnceTheDatabaseIsFree)
{
    // A short wait for the other process: the test does not spend the program's long one.
    ctx.reset();
    db = std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db")), 200);
    ctx = std::make_unique<DataContext>(
        DataContext{*db, folder.path(), QStringLiteral("EN"), presenter, clock});
    db->SetKeptNotice([this] { presenter.Ask(QString::fromLatin1(kKeptNotice), 0); });

    colWorkout workouts(*ctx);
    workouts.PlayerKey = 1;
    OtherProcessLock lock(folder.filePath(QStringLiteral("Trellis.db")));
    ASSERT_TRUE(lock.held()) << "python3 could not hold the database";

    // A daily workout and its first result, a practice result and a better play of it.
    const colWorkout::Ptr workout = workouts.Add();
    const colGamePlayed::Ptr daily = workout->GamesPlayed().Add(1, 5, 50, 10, 50, 1, 1, 0);
    colGamePlayed practice(*ctx);
    const colGamePlayed::Ptr first = practice.Update(1, 7, 60, 10, 60, 3, 1, 0);
    const colGamePlayed::Ptr better = practice.Update(1, 7, 80, 10, 80, 3, 1, 1);
    EXPECT_EQ(first, better) << "the better play replaces the kept one";
    EXPECT_EQ(db->KeptCount(), 3);
    EXPECT_EQ(presenter.messages(), QStringList{QString::fromLatin1(kKeptNotice)});
    EXPECT_TRUE(storedRows().isEmpty());

    const bool stored = GetParam().then(*db, lock, practice);
    EXPECT_EQ(db->KeptCount(), 0);
    if (stored) {
        ASSERT_NE(workout->Key, 0);
        EXPECT_EQ(storedRows().mid(0, 2), (QList<QList<int>>{{5, 50, workout->Key}, {7, 80, 0}}));
        EXPECT_NE(better->Key, 0);
        EXPECT_EQ(presenter.messages(), QStringList{QString::fromLatin1(kKeptNotice)});
    } else {
        EXPECT_TRUE(storedRows().isEmpty());
        // Not lost quietly: each is reported as not saved.
        const QStringList messages = presenter.messages();
        ASSERT_EQ(messages.size(), 4) << messages.join("|").toStdString();
        EXPECT_EQ(messages.filter("Error saving GamePlayed info.\r\ndatabase is locked").size(), 2);
        EXPECT_EQ(messages.filter("Error saving Workout info.\r\ndatabase is locked").size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, KeptWhileHeld,
    ::testing::Values(KeptCase{"retried_on_a_timer",
                               [](Database& db, OtherProcessLock& lock, colGamePlayed&) {
                                   lock.release();
                                   const QDeadlineTimer deadline(20000);
                                   while (db.KeptCount() > 0 && !deadline.hasExpired())
                                       QCoreApplication::processEvents(
                                           QEventLoop::WaitForMoreEvents, 100);
                                   return true;
                               }},
                      KeptCase{"stored_before_the_next_store",
                               [](Database&, OtherProcessLock& lock, colGamePlayed& practice) {
                                   lock.release();
                                   practice.Add(1, 9, 30, 10, 30, 3, 1, 0);
                                   return true;
                               }},
                      KeptCase{"stored_at_close",
                               [](Database& db, OtherProcessLock& lock, colGamePlayed&) {
                                   lock.release();
                                   db.StoreKeptAtClose();
                                   return true;
                               }},
                      KeptCase{"reported_at_a_close_that_finds_it_still_held",
                               [](Database& db, OtherProcessLock&, colGamePlayed&) {
                                   db.StoreKeptAtClose();
                                   return false;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A database this process may not write refuses to open, saying why, and is left as it was:
// a read-only file, and a file in a read-only folder (where the write-ahead log cannot be made).
TEST(DatabaseReadOnly, RefusedAtOpenWithTheReasonAndLeftAsItWas)
{
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const QFileDevice::Permissions open = readOnly | P::WriteOwner | P::WriteGroup | P::WriteOther;
    const QFileDevice::Permissions folderBits = P::ExeOwner | P::ExeGroup | P::ExeOther;
    struct Case {
        const char* name;
        bool fileReadOnly;
        QString reason; // "%1" the database file
    };
    const Case cases[] = {
        {"read-only file", true, QStringLiteral("The database file '%1' is read-only.")},
        {"read-only folder", false,
         QStringLiteral("The folder of the database file '%1' is read-only (")},
    };
    {
        const OrdinaryUserScope user;
        if (!user.active())
            GTEST_SKIP() << "the superuser writes read-only files, and the rights of "
                            "\"nobody\" could not be taken";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        const QString path = folder.filePath(QStringLiteral("Trellis.db"));
        // Whatever way the case ends, the folder and the file are writable again for the
        // folder's removal.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder.path(), folderBits | open);
            QFile::setPermissions(path, open);
        });
        CreateEmptyDatabase(path);
        {
            ScriptedPresenter presenter;
            FixedClock clock;
            Database db(path);
            DataContext ctx{db, folder.path(), QStringLiteral("EN"), presenter, clock};
            CGamePlayed played(ctx);
            played.Player = 1;
            ASSERT_TRUE(played.Save());
        }
        const QByteArray before = digest(path);
        ASSERT_TRUE(QFile::setPermissions(path, c.fileReadOnly ? readOnly : open));
        ASSERT_TRUE(
            QFile::setPermissions(folder.path(), folderBits | (c.fileReadOnly ? open : readOnly)));

        ScriptedPresenter presenter;
        {
            const OrdinaryUserScope user;
            ASSERT_TRUE(user.active()) << "the rights of \"nobody\" were taken before";
            EXPECT_EQ(OpenProgramDatabase(folder.path(), presenter), nullptr);
        }
        QFile::setPermissions(folder.path(), folderBits | open);
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_TRUE(presenter.messages().at(0).startsWith(
            QStringLiteral("Could not open database, program exiting.\r\n") + c.reason.arg(path)))
            << presenter.messages().at(0).toStdString();
        EXPECT_EQ(digest(path), before);
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

} // namespace
