#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The problems game-check finds, one line each: "<file>: <problem>", the file named relative
// to the program folder ("quicksums/GameSettings.ini", "Instructions/QuickSums.qml"). A line
// is printed to standard output as soon as it is found (a game that brings the checker down
// still leaves what was found before), and each line only once.
class CheckReport {
public:
    // Prints and keeps the line unless it was reported before.
    void add(const QString& file, const QString& problem);

    const QStringList& lines() const { return m_lines; }
    bool clean() const { return m_lines.isEmpty(); }

private:
    QStringList m_lines;
    QSet<QString> m_seen;
};
