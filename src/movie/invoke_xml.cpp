/*
 * Converts calls and values to and from their XML text, in both directions. Writing goes through
 * encode, which walks a QVariant recursively and appends elements to one string. Text passes
 * through escapeText, which uses forEachRepresentable to swap out characters XML cannot hold.
 * Reading goes through Reader, a wrapper over QXmlStreamReader: each decoder calls firstElement,
 * then value (which recurses through compound), then finish, which drains the rest of the input
 * and reports any parser error. Both directions stop at kMaxDepth levels of nesting.
 */
#include "movie/invoke_xml.h"

#include <QJSValue>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <limits>

namespace InvokeXml {

namespace {

// Deeper values are written as undefined and refused when read: a value that holds itself, or a
// request built to nest without end, must not exhaust the stack.
constexpr int kMaxDepth = 64;

// Bool is not listed, so a boolean is never written as a number.
bool isNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString numberText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QJSValue(value.toDouble()).toString(); // the movie's own spelling: 12.5, 1e+21, NaN
    // Integer types keep QVariant's own text, so a qint64 above 2^53 is written exactly, though it
    // reads back as a double and loses precision.
    return value.toString();
}

double readNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("Infinity"))
        return std::numeric_limits<double>::infinity();
    if (trimmed == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    return ok ? number : std::numeric_limits<double>::quiet_NaN();
}

constexpr char16_t kReplacement = 0xFFFD;

// Tests a single UTF-16 unit against XML's character ranges. Surrogates fail here because valid
// pairs are let through by the caller, and the upper bound excludes U+FFFE and U+FFFF.
bool isXmlCharacter(char16_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
           (c >= 0xE000 && c <= 0xFFFD);
}

// Calls out(c) for each character of text, or out(high) then out(low) for a surrogate pair,
// with the characters XML cannot hold replaced.
template <typename Out> void forEachRepresentable(const QString& text, Out out)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            out(c);
            out(text.at(++i).unicode());
        } else {
            out(isXmlCharacter(c) ? c : kReplacement);
        }
    }
}

// In attribute mode, a"b<TAB>c becomes a&quot;b&#9;c. In text mode only the quote and the tab stay
// as they are.
QString escapeText(const QString& text, bool attribute)
{
    QString escaped;
    // The result is never shorter than the input.
    escaped.reserve(text.size());
    forEachRepresentable(text, [&](char16_t c) {
        switch (c) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'\r':
            escaped += QLatin1String("&#13;");
            break;
        case u'"':
            escaped += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\t':
            escaped += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        case u'\n':
            escaped += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        default:
            escaped += QChar(c);
        }
    });
    return escaped;
}

QString escapeAttribute(const QString& text)
{
    return escapeText(text, true);
}

// The branch order matters: booleans and numbers can also convert to QString, so the string test
// comes last. depth is 0 for a top-level value and grows by one per container, so an item at depth
// 65 is written as undefined.
void encode(const QVariant& value, QString& out, int depth)
{
    const int type = value.typeId();
    if (!value.isValid() || depth > kMaxDepth) {
        out += QLatin1String("<undefined/>");
    } else if (type == QMetaType::Nullptr) {
        out += QLatin1String("<null/>");
    } else if (type == QMetaType::Bool) {
        out += value.toBool() ? QLatin1String("<true/>") : QLatin1String("<false/>");
    } else if (isNumberType(type)) {
        out += QLatin1String("<number>") + numberText(value) + QLatin1String("</number>");
    } else if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        out += QLatin1String("<array>");
        const QVariantList items = value.toList();
        for (qsizetype i = 0; i < items.size(); ++i) {
            // The ids are the item indexes 0, 1, 2 and so on; compound ignores them for arrays and
            // keeps document order.
            out += QLatin1String("<property id=\"") + QString::number(i) + QLatin1String("\">");
            encode(items.at(i), out, depth + 1);
            out += QLatin1String("</property>");
        }
        out += QLatin1String("</array>");
    } else if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) {
        out += QLatin1String("<object>");
        const QVariantMap items = value.toMap();
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            out +=
                QLatin1String("<property id=\"") + escapeAttribute(it.key()) + QLatin1String("\">");
            encode(it.value(), out, depth + 1);
            out += QLatin1String("</property>");
        }
        out += QLatin1String("</object>");
    } else if (type == QMetaType::QString || value.canConvert<QString>()) {
        // Element writes empty text as <string/>, which reads back as an empty string.
        out += Element(QStringLiteral("string"), value.toString());
    } else {
        out += QLatin1String("<undefined/>");
    }
}

class Reader {
public:
    explicit Reader(const QString& xml) : m_xml(xml) {}

    // With expected null, any root element is accepted. A parse error already raised is left in
    // place so that its reason is not overwritten.
    bool firstElement(const char* expected)
    {
        if (!m_xml.readNextStartElement()) {
            if (!m_xml.hasError())
                m_xml.raiseError(QStringLiteral("no element"));
            return false;
        }
        if (expected && m_xml.name() != QLatin1String(expected)) {
            m_xml.raiseError(QStringLiteral("the element is <%1>, not <%2>")
                                 .arg(m_xml.name(), QLatin1String(expected)));
            return false;
        }
        return true;
    }

    // Reads the value element the reader stands on, up to and including its end tag.
    QVariant value(int depth)
    {
        if (depth > kMaxDepth) {
            m_xml.raiseError(QStringLiteral("values nested too deeply"));
            return {};
        }
        const QStringView type = m_xml.name();
        if (type == QLatin1String("string"))
            return m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (type == QLatin1String("number"))
            return readNumber(m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
        if (type == QLatin1String("array") || type == QLatin1String("object"))
            return compound(type == QLatin1String("array"), depth);
        // true, false, null and any unknown element name land here. An unknown name yields an
        // invalid QVariant, that is undefined, and its children are skipped with it.
        QVariant result;
        if (type == QLatin1String("true"))
            result = true;
        else if (type == QLatin1String("false"))
            result = false;
        else if (type == QLatin1String("null"))
            result = QVariant::fromValue(nullptr);
        m_xml.skipCurrentElement();
        return result;
    }

    // The rest of the document: nothing but comments and white space may follow the element.
    bool finish()
    {
        // Once the parser has an error, atEnd is true, so an error raised earlier ends the loop at
        // once. Otherwise a second root element, or other content XML forbids after the root,
        // makes the parser fail here.
        while (!m_xml.atEnd())
            m_xml.readNext();
        return !m_xml.hasError();
    }

    QXmlStreamReader& xml() { return m_xml; }

    QString error() const
    {
        return QStringLiteral("%1 (line %2, column %3)")
            .arg(m_xml.errorString())
            .arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber());
    }

private:
    // Children that are not property are skipped. The first child element of a property is its
    // value, and an empty property gives undefined. Arrays ignore the ids, so <property id="5">
    // alone reads as a one-item list. In an object a repeated id keeps the last value.
    QVariant compound(bool array, int depth)
    {
        QVariantList list;
        QVariantMap map;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("property")) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
            QVariant item;
            if (m_xml.readNextStartElement()) {
                item = value(depth + 1);
                // Extra children are skipped. The loop ends on the property's end tag, which
                // leaves the outer loop on the next sibling.
                while (m_xml.readNextStartElement())
                    m_xml.skipCurrentElement();
            }
            if (array)
                list.append(item);
            else
                map.insert(id, item);
        }
        // Both containers exist, but only the one matching the element is filled.
        return array ? QVariant(list) : QVariant(map);
    }

    QXmlStreamReader m_xml;
};

} // namespace

QString Escape(const QString& text)
{
    return escapeText(text, false);
}

QString Representable(const QString& text)
{
    QString held;
    held.reserve(text.size());
    // The same replacement as escaping, without the escapes, so the result equals what reading the
    // written text gives back.
    forEachRepresentable(text, [&](char16_t c) { held += QChar(c); });
    return held;
}

QString Element(const QString& type, const QString& text)
{
    // type is inserted unescaped.
    if (text.isEmpty())
        return QLatin1Char('<') + type + QLatin1String("/>");
    return QLatin1Char('<') + type + QLatin1Char('>') + Escape(text) + QLatin1String("</") + type +
           QLatin1Char('>');
}

bool IsElementName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool start = c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
        const bool later = c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
        // A character passes when it may start a name, or when it is not the first and is a digit,
        // '-' or '.'. So "a1" passes, while "1a" and "a b" fail.
        if (!start && (i == 0 || !later))
            return false;
    }
    return true;
}

QString EncodeCall(const QString& name, const QVariantList& arguments)
{
    QString elements;
    for (const QVariant& argument : arguments)
        encode(argument, elements, 0);
    return WrapCall(name, elements);
}

QString WrapCall(const QString& name, const QString& argumentsXml)
{
    // argumentsXml is inserted verbatim; only the name is escaped.
    return QLatin1String("<invoke name=\"") + escapeAttribute(name) +
           QLatin1String("\"><arguments>") + argumentsXml + QLatin1String("</arguments></invoke>");
}

QString EncodeValue(const QVariant& value)
{
    QString out;
    encode(value, out, 0);
    return out;
}

std::optional<Call> DecodeCall(const QString& xml, QString* error)
{
    Reader reader(xml);
    Call call;
    if (reader.firstElement("invoke")) {
        QXmlStreamReader& x = reader.xml();
        // A missing name attribute gives an empty name.
        call.name = x.attributes().value(QLatin1String("name")).toString();
        while (x.readNextStartElement()) {
            if (x.name() != QLatin1String("arguments")) {
                x.skipCurrentElement();
                continue;
            }
            // Every <arguments> element adds to the same list. value consumes each element up to
            // its end tag, so the loop continues with the next sibling.
            while (x.readNextStartElement())
                call.arguments.append(reader.value(0));
        }
    }
    // When firstElement fails it has raised an error, so finish fails too and no half-read call is
    // returned.
    if (!reader.finish()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return call;
}

std::optional<QVariant> DecodeValue(const QString& xml, QString* error)
{
    Reader reader(xml);
    QVariant value;
    // Any root name is accepted; an unknown one reads as undefined.
    if (reader.firstElement(nullptr))
        value = reader.value(0);
    if (!reader.finish()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return value;
}

} // namespace InvokeXml
