#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AppError;
class MessagePresenter;
class QTimer;

// The program's one SQLite file, Trellis.db in the program folder. The file is opened
// read-write and never created here (the build stages an empty one); a missing file, a file that
// is not a database, one that lacks a table and one this process may not write (the file, or the
// folder where its write-ahead log goes) are refused, the reason saying which. Every failing
// statement throws AppError with the engine's description. Values are always bound, never spliced
// into SQL.
//
// Another process may hold the file for writing (a backup tool, a second program in a long
// transaction). A store waits for it up to the busy wait; a record's store that still finds it
// held is kept in memory (StoreOrKeep) and stored as soon as the file is free: tried again on a
// timer, before the next store, and at close (StoreKeptAtClose).
class Database {
public:
    static constexpr int kDefaultBusyTimeoutMs = 8000;

    // Opens filePath; throws AppError when it cannot be used. A statement waits up to
    // busyTimeoutMs for a file another process holds.
    explicit Database(const QString& filePath, int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& filePath() const { return m_filePath; }

    // Runs sql with values bound by position to its "?" markers. When values are given and
    // their number differs from the number of markers, nothing runs and nothing is returned.
    // The returned query is positioned before its first row.
    std::optional<QSqlQuery> QueryRecords(const QString& sql, const QVariantList& values = {});

    // The one store pattern: a keyed select on keyField = key, then an update of that row or an
    // insert of a new one. Returns the row's key: key itself after an update, the key the
    // database gave the new row after an insert. fields are (name, value) pairs in write order.
    using Fields = QList<std::pair<QString, QVariant>>;
    int StoreRecord(const QString& table, const QString& keyField, int key, const Fields& fields);

    // Runs statements as one unit: nested guards join the outermost one, which commits when it
    // ends normally and rolls back when it is left by an exception.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Database& m_db;
        bool m_done = false;
    };

    // Insert, update or delete with bound values; throws on failure.
    void Execute(const QString& sql, const QVariantList& values = {});

    // Whether error says that another process held the database past the busy wait.
    static bool IsBusy(const AppError& error);

    // The store of one record: runs the statements, throws AppError on failure.
    using Store = std::function<void()>;
    // Reports a store that failed for another reason, or that was kept and could not be stored
    // by the close.
    using Report = std::function<void(const AppError&)>;
    enum class Outcome { Stored, Kept, Failed };
    // Runs store. When another process holds the database, the store is kept to run again (in
    // the place of an earlier kept store of owner, so a record is stored once, with its latest
    // values); keepAlive holds what store needs meanwhile. Other failures go to report.
    Outcome StoreOrKeep(const void* owner, std::shared_ptr<void> keepAlive, const Store& store,
                        const Report& report);
    // Called once each time a store is kept while none was: the user is told that results will be
    // saved when the database is free.
    void SetKeptNotice(std::function<void()> notice) { m_keptNotice = std::move(notice); }
    // Runs the kept stores in the order they were kept, stopping at one that finds the database
    // still held. True when none is left.
    bool StoreKept();
    // The last try at close, with the full busy wait: what cannot be stored even now is reported
    // through its Report and dropped.
    void StoreKeptAtClose();
    int KeptCount() const { return int(m_kept.size()); }

private:
    struct Kept {
        const void* owner;
        std::shared_ptr<void> keepAlive;
        Store store;
        Report report;
    };
    bool storeKept(bool waitFully);
    void retryKeptLater();
    void open();
    void begin();
    void finish(bool commit);
    [[noreturn]] void raise(const QString& what, const QString& detail) const;
    // A failing statement: a database held by another process is raised so that IsBusy knows it.
    [[noreturn]] void raise(const QString& what, const QSqlError& error) const;

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
    int m_busyTimeoutMs;
    std::vector<Kept> m_kept;
    bool m_storingKept = false;
    std::function<void()> m_keptNotice;
    std::unique_ptr<QTimer> m_retryTimer;
};

// The tables the program needs, in the order they are created.
QStringList RequiredTables();

// Opens program folder + "Trellis.db" at start-up. On failure reports "Could not open database,
// program exiting." with the reason and returns no database: the caller ends the program.
std::unique_ptr<Database> OpenProgramDatabase(const QString& programFolder,
                                              MessagePresenter& presenter);

// Creates an empty database file with every table and index (replacing nothing: fails when
// the file exists). Used by the build to stage the program folder and by tests.
void CreateEmptyDatabase(const QString& filePath);
