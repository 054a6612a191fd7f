#include "data/database.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "data/logging.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kDatabaseError = 3146;  // "ODBC--call failed"-style number for engine errors
constexpr int kDatabaseLocked = 3218; // "currently locked": another process holds the file
constexpr char kSource[] = "Database";
// How often kept stores are tried again while another process holds the database. The retries
// do not wait for the file: the program stays responsive meanwhile.
constexpr int kKeptRetryMs = 2000;

// SQLITE_BUSY and SQLITE_LOCKED, with any extended code.
bool isBusyCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == 5 || code == 6);
}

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

// The engine's own words for a failure ("database is locked", "database or disk is full"),
// without the driver's note of what it was doing; the driver's text when the engine has none.
QString describe(const QSqlError& error)
{
    const QString engine = error.databaseText().trimmed();
    return engine.isEmpty() ? error.text() : engine;
}

// Whether this process may write path (with its effective rights, as the engine opens files).
bool writable(const QString& path)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

QStringList RequiredTables()
{
    return {QStringLiteral("Player"),     QStringLiteral("Category"),   QStringLiteral("Game"),
            QStringLiteral("GamePlayed"), QStringLiteral("PlayerGame"), QStringLiteral("Workout")};
}

Database::Database(const QString& filePath, int busyTimeoutMs)
    : m_filePath(filePath),
      m_connectionName(QStringLiteral("trellis-db-") + QUuid::createUuid().toString(QUuid::Id128)),
      m_busyTimeoutMs(busyTimeoutMs)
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
    const QString resolved = ResolvePath(filePath);
    // The engine quietly opens a file it may not write for reading only, and every store would
    // then fail; the program stores results, so such a file is refused now, saying why.
    if (!writable(resolved))
        throw AppError(kDatabaseError, QString::fromLatin1(kSource),
                       QStringLiteral("The database file '%1' is read-only.").arg(filePath));
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // mode=rw opens an existing file for reading and writing and never creates one.
    QUrl url = QUrl::fromLocalFile(resolved);
    url.setQuery(QStringLiteral("mode=rw"));
    m_db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    m_db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
    // The write-ahead log and its index are files beside the database: in a folder where no file
    // may be made the engine cannot open the database, and says only that it cannot write.
    const auto fail = [&](const QString& what, const QSqlError& error) {
        const QString folder = QFileInfo(resolved).absolutePath();
        raise(what, writable(folder)
                        ? describe(error)
                        : QStringLiteral("The folder of the database file '%1' is read-only (%2).")
                              .arg(filePath, describe(error)));
    };
    if (!m_db.open())
        fail(QStringLiteral("open"), m_db.lastError());

    // A file that is not a database fails on its first read; one made by something else may
    // lack a table.
    QSqlQuery tables(m_db);
    if (!tables.exec(QStringLiteral("select name from sqlite_master where type='table'")))
        fail(QStringLiteral("read"), tables.lastError());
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
        fail(QStringLiteral("journal"), pragma.lastError());
    pragma.exec(QStringLiteral("pragma synchronous=NORMAL"));
    // Reading one player's whole history touches pages all over the results table: map the
    // file instead of copying every page through read calls, and keep more pages cached.
    pragma.exec(QStringLiteral("pragma mmap_size=268435456"));
    pragma.exec(QStringLiteral("pragma cache_size=-16384"));
}

Database::~Database()
{
    if (!m_kept.empty())
        qCWarning(lcData) << m_kept.size() << "kept stores were never stored in" << m_filePath;
    m_retryTimer.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Database::raise(const QString& what, const QString& detail) const
{
    qCWarning(lcData) << what << m_filePath << detail;
    throw AppError(kDatabaseError, QString::fromLatin1(kSource), detail);
}

void Database::raise(const QString& what, const QSqlError& error) const
{
    if (!isBusyCode(error))
        raise(what, describe(error));
    qCWarning(lcData) << what << m_filePath << describe(error);
    throw AppError(kDatabaseLocked, QString::fromLatin1(kSource), describe(error));
}

bool Database::IsBusy(const AppError& error)
{
    return error.number() == kDatabaseLocked;
}

Database::Outcome Database::StoreOrKeep(const void* owner, std::shared_ptr<void> keepAlive,
                                        const Store& store, const Report& report)
{
    try {
        store();
        return Outcome::Stored;
    } catch (const AppError& error) {
        if (!IsBusy(error) || !keepAlive) {
            report(error);
            return Outcome::Failed;
        }
        const bool first = m_kept.empty();
        const auto same = std::find_if(m_kept.begin(), m_kept.end(),
                                       [owner](const Kept& kept) { return kept.owner == owner; });
        if (same != m_kept.end())
            *same = Kept{owner, std::move(keepAlive), store, report};
        else
            m_kept.push_back(Kept{owner, std::move(keepAlive), store, report});
        qCWarning(lcData) << "the database is held by another process; kept" << m_kept.size()
                          << "stores to store later";
        retryKeptLater();
        if (first && m_keptNotice)
            m_keptNotice();
        return Outcome::Kept;
    }
}

bool Database::StoreKept()
{
    return storeKept(false);
}

bool Database::storeKept(bool waitFully)
{
    if (m_kept.empty())
        return true;
    if (m_storingKept || m_transactionDepth > 0)
        return false;
    m_storingKept = true;
    QSqlQuery pragma(m_db);
    if (!waitFully)
        pragma.exec(QStringLiteral("pragma busy_timeout=0"));
    bool stored = true;
    while (!m_kept.empty()) {
        const Kept kept = m_kept.front();
        try {
            kept.store();
            m_kept.erase(m_kept.begin());
        } catch (const AppError& error) {
            if (IsBusy(error)) {
                stored = false;
                break;
            }
            m_kept.erase(m_kept.begin());
            kept.report(error);
        }
    }
    if (!waitFully)
        pragma.exec(QStringLiteral("pragma busy_timeout=%1").arg(m_busyTimeoutMs));
    m_storingKept = false;
    if (stored)
        qCInfo(lcData) << "the kept stores are stored";
    else
        retryKeptLater();
    return stored;
}

void Database::StoreKeptAtClose()
{
    if (storeKept(true))
        return;
    const std::vector<Kept> lost = std::exchange(m_kept, {});
    qCWarning(lcData) << lost.size() << "kept stores could not be stored before the close";
    const AppError error(kDatabaseLocked, QString::fromLatin1(kSource),
                         QStringLiteral("database is locked"));
    for (const Kept& kept : lost)
        kept.report(error);
}

void Database::retryKeptLater()
{
    if (!m_retryTimer) {
        m_retryTimer = std::make_unique<QTimer>();
        m_retryTimer->setSingleShot(true);
        m_retryTimer->setInterval(kKeptRetryMs);
        m_retryTimer->callOnTimeout([this] {
            if (!storeKept(false) && !m_kept.empty())
                retryKeptLater();
        });
    }
    if (!m_retryTimer->isActive())
        m_retryTimer->start();
}

std::optional<QSqlQuery> Database::QueryRecords(const QString& sql, const QVariantList& values)
{
    if (!values.isEmpty() && values.size() != countMarkers(sql))
        return std::nullopt;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        raise(QStringLiteral("prepare"), query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        raise(QStringLiteral("exec"), query.lastError());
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
    if (m_transactionDepth == 0 && !m_storingKept && !m_kept.empty() && !storeKept(true)) {
        // Still held after the wait just spent on the kept stores: this store joins them,
        // after them, without waiting again.
        qCWarning(lcData) << "begin" << m_filePath << "database is locked (stores are kept)";
        throw AppError(kDatabaseLocked, QString::fromLatin1(kSource),
                       QStringLiteral("database is locked"));
    }
    if (m_transactionDepth++ == 0) {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("begin immediate"))) {
            m_transactionDepth = 0;
            raise(QStringLiteral("begin"), query.lastError());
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
            const QSqlError error = query.lastError();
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
        qCWarning(lcData) << "could not open the database:" << error.description();
        presenter.ShowError(ProgramText::DatabaseFailed, error.description());
        return nullptr;
    }
}
