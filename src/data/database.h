#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

class MessagePresenter;

// The program's one SQLite file, Trellis.db in the program folder. The file is opened
// read-write and never created here (the build stages an empty one); a missing file, a file that
// is not a database, one that lacks a table and one this process may not write (the file, or the
// folder where its write-ahead log goes) are refused, the reason saying which. Every failing
// statement throws AppError with the engine's description. Values are always bound, never spliced
// into SQL.
class Database {
public:
    // Opens filePath; throws AppError when it cannot be used.
    explicit Database(const QString& filePath);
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

private:
    void open();
    void begin();
    void finish(bool commit);
    [[noreturn]] void raise(const QString& what, const QString& detail) const;

    QString m_filePath;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_transactionDepth = 0;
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
