/*
 * Reads typed values from a query's current row and turns stored date-times into day counts and
 * back. Every reader goes through value, which finds a field's position once and reuses it. The
 * plain readers raise an AppError on a Null, a missing field or a value that does not fit, and
 * Date parses the text with DateFromStored.
 */
#include "data/row_reader.h"

#include "app/app_error.h"

#include <QDateTime>
#include <QSqlRecord>
#include <limits>

namespace {

[[noreturn]] void fail(int number, const char* field, const QString& description)
{
    throw AppError(number, QString::fromLatin1(field), description);
}

} // namespace

QVariant RowReader::value(const char* field) const
{
    int index = -1;
    // Names are matched by address, not by text, so the same name at another address is searched
    // again and cached as a new entry.
    for (const auto& [name, position] : m_positions) {
        if (name == field) {
            index = position;
            break;
        }
    }
    // A missing field is not cached and fails on every read.
    if (index < 0) {
        index = m_record.indexOf(QLatin1String(field));
        if (index >= 0)
            m_positions.emplace_back(field, index);
    }
    if (index < 0)
        fail(3265, field,
             QStringLiteral("Item cannot be found in the collection corresponding "
                            "to the requested name or ordinal."));
    return m_query.value(index);
}

int RowReader::Int(const char* field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        fail(94, field, QStringLiteral("Invalid use of Null"));
    bool ok = false;
    const qlonglong number = v.toLongLong(&ok);
    if (!ok)
        fail(13, field, QStringLiteral("Type mismatch"));
    // The value is read as 64 bits so that a stored number beyond the int range is caught rather
    // than cut.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(ErrorNumber::Overflow, field, QStringLiteral("Overflow"));
    return static_cast<int>(number);
}

int RowReader::IntOr(const char* field, int whenNull) const
{
    // Any value that is not Null goes through Int's checks, which read the field a second time.
    return value(field).isNull() ? whenNull : Int(field);
}

QString RowReader::Text(const char* field) const
{
    const QVariant v = value(field);
    if (v.isNull())
        fail(94, field, QStringLiteral("Invalid use of Null"));
    return v.toString();
}

QString RowReader::TextOr(const char* field, const QString& whenNull) const
{
    const QVariant v = value(field);
    return v.isNull() ? whenNull : v.toString();
}

DayCount RowReader::Date(const char* field) const
{
    bool ok = false;
    // A Null fails in Text before any parsing, and text that does not parse fails here.
    const DayCount date = DateFromStored(Text(field), &ok);
    if (!ok)
        fail(13, field, QStringLiteral("Type mismatch"));
    return date;
}

bool RowReader::BoolOr(const char* field, bool whenNull) const
{
    const QVariant v = value(field);
    // Any non-zero number is true; a value that does not convert to a number reads as 0, so false.
    return v.isNull() ? whenNull : v.toLongLong() != 0;
}

QString DateToStored(DayCount date)
{
    const QDateTime dt = FromDayCount(date);
    const QDate d = dt.date();
    const QTime t = dt.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second(), t.msec());
}

DayCount DateFromStored(const QString& text, bool* ok)
{
    *ok = false;
    // Fields: year, month, day, hour, minute, second, millisecond; separators are fixed.
    int parts[7] = {0, 0, 0, 0, 0, 0, 0};
    static constexpr int kWidth[7] = {4, 2, 2, 2, 2, 2, 3};
    static constexpr char kAfter[7] = {'-', '-', ' ', ':', ':', '.', 0};
    qsizetype pos = 0;
    int filled = 0;
    for (int i = 0; i < 7; ++i) {
        if (pos >= text.size())
            break;
        if (i > 0) {
            const QChar sep = text.at(pos);
            // Before the hour a 'T' is accepted in place of the space.
            if (sep != QLatin1Char(kAfter[i - 1]) && !(i == 3 && sep == QLatin1Char('T')))
                return 0.0;
            ++pos;
        }
        for (int w = 0; w < kWidth[i]; ++w, ++pos) {
            if (pos >= text.size() || !text.at(pos).isDigit())
                return 0.0;
            parts[i] = parts[i] * 10 + text.at(pos).digitValue();
        }
        filled = i + 1;
    }
    // Trailing characters fail, and so does text that stops after the year, the month or the hour.
    // For example, 10 characters fill 3 fields, 16 fill 5, 19 fill 6 and 23 fill 7.
    if (pos != text.size() || (filled != 3 && filled < 5))
        return 0.0;
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5], parts[6]);
    if (!date.isValid() || !time.isValid())
        return 0.0;
    *ok = true;
    static const QDate kEpoch(1899, 12, 30);
    const qint64 day = kEpoch.daysTo(date);
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    // For days before the epoch the fraction is subtracted, so noon on day -1 gives -1.5 rather
    // than -0.5.
    return day >= 0 ? day + fraction : day - fraction;
}
