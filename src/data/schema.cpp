/*
 * Creates a new SQLite file holding the program's empty tables and indexes. CreateEmptyDatabase
 * refuses a path that already exists and opens a connection of its own. It runs every kSchema
 * statement in one transaction and commits only when all of them succeed, then switches the file
 * to write-ahead logging. Any failure becomes an AppError, thrown after the connection has been
 * removed.
 */
#include "app/app_error.h"
#include "data/database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Auto keys use AUTOINCREMENT so that a key is never handed out twice, even after a delete.
// Date-times are ISO text ("2026-03-14 09:30:00.000"): they sort as they should and read well.
// The indexes serve every query the record classes run.
const char* const kSchema[] = {
    "create table Player ("
    " PlayerKey integer primary key autoincrement,"
    " PlayerName text not null)",

    "create table Category ("
    " CategoryKey integer primary key autoincrement,"
    " CategoryName text not null)",

    "create table Game ("
    " GameKey integer primary key autoincrement,"
    " GameName text,"
    " GameComponent text,"
    " GameTimeLimit integer,"
    " GameCategory integer,"
    " GameOrder integer)",

    "create table GamePlayed ("
    " GamePlayedKey integer primary key autoincrement,"
    " GamePlayedPlayer integer not null,"
    " GamePlayedGame integer not null,"
    " GamePlayedTimestamp text not null,"
    " GamePlayedScore integer not null,"
    " GamePlayedPoints integer not null,"
    " GamePlayedTime integer not null,"
    " GamePlayedMode integer,"
    " GamePlayedLevel integer not null,"
    " GamePlayedAward integer,"
    " GamePlayedUploaded integer,"
    " GamePlayedWorkout integer)",

    "create table PlayerGame ("
    " PlayerGamePlayer integer not null,"
    " PlayerGameGame integer not null,"
    " PlayerGameInfo text,"
    " PlayerGameLevel integer,"
    " PlayerGameAwards integer,"
    " PlayerGameMaxLevel integer,"
    " PlayerGameUnspentAwards integer)",

    "create table Workout ("
    " WorkoutKey integer primary key autoincrement,"
    " WorkoutPlayer integer not null,"
    " WorkoutTimestamp text not null,"
    " WorkoutStatus integer not null,"
    " WorkoutMode integer,"
    " WorkoutPoints integer)",

    "create index GamePlayedByWorkout on GamePlayed (GamePlayedWorkout, GamePlayedTimestamp)",
    "create index GamePlayedByPlayer on GamePlayed (GamePlayedPlayer, GamePlayedTimestamp)",
    "create index GamePlayedBest on GamePlayed (GamePlayedGame, GamePlayedLevel, GamePlayedMode,"
    " GamePlayedScore desc, GamePlayedTime, GamePlayedTimestamp)",
    "create index GamePlayedPlayerBest on GamePlayed (GamePlayedGame, GamePlayedLevel,"
    " GamePlayedMode, GamePlayedPlayer, GamePlayedScore desc, GamePlayedTime,"
    " GamePlayedTimestamp)",
    "create unique index PlayerGameByPair on PlayerGame (PlayerGamePlayer, PlayerGameGame)",
    "create index WorkoutByPlayer on Workout (WorkoutPlayer, WorkoutTimestamp, WorkoutKey)",
    "create index GameBySort on Game (GameOrder, GameName collate nocase, GameName)",
    "create index CategoryByName on Category (CategoryName collate nocase, CategoryName)",
};

} // namespace

void CreateEmptyDatabase(const QString& filePath)
{
    // The existence check comes before anything is opened, so this function never writes into a
    // file that was already there.
    if (QFileInfo::exists(filePath))
        throw AppError(58, QStringLiteral("CreateEmptyDatabase"),
                       QStringLiteral("The file '%1' exists already.").arg(filePath));
    // Putting the path in the connection name gives creations of different files different
    // connections.
    const QString name = QStringLiteral("trellis-create-%1").arg(filePath);
    QString error;
    {
        // The inner block destroys the QSqlDatabase and QSqlQuery objects before removeDatabase,
        // as Qt requires for dropping a connection that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        // An open failure skips the schema; its text becomes the error.
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            db.transaction();
            // The loop stops at the first failing statement and records its error text together
            // with the statement. The rollback then undoes the tables already made, so the file
            // ends with either the whole schema or none of it.
            for (const char* statement : kSchema) {
                if (!query.exec(QString::fromLatin1(statement))) {
                    error = query.lastError().text() + QStringLiteral(" (") +
                            QString::fromLatin1(statement) + QLatin1Char(')');
                    break;
                }
            }
            if (error.isEmpty())
                db.commit();
            else
                db.rollback();
            // The journal mode is set after the commit, because SQLite does not change it inside a
            // transaction. WAL mode then stays recorded in the file for later connections.
            if (error.isEmpty() && !query.exec(QStringLiteral("pragma journal_mode=WAL")))
                error = query.lastError().text();
        }
        db.close();
    }
    // The connection is removed before any error is thrown, so a failure leaves no registered
    // connection behind.
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        throw AppError(3146, QStringLiteral("CreateEmptyDatabase"), error);
}
