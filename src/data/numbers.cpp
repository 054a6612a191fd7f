/*
 * Reads numbers from text in two ways: LeadingValue is tolerant and falls back to 0, while
 * WholeNumber is strict and throws.
 */
#include "data/numbers.h"

#include "app/app_error.h"
#include "app/rounding.h"

#include <QRegularExpression>
#include <cmath>

double LeadingValue(const QString& text)
{
    // The regex is anchored at the start and accepts forms such as "5.", ".5" and an exponent.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0.0;
    const double value = match.captured(0).trimmed().toDouble();
    // An overflowing match such as "1e400" is not finite and gives 0.
    return std::isfinite(value) ? value : 0.0;
}

int WholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw AppError(13, QStringLiteral("WholeNumber"),
                       QStringLiteral("Type mismatch: '%1' is not a number").arg(text));
    return RoundToInt(value);
}
