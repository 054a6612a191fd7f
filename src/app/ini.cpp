#include "app/ini.h"

#include "app/logging.h"
#include "app/paths.h"
#include "app/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <optional>

namespace {

constexpr qsizetype kMaxValueLength = 999;

// How an INI file's text is stored: UTF-8 (or the Windows Western code page when it is not valid
// UTF-8), or UTF-16 when the file starts with a UTF-16 byte order mark. A write keeps the UTF-16
// forms.
enum class IniEncoding { Utf8, Utf16LE, Utf16BE };

// The text of an INI file as lines, with what is needed to write it back unchanged.
struct IniText {
    QStringList lines;
    QStringList breaks;                       // each line's own line break ("" after the last)
    QString newline = QStringLiteral("\r\n"); // the file's first break, for lines added
    IniEncoding encoding = IniEncoding::Utf8;
    bool bom = false;
    bool unreadable = false; // the file exists but its text could not be read
};

// The text of an older file made in the Windows Western code page: Latin-1 except for the
// printable characters at 0x80 to 0x9F (typographic quotes and dashes, the euro sign); its five
// unused codes stay as they are.
QString fromWindowsWestern(const QByteArray& bytes)
{
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(kHigh[c.unicode() - 0x80]);
    }
    return text;
}

QString decodeText(QByteArray bytes, IniText& text)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        text.encoding = bytes.startsWith("\xFF") ? IniEncoding::Utf16LE : IniEncoding::Utf16BE;
        text.bom = true;
        QStringDecoder utf16(text.encoding == IniEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                   : QStringDecoder::Utf16BE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text.bom = true;
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    if (utf8.hasError())
        decoded = fromWindowsWestern(bytes);
    return decoded;
}

IniText loadText(const QString& path)
{
    IniText text;
    FileRefusal refusal;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, FileBound::Ini, &refusal);
    if (!bytes) {
        // Reads as empty; a write must not replace the lines it could not see, nor go into a
        // pipe or device in the file's place.
        text.unreadable = !refusal.missing();
        return text;
    }
    const QString decoded = decodeText(*bytes, text);
    // Lines end at LF or CR LF, and each keeps its own: a write changes no other line.
    qsizetype start = 0;
    while (start < decoded.size()) {
        const qsizetype lf = decoded.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            text.lines.append(decoded.sliced(start));
            text.breaks.append(QString());
            break;
        }
        const bool crlf = lf > start && decoded.at(lf - 1) == QLatin1Char('\r');
        text.lines.append(decoded.sliced(start, lf - start - (crlf ? 1 : 0)));
        text.breaks.append(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        start = lf + 1;
    }
    if (!text.breaks.isEmpty() && text.breaks.first() == QLatin1String("\n"))
        text.newline = QStringLiteral("\n");
    return text;
}

// Adds a line before line index (at the end when index is the line count) with the file's
// first line break; a last line that had none gets one.
void insertLine(IniText& text, qsizetype index, const QString& line)
{
    if (index == text.lines.size() && !text.breaks.isEmpty() && text.breaks.last().isEmpty())
        text.breaks.last() = text.newline;
    text.lines.insert(index, line);
    text.breaks.insert(index, text.newline);
}

// The section name of a "[name]" line, or nothing.
std::optional<QString> sectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    qsizetype end = trimmed.indexOf(QLatin1Char(']'));
    if (end < 0)
        end = trimmed.size();
    return trimmed.mid(1, end - 1).trimmed();
}

// The key of a "key=value" line, or nothing.
std::optional<QString> keyName(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

QString valueOf(const QString& line)
{
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value;
}

// Where a section's lines are: the header line and one past its last line (-1 when absent).
struct SectionRange {
    qsizetype header = -1;
    qsizetype end = -1;
};

SectionRange findSection(const QStringList& lines, const QString& section)
{
    SectionRange range;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines.at(i));
        if (!name)
            continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (name->compare(section, Qt::CaseInsensitive) == 0)
            range.header = i;
    }
    if (range.header >= 0)
        range.end = lines.size();
    return range;
}

qsizetype findKey(const QStringList& lines, const SectionRange& range, const QString& key)
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto name = keyName(lines.at(i));
        if (name && name->compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QByteArray encodeText(const QString& joined, const IniText& text)
{
    switch (text.encoding) {
    case IniEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(joined);
    case IniEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(joined);
    case IniEncoding::Utf8:
        break;
    }
    QByteArray bytes = joined.toUtf8();
    if (text.bom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

bool saveText(const QString& path, const IniText& text)
{
    QString joined;
    for (qsizetype i = 0; i < text.lines.size(); ++i)
        joined += text.lines.at(i) + text.breaks.at(i);
    const QByteArray bytes = encodeText(joined, text);
    QSaveFile file(path);
    // A writable file in a folder where no new file may be made is written in place.
    file.setDirectWriteFallback(true);
    // Unbuffered: a write the disk has no room for fails here and is cancelled. A buffered one
    // would fail only when commit flushes it, and commit would still put the short new file in
    // place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString readValue(const QString& section, const QString& key, const QString& path)
{
    const IniText text = loadText(ResolvePath(path));
    const SectionRange range = findSection(text.lines, section);
    if (range.header < 0)
        return {};
    const qsizetype line = findKey(text.lines, range, key);
    if (line < 0)
        return {};
    return valueOf(text.lines.at(line)).left(kMaxValueLength);
}

// A value holding a NUL character ends there.
QString cutAtNul(QString value)
{
    if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
        value.truncate(nul);
    return value;
}

} // namespace

IniValues::IniValues(const QString& file)
{
    const IniText text = loadText(ResolvePath(file));
    QHash<QString, QString>* current = nullptr; // none before the first section, or in a repeat
    for (const QString& line : text.lines) {
        if (const auto name = sectionName(line)) {
            const QString folded = name->toCaseFolded();
            current = m_sections.contains(folded) ? nullptr : &m_sections[folded];
            continue;
        }
        if (!current)
            continue;
        if (const auto key = keyName(line)) {
            const QString folded = key->toCaseFolded();
            if (!current->contains(folded))
                current->insert(folded, cutAtNul(valueOf(line).left(kMaxValueLength)));
        }
    }
}

QString IniValues::value(const QString& section, const QString& key) const
{
    const auto found = m_sections.constFind(section.trimmed().toCaseFolded());
    if (found == m_sections.constEnd())
        return {};
    return found->value(key.trimmed().toCaseFolded());
}

QString ReadIni(const QString& section, const QString& key, const QString& defaultValue,
                const QString& file)
{
    // A stored value is kept even when it ends at once at a NUL character.
    const QString value = readValue(section.trimmed(), key.trimmed(), file);
    if (!value.isEmpty())
        return cutAtNul(value);
    if (!defaultValue.isEmpty())
        WriteIni(section, key, file, defaultValue);
    return defaultValue;
}

bool WriteIni(const QString& section, const QString& key, const QString& file, const QString& value)
{
    // Names are looked up without the spaces around them, as they are read.
    const QString trimmedSection = section.trimmed();
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || trimmedKey.contains(QLatin1Char('=')) ||
        trimmedKey.startsWith(QLatin1Char('[')) || hasLineBreak(trimmedKey) ||
        trimmedSection.contains(QLatin1Char(']')) || hasLineBreak(trimmedSection)) {
        qCWarning(lcApp) << "refusing INI name" << section << key;
        return false;
    }
    QString storedValue = value;
    storedValue.replace(QLatin1String("\r\n"), QLatin1String(" "));
    storedValue.replace(QLatin1Char('\r'), QLatin1Char(' '));
    storedValue.replace(QLatin1Char('\n'), QLatin1Char(' '));

    const QString path = ResolvePath(file);
    // A link in the file's place may lead anywhere (out of the program's folders, into another
    // program's files): it is never written through, nor replaced by a file of our own (the link
    // is the user's, and what it points at stays as it was). A default is then used without
    // being stored.
    if (QFileInfo(path).isSymLink()) {
        qCWarning(lcApp) << path << "is a symbolic link - not writing through it";
        return false;
    }
    // Read-only means read-only for everyone: the superuser, who could write (or replace) the
    // file, leaves it alone as an ordinary user has to.
    if (QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner)) {
        qCWarning(lcApp) << path << "is read-only - not writing it";
        return false;
    }
    IniText text = loadText(path);
    if (text.unreadable) {
        qCWarning(lcApp) << "could not read" << path << "- not writing it";
        return false;
    }
    const SectionRange range = findSection(text.lines, trimmedSection);
    if (range.header < 0) {
        insertLine(text, text.lines.size(), QLatin1Char('[') + trimmedSection + QLatin1Char(']'));
        insertLine(text, text.lines.size(), trimmedKey + QLatin1Char('=') + storedValue);
    } else if (const qsizetype line = findKey(text.lines, range, trimmedKey); line >= 0) {
        const QString existingKey = *keyName(text.lines.at(line));
        text.lines[line] = existingKey + QLatin1Char('=') + storedValue;
    } else {
        qsizetype insertAt = range.end;
        while (insertAt > range.header + 1 && text.lines.at(insertAt - 1).trimmed().isEmpty())
            --insertAt;
        insertLine(text, insertAt, trimmedKey + QLatin1Char('=') + storedValue);
    }
    const bool saved = saveText(path, text);
    if (!saved)
        qCWarning(lcApp) << "could not write" << path;
    return saved;
}

bool IniBool(const QString& text)
{
    return text == QLatin1String("True") || text == QLatin1String("1");
}
