/*
 * Turns Skin.ini text into colours and integers, raising AppError for text that cannot be read.
 */
#include "skin/skin_values.h"

#include "app/app_error.h"
#include "app/rounding.h"

#include <QColor>
#include <QRegularExpression>
#include <cmath>

namespace {

constexpr int kTypeMismatch = 13;

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// The hexadecimal digits at the start of text (after leading spaces).
QString hexDigits(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && isHexDigit(trimmed.at(end)))
        ++end;
    return trimmed.left(end);
}

} // namespace

std::int32_t SkinColour(const QString& text)
{
    const QString digits = hexDigits(text);
    if (digits.isEmpty())
        return 0;
    // Leading zeros are dropped only for the overflow test, so "000000FF" passes with eight
    // digits. The width rule below still counts them: "FFFF" gives -1 while "0FFFF" gives 65535.
    QString significant = digits;
    while (significant.size() > 1 && significant.startsWith(QLatin1Char('0')))
        significant.remove(0, 1);
    if (significant.size() > 8)
        throw AppError(ErrorNumber::Overflow, QStringLiteral("SkinColour"),
                       QStringLiteral("Overflow: colour \"%1\" does not fit in 32 bits").arg(text));
    const quint32 value = significant.toUInt(nullptr, 16);
    if (digits.size() <= 4)
        return static_cast<std::int16_t>(static_cast<quint16>(value));
    return static_cast<std::int32_t>(value);
}

std::int32_t RequiredSkinColour(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The hexadecimal prefix must be the whole trimmed text: "FF" passes, while "FFx" or empty
    // text raises a type mismatch.
    if (trimmed.isEmpty() || hexDigits(trimmed).size() != trimmed.size())
        throw AppError(
            kTypeMismatch, QStringLiteral("SkinColour"),
            QStringLiteral("Type mismatch: \"%1\" is not a hexadecimal colour").arg(text));
    return SkinColour(trimmed);
}

std::int32_t SkinInteger(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A number beyond the range of doubles comes back infinite and not ok: that is an overflow.
    if (!ok && !std::isinf(value))
        throw AppError(kTypeMismatch, QStringLiteral("SkinInteger"),
                       QStringLiteral("Type mismatch: \"%1\" is not a number").arg(text));
    return RoundToInt(value);
}

std::int32_t LeadingNumber(const QString& text)
{
    // The pattern stops where the number ends: "250ms" matches "250", ".5s" matches ".5" and
    // "1e2x" matches "1e2". Text without a leading digit, such as "+" or "abc", does not match and
    // gives 0.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = match.captured(0).trimmed().toDouble(&ok);
    return ok || std::isinf(value) ? RoundToInt(value) : 0;
}

QColor ColourFromNumber(std::int32_t colour)
{
    // The top byte is dropped: 0x000000FF is pure red, and -1 gives white.
    const auto bits = static_cast<quint32>(colour);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}
