/*
 * Reads, without writing, what the checker needs of one game folder: the [config] values of its
 * GameSettings.ini, the time limit of each level, and the program folder's language libraries and
 * chosen language. ReadGameFacts fills a GameFacts step by step, starting with the program folder
 * and the folder name, because settingsFile and the other path helpers build on those two. Report
 * names join the folder name with a relative file, while full paths go through the program's own
 * path helpers.
 */
#include "game_facts.h"

#include "app/ini.h"
#include "app/paths.h"
#include "data/numbers.h"

#include <QDir>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString kConfig = QStringLiteral("config");

// Values are read with an empty default: nothing is ever written into the game's files.
QString config(const QString& file, const QString& key)
{
    return ReadIni(kConfig, key, QString(), file);
}

int rounded(const QString& text)
{
    const double value = LeadingValue(text);
    // Values of a billion or more in size, infinities included, count as 0 so the conversion to
    // int cannot overflow; 2.6 gives 3 and -2.6 gives -3.
    return std::abs(value) < 1e9 ? int(std::lround(value)) : 0;
}

} // namespace

QString GameFacts::name(const QString& relative) const
{
    // For example, folder "quicksums" with "GameSettings.ini" gives "quicksums/GameSettings.ini",
    // the form every report line uses.
    return folder + QLatin1Char('/') + relative;
}

QString GameFacts::path(const QString& relative) const
{
    return ResolvePath(JoinPath(programFolder, folder, relative));
}

QString GameFacts::settingsFile() const
{
    return path(QStringLiteral("GameSettings.ini"));
}

QString GameFacts::componentName() const
{
    // A movie is named by its id plus .qml, because its .swf is played from that file; a plugin is
    // named by its component plus .so.
    return movie ? name(id + QStringLiteral(".qml")) : name(component + QStringLiteral(".so"));
}

QString GameFacts::instructionsName() const
{
    return QStringLiteral("Instructions/") + id + QStringLiteral(".qml");
}

GameFacts ReadGameFacts(const QString& programFolder, const QString& folder)
{
    GameFacts facts;
    // These two are set first, because settingsFile below builds on programFolder and folder.
    facts.programFolder = FolderPath(programFolder);
    facts.folder = folder;
    const QString file = facts.settingsFile();
    facts.component = config(file, QStringLiteral("component")).trimmed();
    facts.movie = facts.component.endsWith(QLatin1String(".swf"), Qt::CaseInsensitive);
    facts.id = facts.component;
    facts.id.remove(QStringLiteral(".swf")); // lower case only, as the catalogue does
    // A levels value below 1, or one too large to round, gives 1 level.
    facts.levels = std::max(1, rounded(config(file, QStringLiteral("levels"))));
    const int general = rounded(config(file, QStringLiteral("timelimit")));
    // Only levels 1 to 5 have a TimeLimitN key of their own. A missing or zero own limit falls
    // back to the general timelimit, so with levels=7, levels 6 and 7 always take the general
    // value.
    for (int level = 1; level <= facts.levels; ++level) {
        const int own =
            level <= 5 ? rounded(config(file, QStringLiteral("TimeLimit%1").arg(level))) : 0;
        facts.timeLimits.append(own != 0 ? own : general);
    }

    static const QRegularExpression library(QStringLiteral("^([A-Za-z]+)\\.dll$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Codes come from files such as EN.dll, letters only, in name order.
    for (const QString& entry : QDir(facts.programFolder).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = library.match(entry);
        if (match.hasMatch())
            facts.languages.append(match.captured(1));
    }
    // Settings.ini is read from the program folder itself, not from the game folder.
    facts.language = ReadIni(QStringLiteral("Settings"), QStringLiteral("Language"), QString(),
                             ResolvePath(facts.programFolder + QStringLiteral("Settings.ini")));
    if (facts.language.isEmpty())
        facts.language = QStringLiteral("EN");
    return facts;
}
