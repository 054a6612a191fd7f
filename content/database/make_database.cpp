// Build tool: writes the empty program database (every table and index, no rows) to the path
// given as its one argument. A staged database that already holds every table is kept (it may
// hold the results of test runs of the staged program); anything else there is moved aside to
// "<name>.unusable-<time>" and replaced, so nothing is lost.
#include "app/app_error.h"
#include "data/database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: trellis_make_database <Trellis.db>\n");
        return 2;
    }
    const QString path = args.at(1);
    if (QFile::exists(path)) {
        try {
            Database existing(path);
        } catch (const AppError& error) {
            const QString aside = path + QStringLiteral(".unusable-") +
                                  QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss");
            // The write-ahead log holds part of the old file's contents: it goes with it.
            for (const char* suffix : {"-wal", "-shm"}) {
                const QString part = path + QLatin1String(suffix);
                if (QFile::exists(part))
                    QFile::rename(part, aside + QLatin1String(suffix));
            }
            if (!QFile::rename(path, aside)) {
                std::fprintf(stderr, "%s cannot be used (%s) and cannot be moved aside\n",
                             qPrintable(path), qPrintable(error.description()));
                return 1;
            }
            std::fprintf(stderr, "%s cannot be used (%s); moved to %s\n", qPrintable(path),
                         qPrintable(error.description()), qPrintable(aside));
        }
    }
    if (QFile::exists(path)) {
        // Newer than the tool, so the build does not run it again.
        QFile file(path);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
        return 0;
    }
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    try {
        CreateEmptyDatabase(path);
    } catch (const AppError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
