#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A table of the ready screen's best scores as a screen reader reads it: its title, the column
// headers and the rows, cell by cell.
struct ReadableTable {
    QString title;
    QStringList headers;
    QList<QStringList> rows;
};

// Makes the best-scores control (ctlGameScores) known to assistive technology as a panel that
// holds its tables as tables: rows, columns, header texts and read-only cells. Safe to call
// again.
void InstallAccessibleScoreSheet();
