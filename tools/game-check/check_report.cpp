/*
 * Keeps each distinct line once, in order, and prints and flushes it at once, before any later
 * crash.
 */
#include "check_report.h"

#include <cstdio>

void CheckReport::add(const QString& file, const QString& problem)
{
    const QString line = file + QStringLiteral(": ") + problem;
    if (m_seen.contains(line))
        return;
    m_seen.insert(line);
    m_lines.append(line);
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}
