#include "data/database.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "data/logging.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

namespace {

constexpr int kDatabaseError = 3146; // "ODBC--call failed"-style number for engine errors
constexpr char kSource[] = "Database";

int countMarkers(const QString& sql)
{
    // "?" inside quoted text is not a marker; the program's statements hold none, but the
    // count must not be fooled by one.
    int count = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            ++count;
        }
    }
    return count;
}

} // namespace

QStringList RequiredTables()
{
    return {QStringLiteral("Player"),     QStringLiteral("Category"),   QStringLiteral("Game"),
            QStringLiteral("GamePlayed"), QStringLiteral("PlayerGame"), QStringLiteral("Workout")};
}

Database::Database(const QString& filePath)
    : m_filePath(filePath),
      m_connectionName(QStringLiteral("trellis-db-") + QUuid::createUuid().toString(QUuid::Id128))
{
    try {
        open();
    } catch (...) {
        // No destructor runs for a constructor that throws: give the connection back here.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        throw;
    }
}

void Database::open()
{
    const QString& filePath = m_filePath;
    if (!FileExists(filePath))
        throw AppError(kDatabaseError, QString::fromLatin1(kSource),
                       QStringLiteral("The database file '%1' was not found.").arg(filePath));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // mode=rw opens an existing file for reading and writing and never creates one.
    QUrl url = QUrl::fromLocalFile(ResolvePath(filePath));
    url.setQuery(QStringLiteral("mode=rw"));
    m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
    if (!m_db.open())
        raise(QStringLiteral("open"), m_db.lastError().text());

    // A file that is not a database fails on its first read; one made by something else may
    // lack a table.
    QSqlQuery tables(m_db);
    if (!tables.exec(QStringLiteral("select name from sqlite_master where type='table'")))
        raise(QStringLiteral("read"), tables.lastError().text());
    QStringList present;
    while (tables.next())
        present << tables.value(0).toString().toLower();
    for (const QString& table : RequiredTables()) {
        if (!present.contains(table.toLower()))
            throw AppError(
                kDatabaseError, QString::fromLatin1(kSource),
                QStringLiteral("The database file '%1' has no table %2.").arg(filePath, table));
    }
    // The write-ahead log keeps the file whole when the process dies in the middle of a store.
    QSqlQuery pragma(m_db);
    if (!pragma.exec(QStringLiteral("pragma journal_mode=WAL")))
        raise(QStringLiteral("journal"), pragma.lastError().text());
    pragma.exec(QStringLiteral("pragma synchronous=NORMAL"));
    // Reading one player's whole history touches pages all over the results table: map the
    // file instead of copying every page through read calls, and keep more pages cached.
    pragma.exec(QStringLiteral("pragma mmap_size=268435456"));
    pragma.exec(QStringLiteral("pragma cache_size=-16384"));
}

Database::~Database()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::raise(const QString& what, const QString& detail) const
{
    qCWarning(lcData) << what << m_filePath << detail;
    throw AppError(kDatabaseError, QString::fromLatin1(kSource), detail);
}

std::optional<QSqlQuery> Database::QueryRecords(const QString& sql, const QVariantList& values)
{
    if (!values.isEmpty() && values.size() != countMarkers(sql))
        return std::nullopt;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        raise(QStringLiteral("prepare"), query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        raise(QStringLiteral("exec"), query.lastError().text());
    return query;
}

void Database::Execute(const QString& sql, const QVariantList& values)
{
    if (!QueryRecords(sql, values))
        raise(QStringLiteral("bind"), QStringLiteral("Wrong number of parameters."));
}

int Database::StoreRecord(const QString& table, const QString& keyField, int key,
                          const Fields& fields)
{
    Transaction transaction(*this);
    // Table and field names come from the record classes, never from stored or typed text.
    std::optional<QSqlQuery> found =
        QueryRecords(QStringLiteral("select %1 from %2 where %1=?").arg(keyField, table), {key});
    const bool exists = found && found->next();
    if (found)
        found->finish();

    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        values << value;
    }
    int result = key;
    if (exists) {
        QStringList assignments;
        for (const QString& name : names)
            assignments << name + QStringLiteral("=?");
        values << key;
        Execute(QStringLiteral("update %1 set %2 where %3=?")
                    .arg(table, assignments.join(QLatin1Char(',')), keyField),
                values);
    } else {
        QStringList markers(names.size(), QStringLiteral("?"));
        std::optional<QSqlQuery> insert = QueryRecords(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, names.join(QLatin1Char(',')), markers.join(QLatin1Char(','))),
            values);
        if (!insert)
            raise(QStringLiteral("bind"), QStringLiteral("Wrong number of parameters."));
        bool ok = false;
        result = insert->lastInsertId().toInt(&ok);
        if (!ok)
            raise(QStringLiteral("key"), QStringLiteral("The new row's key could not be read."));
    }
    transaction.commit();
    return result;
}

void Database::begin()
{
    if (m_transactionDepth++ == 0) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("begin immediate"))) {
            m_transactionDepth = 0;
            raise(QStringLiteral("begin"), query.lastError().text());
        }
    }
}

void Database::finish(bool commit)
{
    if (m_transactionDepth == 0 || --m_transactionDepth > 0)
        return;
    QSqlQuery query(m_db);
    if (commit) {
        if (!query.exec(QStringLiteral("commit"))) {
            const QString error = query.lastError().text();
            QSqlQuery(m_db).exec(QStringLiteral("rollback"));
            raise(QStringLiteral("commit"), error);
        }
    } else {
        query.exec(QStringLiteral("rollback"));
    }
}

Database::Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Database::Transaction::~Transaction()
{
    if (!m_done)
        m_db.finish(false);
}

void Database::Transaction::commit()
{
    m_done = true;
    m_db.finish(true);
}

std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder,
                                              MessagePresenter& presenter)
{
    try {
        return std::make_unique<Database>(JoinPath(programFolder, QStringLiteral("Trellis.db")));
    } catch (const AppError& error) {
        presenter.ShowError(QStringLiteral("Could not open database, program exiting."),
                            error.description());
        return nullptr;
    }
}
