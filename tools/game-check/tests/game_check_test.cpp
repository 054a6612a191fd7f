// Runs game-check as a game author would: with --play on every staged sample game, on game
// folders broken in one way each, and on the two templates staged into a program folder (the
// plugin template built outside the program against the SDK, as the README shows).

#include "sound/wave_file.h"
#include "support/program_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// exitCode stays -1 when the tool did not end normally, and err then holds a fixed text instead of
// its standard error.
struct ToolRun {
    int exitCode = -1;
    QStringList lines; // standard output
    QString err;
};

// Every level is played for at most this many seconds.
const QString kSeconds = QStringLiteral("2");

// Waits up to 240000 ms; on a timeout or crash lines stay empty. Standard output is split on
// newlines with empty parts dropped, so a trailing newline does not add an empty line to the
// comparison.
ToolRun runCheck(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(GAME_CHECK_EXE), arguments);
    ToolRun run;
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = QStringLiteral("did not finish normally");
        return run;
    }
    run.exitCode = process.exitCode();
    run.lines = QString::fromLocal8Bit(process.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

ToolRun playCheck(const QString& folder, const QString& seconds = kSeconds)
{
    // Every check in this file runs with --play, so levels are actually played, each for at most
    // the given seconds.
    return runCheck({QStringLiteral("--play"), QStringLiteral("--time-limit"), seconds, folder});
}

// An empty result means the file could not be opened; otherwise it is the SHA-1 of its bytes,
// compared before and after the run.
QByteArray digest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Every sample game as staged plays every level without a protocol fault, and the check
// leaves its folder as it was.
class SampleGameCheck : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleGameCheck, PlaysEveryLevelWithoutAProblem)
{
    // The parameter names both the staged folder and the expected ok line.
    const QString id = QString::fromLatin1(GetParam());
    const QString folder = ProgramFolder::stageDir() + QLatin1Char('/') + id;
    const QByteArray before = digest(folder + QStringLiteral("/GameSettings.ini"));
    // The file must exist and be read beforehand, otherwise two empty digests would compare equal
    // and the last check would prove nothing.
    ASSERT_FALSE(before.isEmpty());

    const ToolRun run = playCheck(folder);
    // The output and standard error are attached, so a failing exit code shows what the tool
    // printed.
    EXPECT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString() << run.err.toStdString();
    // A faultless game gives exactly one line, <id>: ok.
    EXPECT_EQ(run.lines.join(u'\n').toStdString(), (id + QStringLiteral(": ok")).toStdString());
    // The tool works on a copy, so the staged settings file must be byte-for-byte unchanged even
    // though the program writes default values into settings files.
    EXPECT_EQ(digest(folder + QStringLiteral("/GameSettings.ini")), before);
}

// Each instance is named after its game id, so a failure names the game.
INSTANTIATE_TEST_SUITE_P(Staged, SampleGameCheck,
                         ::testing::Values("quicksums", "wordhunt", "colourclash", "memorygrid",
                                           "symboldash", "mirrorshapes", "bubblepop", "pathfinder"),
                         [](const auto& info) { return std::string(info.param); });

// A small movie game that does everything right: it reports progress, and ends itself with
// its points after nine keys (once it has been asked for its score).
const char kGoodMovie[] = R"(import QtQuick
Rectangle {
    property int keys: 0
    Component.onCompleted: ExternalInterface.addCallback("Message", function (cmd, info1) {
        if (cmd === "start") {
            START
            ExternalInterface.call("progress", "0");
        } else if (cmd === "keypress" && ++keys === 9) {
            ExternalInterface.call("progress", "100");
            ExternalInterface.call("playsound", "ding");
            ExternalInterface.call("gameover", "30");
        } else if (cmd === "score") {
            return keys * 10;
        }
        return "";
    })
}
)";

// A settings file that SettingsCheck finds no fault in: one level with its TimeLimit1, the staged
// Core category and an [EN] Name for the staged EN.dll; component=Broken.swf resolves to
// broken/Broken.qml.
const char kGoodSettings[] = "[config]\ncomponent=Broken.swf\nname=Broken\ncategory=Core\n"
                             "levels=1\ntimelimit=30\nTimeLimit1=30\norder=5\n[EN]\nName=Broken\n";

// A program folder with the staged categories and language library, and a game "broken" that
// game-check finds faultless until the case breaks it.
class BrokenGameCheck;

// breakIt changes the faultless game in one way, and line is compared with the tool's whole
// output.
struct BrokenCase {
    const char* name;
    std::function<void(BrokenGameCheck&)> breakIt;
    const char* line; // the one line game-check prints
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenGameCheck : public ::testing::TestWithParam<BrokenCase> {
public:
    // Builds the faultless game: staged Categories and EN.dll, the good settings, the good movie
    // with START removed, an instructions movie and one sound.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        folder.copyFromStage(QStringLiteral("Categories"));
        folder.copyFromStage(QStringLiteral("EN.dll"));
        writeSettings(kGoodSettings);
        writeMovie(QByteArray(kGoodMovie).replace("START", ""));
        folder.write(QStringLiteral("Instructions/Broken.qml"),
                     "import QtQuick\nRectangle { color: \"white\" }\n");
        // 2000 samples ramp from -10000 in steps of 500 and repeat every 40: i=0 gives -10000,
        // i=39 gives 9500, i=40 starts again.
        std::vector<qint16> samples(2000, 0);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = qint16(int(i % 40) * 500 - 10000);
        QDir().mkpath(folder.filePath(QStringLiteral("broken/sounds")));
        // Written at 11025 samples per second as 16-bit samples, the one format CheckFiles
        // accepts, so only the two sound cases change it.
        ASSERT_TRUE(WriteWaveFile(folder.filePath(QStringLiteral("broken/sounds/ding.wav")),
                                  samples, 11025));
    }

    void writeSettings(const QByteArray& text)
    {
        folder.write(QStringLiteral("broken/GameSettings.ini"), text);
    }
    void writeMovie(const QByteArray& text)
    {
        folder.write(QStringLiteral("broken/Broken.qml"), text);
    }

    ProgramFolder folder;
};

// The same kind of sound as 8-bit samples: a WAV file the sound output would still decode.
QByteArray eightBitWave()
{
    // A 44-byte header followed by 1000 one-byte samples, 8-bit mono at 11025, so the sound check
    // reaches the format comparison rather than rejecting the file.
    QByteArray wave("RIFF");
    const QByteArray data(1000, char(0x80));
    // Both helpers append low byte first, the little-endian order of WAV fields.
    auto u32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wave.append(char((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](quint16 v) {
        wave.append(char(v & 0xff));
        wave.append(char(v >> 8));
    };
    // The RIFF size counts what follows its own field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header, plus the samples, 36 + 1000 = 1036.
    u32(36 + quint32(data.size()));
    wave.append("WAVEfmt ");
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(11025); // samples per second
    u32(11025); // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    wave.append("data");
    u32(quint32(data.size()));
    return wave + data;
}

// Starts from the good movie with START removed and replaces every occurrence of from.
QByteArray movieWith(const char* from, const char* to)
{
    return QByteArray(kGoodMovie).replace("START", "").replace(from, to);
}

TEST_P(BrokenGameCheck, GivesExactlyItsLine)
{
    // The case breaks the game before the run; each level then gets 4 seconds instead of the
    // default 2.
    GetParam().breakIt(*this);
    const ToolRun run = playCheck(folder.filePath(QStringLiteral("broken")), QStringLiteral("4"));
    const QString line = QString::fromUtf8(GetParam().line);
    // Exit code 0 is expected only for the ok line; any reported problem must make the tool exit
    // with 1.
    EXPECT_EQ(run.exitCode, line.endsWith(QLatin1String(": ok")) ? 0 : 1) << run.err.toStdString();
    EXPECT_EQ(run.lines.join(u'\n').toStdString(), line.toStdString());
}

// Each case copies this before replace, so one case's edits never reach another.
const QByteArray kSettings(kGoodSettings);

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenGameCheck,
    ::testing::Values(
        BrokenCase{"faultless", [](BrokenGameCheck&) {}, "broken: ok"},
        BrokenCase{"missing_component",
                   [](BrokenGameCheck& t) {
                       // Removing the movie file leaves the settings valid, so the missing
                       // component is the only line.
                       QFile::remove(t.folder.filePath(QStringLiteral("broken/Broken.qml")));
                   },
                   "broken/Broken.qml: missing: component=Broken.swf plays from this file"},
        BrokenCase{"bad_category",
                   [](BrokenGameCheck& t) {
                       t.writeSettings(
                           QByteArray(kSettings).replace("category=Core", "category=Puzzles"));
                   },
                   "broken/GameSettings.ini: category=Puzzles is not one of the categories in "
                   "Categories/ (Core, Fun, Workout)"},
        BrokenCase{"no_levels",
                   [](BrokenGameCheck& t) {
                       // checkLevels falls back to 1, so with TimeLimit1 given no time-limit line
                       // follows the levels line.
                       t.writeSettings(QByteArray(kSettings).replace("levels=1", "levels=0"));
                   },
                   "broken/GameSettings.ini: levels=0: a game has at least one level"},
        BrokenCase{"level_without_time_limit",
                   [](BrokenGameCheck& t) {
                       // With two levels and only TimeLimit1 given, checkTimeLimits reports the
                       // missing TimeLimit2.
                       t.writeSettings(QByteArray(kSettings).replace("levels=1", "levels=2"));
                   },
                   "broken/GameSettings.ini: TimeLimit2= is missing: that level would play with "
                   "the general timelimit while TimeLimit1 is given"},
        BrokenCase{"eight_bit_sound",
                   [](BrokenGameCheck& t) {
                       t.folder.write(QStringLiteral("broken/sounds/ding.wav"), eightBitWave());
                   },
                   "broken/sounds/ding.wav: 8-bit mono at 11025 samples per second; the program "
                   "plays 16-bit mono PCM at 11025"},
        BrokenCase{"sound_not_wav",
                   [](BrokenGameCheck& t) {
                       // Text that does not parse as WAV, so no format line is printed.
                       t.folder.write(QStringLiteral("broken/sounds/ding.wav"), "ID3 no wave");
                   },
                   "broken/sounds/ding.wav: not a PCM WAV file the program can play"},
        BrokenCase{"movie_syntax_error",
                   [](BrokenGameCheck& t) { t.writeMovie(movieWith("return \"\";", "return (")); },
                   "broken/Broken.qml: line 16: Unexpected token `}'"},
        BrokenCase{"unknown_command",
                   [](BrokenGameCheck& t) {
                       // START is replaced here, so the unknown command is sent when the game is
                       // started.
                       t.writeMovie(
                           QByteArray(kGoodMovie)
                               .replace("START", "ExternalInterface.call(\"fireworks\", \"1\");"));
                   },
                   "broken/Broken.qml: sends the unknown command \"fireworks\""},
        BrokenCase{"progress_above_100",
                   [](BrokenGameCheck& t) {
                       t.writeMovie(
                           QByteArray(kGoodMovie)
                               .replace("START", "ExternalInterface.call(\"progress\", \"150\");"));
                   },
                   "broken/Broken.qml: reports progress 150, outside 0 to 100"},
        BrokenCase{"no_progress",
                   [](BrokenGameCheck& t) {
                       // Both progress calls are removed, so the level ends without any progress
                       // report.
                       t.writeMovie(
                           movieWith("ExternalInterface.call(\"progress\", \"0\");", "")
                               .replace("ExternalInterface.call(\"progress\", \"100\");", ""));
                   },
                   "broken/Broken.qml: never reports \"progress\" at level 1"},
        BrokenCase{"number_argument",
                   [](BrokenGameCheck& t) {
                       t.writeMovie(
                           QByteArray(kGoodMovie)
                               .replace("START", "ExternalInterface.call(\"debug\", 42);"));
                   },
                   "broken/Broken.qml: calls \"debug\" with a value that is not text as "
                   "argument 1; the program reads only text (String(n))"},
        BrokenCase{"script_error_in_a_timer",
                   [](BrokenGameCheck& t) {
                       // The Timer fires every 50 ms and calls a name that does not exist, so the
                       // error comes from outside Message.
                       t.writeMovie(movieWith("property int keys: 0",
                                              "property int keys: 0\n    Timer { running: true; "
                                              "interval: 50; onTriggered: missing.go() }"));
                   },
                   "broken/Broken.qml: line 4: ReferenceError: missing is not defined"},
        BrokenCase{"endless_loop",
                   [](BrokenGameCheck& t) {
                       // The replacement closes the condition early: (cmd === "keypress" && ++keys
                       // === 9) || true holds for every command except start, and the body spins
                       // forever; the old body is left inside if (false), so the script still
                       // parses.
                       t.writeMovie(movieWith("++keys === 9", "++keys === 9 || true) { while "
                                                              "(true) {} } if (false"));
                   },
                   "broken/Broken.qml: its script kept the program busy for more than 3000 ms "
                   "and was stopped"},
        BrokenCase{"fails_on_keydown",
                   [](BrokenGameCheck& t) {
                       // The new keydown branch uses an undefined name, so the error appears only
                       // when the program sends keydown.
                       t.writeMovie(movieWith("} else if (cmd === \"score\") {",
                                              "} else if (cmd === \"keydown\") {\n"
                                              "            missing.arrow(info1);\n"
                                              "        } else if (cmd === \"score\") {"));
                   },
                   "broken/Broken.qml: \"keydown\" from the program fails: The movie's "
                   "function \"Message\" failed: ReferenceError: missing is not defined"},
        BrokenCase{"score_as_text",
                   [](BrokenGameCheck& t) {
                       // The score answer becomes text, which the check rejects because a movie
                       // must return a number.
                       t.writeMovie(movieWith("return keys * 10;", "return \"x\";"));
                   },
                   "broken/Broken.qml: answers \"score\" with \"<string>x</string>\", not a "
                   "number (a movie returns a number, not text)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plugin game: the test plugin that follows its script.ini, or one built for another
// interface version, as the game "scripted" of a program folder.
struct PluginCase {
    const char* name;
    const char* plugin; // the library to stage as scripted.so
    const char* script; // its script.ini
    const char* line;   // the one line game-check prints
};

void PrintTo(const PluginCase& c, std::ostream* out)
{
    *out << c.name;
}

// Each case builds its own program folder with the plugin game scripted; script.ini tells the test
// plugin what to report, or on which command to throw, abort or hang.
class PluginGameCheck : public ::testing::TestWithParam<PluginCase> {};

TEST_P(PluginGameCheck, GivesExactlyItsLine)
{
    ProgramFolder folder;
    ASSERT_TRUE(folder.isValid());
    folder.copyFromStage(QStringLiteral("Categories"));
    folder.copyFromStage(QStringLiteral("EN.dll"));
    folder.write(QStringLiteral("scripted/GameSettings.ini"),
                 "[config]\ncomponent=scripted\nname=Scripted\ncategory=Workout\nlevels=1\n"
                 "timelimit=20\norder=5\n[EN]\nName=Scripted\n");
    folder.write(QStringLiteral("scripted/script.ini"), GetParam().script);
    folder.write(QStringLiteral("Instructions/scripted.qml"), "import QtQuick\nRectangle {}\n");
    // Copied as scripted.so because component=scripted makes CheckFiles look for that name.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(GetParam().plugin),
                            folder.filePath(QStringLiteral("scripted/scripted.so"))));

    // Runs with the default kSeconds per level.
    const ToolRun run = playCheck(folder.filePath(QStringLiteral("scripted")));
    const QString line = QString::fromUtf8(GetParam().line);
    EXPECT_EQ(run.exitCode, line.endsWith(QLatin1String(": ok")) ? 0 : 1) << run.err.toStdString();
    EXPECT_EQ(run.lines.join(u'\n').toStdString(), line.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginGameCheck,
    ::testing::Values(
        PluginCase{"faultless", SCRIPTED_PLUGIN, "[game]\nprogress=0\ngameoverkey=49\nscore=20\n",
                   "scripted: ok"},
        PluginCase{"progress_above_100", SCRIPTED_PLUGIN, "[game]\nprogress=150\n",
                   "scripted/scripted.so: reports progress 150, outside 0 to 100"},
        PluginCase{"throws_on_pause", SCRIPTED_PLUGIN, "[game]\nprogress=0\nthrow=pause\n",
                   "scripted/scripted.so: \"pause\" from the program raises an error: scripted "
                   "failure on pause"},
        PluginCase{"throws_on_keydown", SCRIPTED_PLUGIN, "[game]\nprogress=0\nthrow=keydown\n",
                   "scripted/scripted.so: \"keydown\" from the program raises an error: "
                   "scripted failure on keydown"},
        PluginCase{"crashes_on_pause", SCRIPTED_PLUGIN, "[game]\nprogress=0\nabort=pause\n",
                   "scripted/scripted.so: stopped unexpectedly and was ended"},
        PluginCase{"hangs_on_pause", SCRIPTED_PLUGIN, "[game]\nprogress=0\nhang=pause\n",
                   "scripted/scripted.so: stopped responding and was ended (The game gave no "
                   "answer for 5 seconds.)"},
        PluginCase{"another_interface_version", MISMATCH_PLUGIN, "",
                   "scripted/scripted.so: The game's plugin scripted/scripted.so was built for "
                   "another version of the game interface: it offers "
                   "\"org.trellis.GameAreaFactory/0.9\", the program needs "
                   "\"org.trellis.GameAreaFactory/1.0\"."}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs one program to its end; what it printed when it failed.
QString run(const QString& program, const QStringList& arguments)
{
    // Both output streams are merged, so the returned text holds everything the program printed;
    // an empty string means it succeeded, which is why callers compare with QString().
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Up to 300000 ms, since configuring and building the plugin template runs through here.
    if (!process.waitForFinished(300000))
        return QStringLiteral("did not finish: ") + program;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll());
    return {};
}

// The templates staged as a game author stages them: the movie's folder as it is, the plugin
// built outside the program against this build's SDK; each instructions movie as
// Instructions/<ID>.qml and the sounds synthesised from sounds.ini.
TEST(TemplateCheck, BothTemplatesPlayEveryLevelWithoutAProblem)
{
    ProgramFolder folder;
    QTemporaryDir build;
    ASSERT_TRUE(folder.isValid() && build.isValid());
    folder.copyFromStage(QStringLiteral("Categories"));
    folder.copyFromStage(QStringLiteral("EN.dll"));
    const QDir source(QStringLiteral(TEMPLATE_DIR));

    // Configures the plugin template in its own build folder against the SDK build, with the same
    // generator, make program and compiler as this build.
    ASSERT_EQ(
        run(QStringLiteral(CMAKE_COMMAND),
            {"-S", source.filePath("plugin"), "-B", build.path(), "-G", CMAKE_GENERATOR,
             "-DCMAKE_MAKE_PROGRAM=" CMAKE_MAKE_PROGRAM, "-DCMAKE_CXX_COMPILER=" CMAKE_CXX_COMPILER,
             "-DTrellisGameSDK_DIR=" SDK_BUILD_DIR}),
        QString());
    ASSERT_EQ(run(QStringLiteral(CMAKE_COMMAND), {"--build", build.path()}), QString());

    struct Staged {
        QString kind; // the template's folder
        QString game; // its game folder in the program folder
        QString id;   // names its instructions movie
        QStringList files;
    };
    // The movie template's QML is copied as it is; the plugin game uses the quickkeys.so just
    // built.
    const QList<Staged> games{
        {"movie", "Template", "Template", {source.filePath("movie/Template.qml")}},
        {"plugin", "quickkeys", "quickkeys", {QDir(build.path()).filePath("quickkeys.so")}}};
    for (const Staged& game : games) {
        SCOPED_TRACE(game.kind.toStdString());
        const QDir target(folder.filePath(game.game));
        QDir().mkpath(target.path());
        // The template's GameSettings.ini is copied along with each game's files.
        for (const QString& file :
             game.files + QStringList{source.filePath(game.kind + "/GameSettings.ini")})
            ASSERT_TRUE(QFile::copy(file, target.filePath(QFileInfo(file).fileName())));
        QDir().mkpath(folder.filePath("Instructions"));
        // Copied to Instructions/<id>.qml, where CheckFiles looks for the instructions movie.
        ASSERT_TRUE(QFile::copy(source.filePath(game.kind + "/instructions.qml"),
                                folder.filePath("Instructions/" + game.id + ".qml")));
        // The sounds folder is made by the sound tool from the template's sounds.ini rather than
        // copied.
        ASSERT_EQ(run(QStringLiteral(GAME_SOUNDS_EXE),
                      {source.filePath(game.kind + "/sounds.ini"), target.filePath("sounds")}),
                  QString());

        // Each level plays for at most 3 seconds, and each template must give only its <game>: ok
        // line.
        const ToolRun check = playCheck(target.path(), QStringLiteral("3"));
        EXPECT_EQ(check.exitCode, 0)
            << check.lines.join(u'\n').toStdString() << check.err.toStdString();
        EXPECT_EQ(check.lines.join(u'\n').toStdString(),
                  (game.game + QStringLiteral(": ok")).toStdString());
    }
}

} // namespace
