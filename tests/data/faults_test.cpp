#include "data/game_played.h"
#include "data_fixture.h"
#include "support/fault_scopes.h"

#include <QCryptographicHash>
#include <QFile>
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
