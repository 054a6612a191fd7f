#include "data/database.h"
#include "support/program_folder.h"

#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A process killed in the middle of a stream of stores leaves a whole file that holds every
// store that had returned.
TEST(DatabaseCrash, KilledWriterLeavesAWholeFileWithEveryReturnedStore)
{
    ProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("Trellis.db"));
    CreateEmptyDatabase(path);

    QProcess writer;
    writer.start(QStringLiteral(TRELLIS_STORE_LOOP), {path});
    ASSERT_TRUE(writer.waitForStarted(10000));
    QList<std::pair<int, QString>> returned;
    QByteArray pending;
    while (returned.size() < 300) {
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "writer stopped";
        pending += writer.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            const qsizetype space = line.indexOf(QLatin1Char(' '));
            returned.append({line.left(space).toInt(), line.mid(space + 1)});
        }
    }
    writer.kill(); // SIGKILL: no clean-up of any kind
    ASSERT_TRUE(writer.waitForFinished(10000));
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
    // Lines written after the last read also came from stores that had returned.
    pending += writer.readAllStandardOutput();
    for (const QByteArray& line : pending.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space > 0)
            returned.append({line.left(space).toInt(), QString::fromUtf8(line.mid(space + 1))});
    }

    Database db(path);
    std::optional<QSqlQuery> check = db.QueryRecords(QStringLiteral("pragma integrity_check"));
    ASSERT_TRUE(check && check->next());
    EXPECT_EQ(check->value(0).toString(), "ok");
    for (const auto& [key, name] : returned) {
        std::optional<QSqlQuery> row = db.QueryRecords(
            QStringLiteral("select PlayerName from Player where PlayerKey=?"), {key});
        ASSERT_TRUE(row && row->next()) << "lost key " << key;
        EXPECT_EQ(row->value(0).toString(), name);
    }
}

} // namespace
