/*
 * Checks a game's GameSettings.ini and the files it needs, adding one report line per problem
 * under the game-relative file name. CheckSettings stops when the settings file is missing;
 * otherwise a SettingsCheck reads each key through ReadIni, trims it, and run() goes through the
 * required keys, numbers, levels, per-level time limits, category, a Fun game's Reward list and
 * the per-language names. The level count from checkLevels is never below 1 and feeds both the
 * time-limit and the Reward checks. CheckFiles looks for the component's file and the instructions
 * movie and checks every .wav in sounds/ against one fixed PCM format.
 */
#include "settings_check.h"

#include "app/ini.h"
#include "app/paths.h"
#include "check_report.h"
#include "data/numbers.h"
#include "game_facts.h"
#include "movie/movie_player.h"
#include "sound/wave_file.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// The section for every key except the per-language Name keys.
const QString kConfig = QStringLiteral("config");
// The only sample rate checkSound accepts, together with 16 bits and one channel.
constexpr int kSampleRate = 11025;

// The whole number a key holds, or a problem line naming the key and its text.
std::optional<int> wholeNumber(const QString& text)
{
    // Any exception WholeNumber throws becomes nullopt; the caller writes the problem line that
    // names the key.
    try {
        return WholeNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class SettingsCheck {
public:
    // m_file is the path that is read, and m_name is the name every problem line is filed under.
    SettingsCheck(const GameFacts& game, CheckReport& report)
        : m_game(game), m_report(report), m_file(game.settingsFile()),
          m_name(game.name(QStringLiteral("GameSettings.ini")))
    {}

    void run()
    {
        // No check stops the others, so one run reports every problem in the file, in this order.
        required(QStringLiteral("component"),
                 QStringLiteral("the game has no component (X.swf for a movie, the plugin's "
                                "name for a plugin)"));
        required(QStringLiteral("name"), QStringLiteral("the game's stored name"));
        // number() already reports a missing or non-numeric value, so the sign test runs only on a
        // parsed one.
        const std::optional<int> limit = number(QStringLiteral("timelimit"), true);
        if (limit && *limit < 0)
            problem(QStringLiteral("timelimit=%1 is negative (0 means no limit)").arg(*limit));
        const std::optional<int> order = number(QStringLiteral("order"), true);
        if (order && *order < 0)
            problem(QStringLiteral("order=%1 is negative").arg(*order));
        // levels is read before the time limits and Reward because both compare against it.
        const int levels = checkLevels();
        checkTimeLimits(levels);
        const QString category = checkCategory();
        // The comparison is exact, so only a category spelled Fun gets the Reward check.
        if (category == QLatin1String("Fun"))
            checkRewards(levels);
        // Every language code of the program folder needs a section of that name with a non-empty
        // Name.
        for (const QString& code : m_game.languages)
            if (value(code, QStringLiteral("Name")).isEmpty())
                problem(QStringLiteral("[%1] Name= is missing: the game's name in the language "
                                       "of %1.dll")
                            .arg(code));
    }

private:
    QString value(const QString& section, const QString& key) const
    {
        // Values are trimmed, so a key holding only spaces counts as missing.
        return ReadIni(section, key, QString(), m_file).trimmed();
    }

    void problem(const QString& text) { m_report.add(m_name, text); }

    void required(const QString& key, const QString& what)
    {
        if (value(kConfig, key).isEmpty())
            problem(QStringLiteral("[config] %1= is missing: %2").arg(key, what));
    }

    // needed only decides whether an absent key is reported; a present value that does not parse
    // is always reported, and both cases return nullopt, for example timelimit=abc.
    std::optional<int> number(const QString& key, bool needed)
    {
        const QString text = value(kConfig, key);
        if (text.isEmpty()) {
            if (needed)
                problem(QStringLiteral("[config] %1= is missing").arg(key));
            return std::nullopt;
        }
        const std::optional<int> result = wholeNumber(text);
        if (!result)
            problem(QStringLiteral("%1=%2 is not a whole number (a comment after a value is part "
                                   "of the value)")
                        .arg(key, text));
        return result;
    }

    int checkLevels()
    {
        // A missing, non-numeric or too small value still yields 1, so the later checks always
        // have a level to compare against; levels=0 gives one line and returns 1.
        const std::optional<int> levels = number(QStringLiteral("levels"), true);
        if (levels && *levels < 1)
            problem(QStringLiteral("levels=%1: a game has at least one level").arg(*levels));
        return levels && *levels >= 1 ? *levels : 1;
    }

    // Per-level limits are optional, but a game that gives some gives one for every level it
    // has: a level left out silently plays with the general limit.
    void checkTimeLimits(int levels)
    {
        QStringList given;
        QStringList missing;
        // Only TimeLimit1 to TimeLimit5 are read; keys for higher levels are never looked at.
        for (int level = 1; level <= 5; ++level) {
            const QString key = QStringLiteral("TimeLimit%1").arg(level);
            if (value(kConfig, key).isEmpty()) {
                // An absent key is only noted for a level the game has, and becomes a problem only
                // if some other per-level key is given.
                if (level <= levels)
                    missing.append(key);
                continue;
            }
            given.append(key);
            // needed is false because absence was handled above; this only reports text that does
            // not parse.
            const std::optional<int> limit = number(key, false);
            if (limit && *limit < 0)
                problem(QStringLiteral("%1=%2 is negative").arg(key).arg(*limit));
            // A key beyond the level count is reported even when its value is fine: levels=2 with
            // TimeLimit3=10 names TimeLimit3 and levels=2.
            if (level > levels)
                problem(QStringLiteral("%1= is for a level the game does not have (levels=%2)")
                            .arg(key)
                            .arg(levels));
        }
        // With levels=2 and only TimeLimit1 given, the line reads TimeLimit2= is missing ... while
        // TimeLimit1 is given; with no per-level key at all nothing is reported.
        if (!given.isEmpty())
            for (const QString& key : missing)
                problem(QStringLiteral("%1= is missing: that level would play with the general "
                                       "timelimit while %2 %3 given")
                            .arg(key, given.join(QStringLiteral(", ")),
                                 given.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
    }

    QString checkCategory()
    {
        const QString category = value(kConfig, QStringLiteral("category"));
        if (category.isEmpty()) {
            problem(QStringLiteral("[config] category= is missing: the game would be in no "
                                   "game list"));
            return category;
        }
        // The known names are the base names of the *.ini files in the checked program folder's
        // Categories, in name order, which is why the report lists them as Core, Fun, Workout.
        const QDir folder(ResolvePath(m_game.programFolder + QStringLiteral("Categories")));
        QStringList known;
        for (const QFileInfo& file :
             folder.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
            known.append(file.completeBaseName());
        // With no .ini files, every category fails and the list reads none.
        if (!known.contains(category)) // letter case counts, as the program compares them
            problem(QStringLiteral("category=%1 is not one of the categories in Categories/ (%2)")
                        .arg(category, known.isEmpty() ? QStringLiteral("none")
                                                       : known.join(QStringLiteral(", "))));
        return category;
    }

    // A reward game's level n is unlocked by the n-th entry of Reward: completed daily tests.
    void checkRewards(int levels)
    {
        const QString text = value(kConfig, QStringLiteral("Reward"));
        if (text.isEmpty()) {
            problem(QStringLiteral("Reward= is missing: a Fun game lists the completed daily "
                                   "tests that unlock each level (Reward=1,3,5)"));
            return;
        }
        // A one-entry list has no comma and is rejected here whatever the level count.
        if (!text.contains(QLatin1Char(','))) {
            problem(QStringLiteral("Reward=%1 has no \",\": the program would unlock every "
                                   "level at once (one entry per level, separated by \",\")")
                        .arg(text));
            return;
        }
        const QStringList entries = text.split(QLatin1Char(','));
        // Extra entries are allowed; Reward=1,3 with levels=3 reports that it lists 2 levels of 3.
        if (entries.size() < levels)
            problem(QStringLiteral("Reward=%1 lists %2 levels of %3")
                        .arg(text)
                        .arg(entries.size())
                        .arg(levels));
        for (const QString& entry : entries) {
            // An empty entry counts as 0, so 1,,5 and a trailing comma pass; only the first bad
            // entry is reported, then the loop stops.
            const std::optional<int> count =
                entry.trimmed().isEmpty() ? std::optional<int>(0) : wholeNumber(entry);
            if (!count || *count < 0) {
                problem(QStringLiteral("Reward=%1: \"%2\" is not a number of daily tests")
                            .arg(text, entry));
                break;
            }
        }
    }

    const GameFacts& m_game;
    CheckReport& m_report;
    QString m_file;
    QString m_name;
};

void checkSound(const GameFacts& game, const QFileInfo& file, CheckReport& report)
{
    const QString name = game.name(QStringLiteral("sounds/") + file.fileName());
    // No value means the file could not be read as PCM WAV; the format line is then never reached.
    const std::optional<WaveData> wave = ReadWaveFile(file.absoluteFilePath());
    if (!wave) {
        report.add(name, QStringLiteral("not a PCM WAV file the program can play"));
        return;
    }
    // Every mismatch goes into one line, as in 8-bit mono at 11025 samples per second.
    if (wave->bitsPerSample != 16 || wave->channels != 1 || wave->sampleRate != kSampleRate)
        report.add(name,
                   QStringLiteral("%1-bit %2 at %3 samples per second; the program plays "
                                  "16-bit mono PCM at %4")
                       .arg(wave->bitsPerSample)
                       .arg(wave->channels == 1 ? QStringLiteral("mono")
                                                : QStringLiteral("%1 channels").arg(wave->channels))
                       .arg(wave->sampleRate)
                       .arg(kSampleRate));
}

} // namespace

bool CheckSettings(const GameFacts& game, CheckReport& report)
{
    // Only a regular file counts. The false return is the sign that the other settings checks were
    // skipped.
    if (!QFileInfo(game.settingsFile()).isFile()) {
        report.add(game.name(QStringLiteral("GameSettings.ini")), QStringLiteral("missing"));
        return false;
    }
    // The temporary SettingsCheck holds references to game and report and lives only for this
    // call.
    SettingsCheck(game, report).run();
    return true;
}

void CheckFiles(const GameFacts& game, CheckReport& report)
{
    // Without a component, the component file and the instructions movie are not checked; sounds
    // are checked either way.
    if (!game.component.isEmpty()) {
        // A movie's file comes from MoviePlayer::MovieFile, and a plugin is the component name
        // plus .so in the game folder; the tests' component=Broken.swf is reported under
        // broken/Broken.qml.
        const QString file = game.movie ? MoviePlayer::MovieFile(game.path(game.component))
                                        : game.path(game.component + QStringLiteral(".so"));
        if (!QFileInfo(file).isFile())
            report.add(game.componentName(),
                       game.movie ? QStringLiteral("missing: component=%1 plays from this file")
                                        .arg(game.component)
                                  : QStringLiteral("missing: component=%1 loads this plugin")
                                        .arg(game.component));
        // The instructions movie is looked up in the program folder, not the game folder.
        const QString instructions =
            ResolvePath(JoinPath(game.programFolder, game.instructionsName()));
        if (!QFileInfo(instructions).isFile())
            report.add(game.instructionsName(), QStringLiteral("missing: the game's \"How to "
                                                               "Play\" movie"));
    }
    // Files are taken in name order, so report lines keep a stable order; the suffix test ignores
    // letter case. A game without a sounds folder has nothing checked here.
    const QDir sounds(game.path(QStringLiteral("sounds")));
    for (const QFileInfo& file : sounds.entryInfoList(QDir::Files, QDir::Name))
        if (file.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0)
            checkSound(game, file, report);
}
