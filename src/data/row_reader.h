#pragma once

#include "app/dates.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// Reads the fields of the current row of a query by name, with the conversions of their types:
// numbers to 32-bit integers, texts, date-times to day counts, yes/no to Boolean. The "Or"
// readers give the default when the field is Null; the plain ones fail on a Null (an error to
// the caller), as they do on a missing field or a value that does not fit.
class RowReader {
public:
    // Build it after the query has run; it reads whatever row the query is on.
    explicit RowReader(const QSqlQuery& query) : m_query(query), m_record(query.record()) {}

    int Int(const char* field) const;
    int IntOr(const char* field, int whenNull) const;
    QString Text(const char* field) const;
    QString TextOr(const char* field, const QString& whenNull = QString()) const;
    DayCount Date(const char* field) const;
    bool BoolOr(const char* field, bool whenNull) const;

private:
    QVariant value(const char* field) const;

    const QSqlQuery& m_query;
    QSqlRecord m_record;
    // Field positions found so far, by the address of the caller's field name (the readers are
    // called with literals, read once per row).
    mutable std::vector<std::pair<const char*, int>> m_positions;
};

// Date-times as stored: "yyyy-MM-dd HH:mm:ss.zzz", local time. The reader also takes the text
// without milliseconds or seconds. Both are hand-written: they run once per loaded result.
QString DateToStored(DayCount date);
DayCount DateFromStored(const QString& text, bool* ok);

// A text as stored: never Null (an unset text is stored as empty text).
inline QVariant StoredText(const QString& text)
{
    return text.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(text);
}
