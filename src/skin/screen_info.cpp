/*
 * Reads the primary screen's size and logical density from Qt, with fixed defaults when no screen
 * is available.
 */
#include "skin/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QScreen* primary()
{
    // Null unless a QGuiApplication is running (a bare QCoreApplication is not enough), since
    // screens exist only in a GUI application.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}
} // namespace

QSize QtScreenInfo::size() const
{
    const QScreen* screen = primary();
    return screen ? screen->size() : QSize(1024, 768);
}

double QtScreenInfo::logicalDpiX() const
{
    const QScreen* screen = primary();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double QtScreenInfo::logicalDpiY() const
{
    const QScreen* screen = primary();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}
