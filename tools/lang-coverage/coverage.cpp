#include "coverage.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/resources.h"
#include "movie_texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kReference = QStringLiteral("EN");
constexpr int kLastId = 32767;

QString Quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// The placeholders a text holds: <word> (letter case not counting) and [X].
QStringList Placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(<[A-Za-z]+>|\[[A-Z]\])"));
    QStringList found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        found << m.captured();
    return found;
}

void CheckLibrary(const QDir& folder, const QString& code, const CResource& english,
                  QStringList& gaps)
{
    const QString file = code + QStringLiteral(".dll");
    CResource library;
    try {
        library.SetLibraryFilePath(folder.filePath(file));
    } catch (const AppError& error) {
        gaps << file + QStringLiteral(": cannot be read: ") + error.description();
        return;
    }
    for (int id = 1; id <= kLastId; ++id) {
        const QString reference = english.GetString(id, 1000);
        if (reference.isEmpty())
            continue;
        const QString text = library.GetString(id, 1000);
        if (text.isEmpty()) {
            gaps << file + QStringLiteral(": lacks id %1").arg(id);
            continue;
        }
        for (const QString& placeholder : Placeholders(reference))
            if (!text.contains(placeholder, Qt::CaseInsensitive))
                gaps << file + QStringLiteral(": id %1 lacks %2").arg(id).arg(placeholder);
    }
}

// The key names of one section of an INI file, as written, in file order.
QStringList SectionKeys(const QString& file, const QString& section)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    bool inside = false;
    for (const QString& raw : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            inside = close > 0 &&
                     line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        } else if (inside) {
            const qsizetype eq = line.indexOf(u'=');
            if (eq > 0 && !line.startsWith(u';'))
                keys << line.left(eq).trimmed();
        }
    }
    return keys;
}

void CheckGameSettings(const QString& relative, const QString& file, const QStringList& codes,
                       QStringList& gaps)
{
    const QStringList englishKeys = SectionKeys(file, kReference);
    for (const QString& code : codes) {
        if (ReadIni(code, QStringLiteral("Name"), QString(), file).isEmpty())
            gaps << relative + QStringLiteral(": [%1] has no Name").arg(code);
        for (const QString& key : englishKeys) {
            if (key.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0)
                continue;
            if (ReadIni(code, key, QString(), file).isEmpty())
                gaps << relative + QStringLiteral(": [%1] lacks %2").arg(code, key);
        }
    }
}

// A category's file names the category in each language; the program would otherwise show
// (and write into the file) the category's untranslated name.
void CheckCategory(const QString& relative, const QString& file, const QStringList& codes,
                   QStringList& gaps)
{
    for (const QString& code : codes)
        if (ReadIni(code, QStringLiteral("Name"), QString(), file).isEmpty())
            gaps << relative + QStringLiteral(": [%1] has no Name").arg(code);
}

void CheckMovie(const QString& relative, const QString& file, const QStringList& codes,
                QStringList& gaps)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        gaps << relative + QStringLiteral(": cannot be read");
        return;
    }
    const std::optional<MovieTexts> table = ReadMovieTexts(QString::fromUtf8(in.readAll()));
    if (!table)
        return;
    if (!table->error.isEmpty()) {
        gaps << relative + QStringLiteral(": ") + table->error;
        return;
    }
    const QStringList englishKeys = table->keys.value(kReference);
    if (!table->keys.contains(kReference)) {
        gaps << relative + QStringLiteral(": text table lacks EN");
        return;
    }
    for (const QString& code : codes) {
        const QString upper = code.toUpper();
        if (!table->keys.contains(upper)) {
            gaps << relative + QStringLiteral(": text table lacks ") + code;
            continue;
        }
        const QStringList own = table->keys.value(upper);
        for (const QString& key : englishKeys)
            if (!own.contains(key))
                gaps << relative + QStringLiteral(": %1 texts lack %2").arg(code, Quoted(key));
    }
}

QStringList Movies(const QDir& folder)
{
    return folder.entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

QStringList LibraryLanguages(const QString& programFolder)
{
    QStringList codes;
    const QDir folder(programFolder);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name.size() > 4 && name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
            codes << name.chopped(4);
    }
    std::stable_sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        return a == kReference && b != kReference;
    });
    return codes;
}

QStringList LanguageGaps(const QString& programFolder)
{
    QStringList gaps;
    const QDir folder(programFolder);
    const QStringList codes = LibraryLanguages(programFolder);

    CResource english;
    if (!codes.contains(kReference)) {
        gaps << QStringLiteral("EN.dll: missing; the other libraries cannot be compared");
    } else {
        try {
            english.SetLibraryFilePath(folder.filePath(QStringLiteral("EN.dll")));
        } catch (const AppError& error) {
            gaps << QStringLiteral("EN.dll: cannot be read: ") + error.description();
        }
    }
    if (english.IsOpen())
        for (const QString& code : codes)
            if (code != kReference)
                CheckLibrary(folder, code, english, gaps);

    const QStringList entries =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& entry : entries) {
        const QDir game(folder.filePath(entry));
        if (entry.compare(QStringLiteral("Instructions"), Qt::CaseInsensitive) == 0) {
            for (const QString& movie : Movies(game))
                CheckMovie(entry + u'/' + movie, game.filePath(movie), codes, gaps);
            continue;
        }
        if (entry.compare(QStringLiteral("Categories"), Qt::CaseInsensitive) == 0) {
            for (const QString& file : game.entryList({QStringLiteral("*.ini")}, QDir::Files,
                                                      QDir::Name | QDir::IgnoreCase))
                CheckCategory(entry + u'/' + file, game.filePath(file), codes, gaps);
            continue;
        }
        const QStringList settings =
            game.entryList(QDir::Files)
                .filter(QRegularExpression(QStringLiteral("^GameSettings\\.ini$"),
                                           QRegularExpression::CaseInsensitiveOption));
        if (settings.isEmpty())
            continue;
        CheckGameSettings(entry + u'/' + settings.first(), game.filePath(settings.first()), codes,
                          gaps);
        for (const QString& movie : Movies(game))
            CheckMovie(entry + u'/' + movie, game.filePath(movie), codes, gaps);
    }
    return gaps;
}
