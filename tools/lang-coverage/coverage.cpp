/*
 * Compares each string library, game settings file, category file, movie text table, help
 * container and skin caption in a program folder against English, and collects one line per gap.
 * LanguageGaps drives everything: it takes the language codes from LibraryLanguages and opens the
 * libraries with OpenLibraries, where failures become the first lines. It then runs CheckLibrary
 * per non-English library, walks the top-level folders into CheckMovie, CheckCategory or
 * CheckGameSettings, and finishes with CheckHelp and CheckSkin. Every checker appends to one
 * shared list, so the output order follows the call order and the name-sorted folder listings.
 */
#include "coverage.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/regular_file.h"
#include "app/resource_bundle.h"
#include "app/resources.h"
#include "movie_texts.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <map>
#include <memory>

namespace {

// Codes are compared with this exactly, letter case counting, so a file named "en.dll" yields the
// code "en" and is not taken as the reference.
const QString kReference = QStringLiteral("EN");
// CheckLibrary probes every id from 1 up to this, inclusive, in both libraries; ids above it are
// never compared.
constexpr int kLastId = 32767;

QString Quoted(const QString& name)
{
    // The quotes keep a key with spaces, or an empty key, visible in a gap line.
    return u'"' + name + u'"';
}

// The placeholders a text holds: <word> (letter case not counting) and [X].
QStringList Placeholders(const QString& text)
{
    // Only letters may sit between the angle brackets, and only one capital between the square
    // ones: "Hi <Name>, level [N]" yields "<Name>" and "[N]", while "<a1>" and "[ab]" yield
    // nothing. Repeats are kept, one entry per occurrence.
    static const QRegularExpression pattern(QStringLiteral(R"(<[A-Za-z]+>|\[[A-Z]\])"));
    QStringList found;
    for (const QRegularExpressionMatch& m : pattern.globalMatch(text))
        found << m.captured();
    return found;
}

// The libraries that can be read, by language code; a line for each one that cannot.
using Libraries = std::map<QString, std::unique_ptr<CResource>>;

// A library whose SetLibraryFilePath throws gets one gap line and stays out of the map, so each
// later check that looks codes up in the map skips it. The map owns every opened library and
// orders them by code, not EN first.
Libraries OpenLibraries(const QDir& folder, const QStringList& codes, QStringList& gaps)
{
    Libraries libraries;
    for (const QString& code : codes) {
        const QString file = code + QStringLiteral(".dll");
        auto library = std::make_unique<CResource>();
        try {
            library->SetLibraryFilePath(folder.filePath(file));
        } catch (const AppError& error) {
            gaps << file + QStringLiteral(": cannot be read: ") + error.description();
            continue;
        }
        libraries.emplace(code, std::move(library));
    }
    return libraries;
}

// Ids where English's text is empty are skipped, so only ids English defines are required, and an
// empty translation counts as lacking. Placeholders are matched ignoring case, so "<name>"
// satisfies "<Name>". A placeholder English uses twice is reported twice when missing.
void CheckLibrary(const QString& code, const CResource& library, const CResource& english,
                  QStringList& gaps)
{
    const QString file = code + QStringLiteral(".dll");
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
    // An unreadable file gives no keys, so CheckGameSettings then checks only Name.
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    bool inside = false;
    // Trimming each line also drops the carriage return of CRLF line ends.
    for (const QString& raw : QString::fromUtf8(in.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // Each header resets inside, and a header without ']' ends the section. Names compare
            // ignoring case and surrounding spaces, so "[ en ]" matches EN. A section written
            // twice contributes keys from both parts.
            inside = close > 0 &&
                     line.mid(1, close - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
        } else if (inside) {
            const qsizetype eq = line.indexOf(u'=');
            // eq > 0 drops lines with no '=' and lines starting with '='; lines starting with ';'
            // are skipped even when they hold '='.
            if (eq > 0 && !line.startsWith(u';'))
                keys << line.left(eq).trimmed();
        }
    }
    return keys;
}

// English's keys come from the raw file text once. Every code, EN included, is then read through
// ReadIni, and any empty result is a gap. Name is checked on its own, even when [EN] has no Name
// key, and skipped in the loop so it is never reported twice.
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
    // EN is checked too, since codes includes it.
    for (const QString& code : codes)
        if (ReadIni(code, QStringLiteral("Name"), QString(), file).isEmpty())
            gaps << relative + QStringLiteral(": [%1] has no Name").arg(code);
}

// A file that cannot be opened is a gap. A file without a text table (nullopt) is not a gap. A
// table with an error gives that error as its only line.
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
    // Without an EN table there is nothing to compare, so the movie gives this one line and no
    // per-language lines.
    if (!table->keys.contains(kReference)) {
        gaps << relative + QStringLiteral(": text table lacks EN");
        return;
    }
    for (const QString& code : codes) {
        // Only the code is upper-cased, not the table's names: code "fr" looks for "FR", so a
        // table keyed "fr" is reported as lacking.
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
    // Sorting ignores case, so a folder's movie gaps appear in that order.
    return folder.entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The names of a folder's pages (*.htm, any case) in the mapped help container, case-folded
// to the name as spelt.
QHash<QString, QString> HelpPages(const QDir& folder)
{
    // Keys are case-folded so lookups ignore case, while values keep the spelling for the gap
    // line. Two names differing only in case collapse into one entry.
    QHash<QString, QString> pages;
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive))
            pages.insert(name.toCaseFolded(), name);
    return pages;
}

// Help.chm holds the English pages at its top level and each other language's under a folder
// named by its code (letter case not counting): every English page must be there for each
// library's language. No container, nothing to check.
void CheckHelp(const QDir& folder, const QStringList& codes, QStringList& gaps)
{
    const QString file = QStringLiteral("Help.chm");
    if (!QFileInfo::exists(folder.filePath(file)))
        return;
    FileRefusal refusal;
    // The refusal reason is added only when the read itself failed; bytes that were read but are
    // not a well-formed bundle get the bare message.
    const std::optional<QByteArray> bytes =
        ReadRegularFile(folder.filePath(file), FileBound::Library, &refusal);
    if (!bytes || !IsWellFormedBundle(*bytes)) {
        gaps << file + QStringLiteral(": cannot be read") +
                    (bytes ? QString() : QStringLiteral(": ") + refusal.reason);
        return;
    }
    // Unregistering needs the same data pointer and root, so bytes stays alive until the end of
    // the function.
    const QString root = QStringLiteral("/lang-coverage-help");
    const auto* data = reinterpret_cast<const uchar*>(bytes->constData());
    if (!QResource::registerResource(data, root)) {
        gaps << file + QStringLiteral(": cannot be read");
        return;
    }
    // The ':' prefix addresses the registered root in Qt's resource file system.
    const QDir top(u':' + root);
    const QHash<QString, QString> english = HelpPages(top);
    QStringList englishNames = english.values();
    // Sorted ignoring case so each language's missing pages are listed alphabetically.
    englishNames.sort(Qt::CaseInsensitive);
    const QStringList folders = top.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& code : codes) {
        if (code == kReference)
            continue;
        // The language folder is matched ignoring case. When there is none, pages stays empty and
        // every English page is reported for that code. Only pages directly inside the folder
        // count, not those in subfolders.
        const auto own = std::find_if(folders.begin(), folders.end(), [&](const QString& f) {
            return f.compare(code, Qt::CaseInsensitive) == 0;
        });
        const QHash<QString, QString> pages =
            own == folders.end() ? QHash<QString, QString>() : HelpPages(QDir(top.filePath(*own)));
        for (const QString& page : englishNames)
            if (!pages.contains(page.toCaseFolded()))
                gaps << file + QStringLiteral(": %1 lacks %2").arg(code, page);
    }
    // No return follows a successful registration, so this is always reached once the container is
    // mapped.
    QResource::unregisterResource(data, root);
}

// Each button caption of a skin's Skin.ini that names a string id ("#4001") must have that
// text in every library, English included. Keys are read as the program reads them: letter case
// not counting, the first of a repeated key in a section.
void CheckSkin(const QString& relative, const QString& file, const Libraries& libraries,
               QStringList& gaps)
{
    // An unreadable Skin.ini gives one line and nothing more.
    const std::optional<QByteArray> bytes = ReadRegularFile(file, FileBound::Ini);
    if (!bytes) {
        gaps << relative + QStringLiteral(": cannot be read");
        return;
    }
    static const QRegularExpression buttonKey(QStringLiteral("^Button[0-9]+$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression idCaption(QStringLiteral("^#([0-9]+)$"));
    QString section;
    QSet<QString> seen;
    for (const QString& raw : QString::fromUtf8(*bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without ']' leaves the section empty, the same as keys written before any
            // header.
            section = close > 0 ? line.mid(1, close - 1).trimmed() : QString();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || line.startsWith(u';'))
            continue;
        const QString key = line.left(eq).trimmed();
        // Section and key are case-folded together, so "Button1" under [Main] and under [Other]
        // are separate. A second "button1" in the same section is ignored, even when the first
        // named no id, because seen is filled before the caption is tested.
        const QString seenKey = section.toCaseFolded() + u'/' + key.toCaseFolded();
        if (!buttonKey.match(key).hasMatch() || seen.contains(seenKey))
            continue;
        seen.insert(seenKey);
        // The caption is the sixth comma-separated field: "1,2,3,4,5,#4001" gives "#4001". A line
        // with fewer fields gives an empty caption, which never matches.
        const QString caption = line.mid(eq + 1).section(u',', 5, 5).trimmed();
        const QRegularExpressionMatch id = idCaption.match(caption);
        if (!id.hasMatch())
            continue;
        // Only libraries that opened are checked, in code order, EN among them.
        for (const auto& [code, library] : libraries)
            if (library->GetString(id.captured(1).toInt()).isEmpty())
                gaps << relative + QStringLiteral(": [%1] %2 names %3, which %4.dll lacks")
                                       .arg(section, key, caption, code);
    }
}

} // namespace

QStringList LibraryLanguages(const QString& programFolder)
{
    QStringList codes;
    const QDir folder(programFolder);
    // size() > 4 excludes a file named only ".dll". chopped keeps the file's letter case, so
    // "fr.DLL" gives "fr".
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        if (name.size() > 4 && name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
            codes << name.chopped(4);
    }
    // The stable sort moves only "EN" to the front and keeps the rest in listing order: DE, EN, FR
    // becomes EN, DE, FR.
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
    const Libraries libraries = OpenLibraries(folder, codes, gaps);

    const auto english = libraries.find(kReference);
    // Prepending puts this line above any open failures. If EN.dll exists but fails to open, there
    // is no such line, only its open failure, and no library is compared.
    if (!codes.contains(kReference))
        gaps.prepend(QStringLiteral("EN.dll: missing; the other libraries cannot be compared"));
    if (english != libraries.end())
        for (const QString& code : codes)
            if (code != kReference && libraries.count(code))
                CheckLibrary(code, *libraries.at(code), *english->second, gaps);

    const QStringList entries =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Instructions gets only movie checks and Categories only category checks. Any other folder
    // counts as a game only when it holds GameSettings.ini, in any case; otherwise it is ignored,
    // as a skins folder is here.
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

    // Help is checked for every code found, including libraries that failed to open.
    CheckHelp(folder, codes, gaps);
    // A missing skins folder lists no entries, so no skin is checked.
    const QDir skins(folder.filePath(QStringLiteral("skins")));
    for (const QString& skin :
         skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QDir skinFolder(skins.filePath(skin));
        const QStringList ini =
            skinFolder.entryList(QDir::Files)
                .filter(QRegularExpression(QStringLiteral("^Skin\\.ini$"),
                                           QRegularExpression::CaseInsensitiveOption));
        if (!ini.isEmpty())
            CheckSkin(QStringLiteral("skins/") + skin + u'/' + ini.first(),
                      skinFolder.filePath(ini.first()), libraries, gaps);
    }
    return gaps;
}
