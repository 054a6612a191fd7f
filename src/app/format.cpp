#include "app/format.h"

QString FormatSeconds(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return QStringLiteral("%1:%2").arg(minutes).arg(qAbs(rest), 2, 10, QLatin1Char('0'));
}
