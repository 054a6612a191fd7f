#pragma once

#include "data/data_context.h"
#include "data/database.h"
#include "support/fixed_clock.h"
#include "support/program_folder.h"
#include "support/scripted_presenter.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

// A temporary program folder holding a fresh Trellis.db, opened, with scripted messages and a
// settable clock (14 March 2026, 09:30).
class DataTest : public ::testing::Test {
protected:
    DataTest()
    {
        CreateEmptyDatabase(folder.filePath(QStringLiteral("Trellis.db")));
        db = std::make_unique<Database>(folder.filePath(QStringLiteral("Trellis.db")),
                                        kBusyTimeoutMs);
        ctx = std::make_unique<DataContext>(
            DataContext{*db, folder.path(), QStringLiteral("EN"), presenter, clock});
    }

    // One value read straight from the file (a fresh query, not through the record classes).
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        std::optional<QSqlQuery> query = db->QueryRecords(sql, values);
        return query && query->next() ? query->value(0) : QVariant();
    }

    // Writes a game folder with GameSettings.ini holding the given [config] lines.
    void writeGame(const QString& folderName, const QByteArray& configLines,
                   const QByteArray& extra = QByteArray())
    {
        folder.write(folderName + QStringLiteral("/GameSettings.ini"),
                     "[config]\r\n" + configLines + "\r\n" + extra);
    }

    // Tests that make another process hold the database wait this long for it.
    static constexpr int kBusyTimeoutMs = 1000;

    ProgramFolder folder;
    ScriptedPresenter presenter;
    FixedClock clock;
    std::unique_ptr<Database> db;
    std::unique_ptr<DataContext> ctx;
};
