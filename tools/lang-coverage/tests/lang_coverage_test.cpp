// Runs lang-coverage as a translator would: on the staged program folder, and on small program
// folders with gaps made on purpose.

#include "support/program_folder.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QStringList lines; // the gap lines of standard output
    QString err;
};

ToolRun runCoverage(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(LANG_COVERAGE_EXE), arguments);
    ToolRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.lines =
        QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// English's string table with the lines of the given ids left out and with replacements made.
QByteArray englishTable(const QList<int>& without,
                        const QList<std::pair<QString, QString>>& replacements = {})
{
    QByteArray table;
    for (const QByteArray& line : readFile(QStringLiteral(EN_STRINGS)).split('\n')) {
        const int id = line.left(line.indexOf('=')).toInt();
        if (!without.contains(id))
            table += line + '\n';
    }
    QString text = QString::fromUtf8(table);
    for (const auto& [from, to] : replacements)
        text.replace(from, to);
    return text.toUtf8();
}

// Builds <code>.dll in the folder from a string table, as the build makes libraries.
bool makeLibrary(const ProgramFolder& folder, const QString& code, const QByteArray& table)
{
    const QString source = folder.write(code + QStringLiteral("-src/strings.txt"), table);
    const QString qrc =
        folder.write(code + QStringLiteral("-src/lib.qrc"),
                     "<RCC><qresource prefix=\"/\"><file>strings.txt</file></qresource></RCC>\n");
    QProcess rcc;
    rcc.setWorkingDirectory(QFileInfo(source).absolutePath());
    rcc.start(QStringLiteral(RCC_EXE), {QStringLiteral("--binary"), QStringLiteral("-o"),
                                        folder.filePath(code + QStringLiteral(".dll")), qrc});
    return rcc.waitForFinished(60000) && rcc.exitCode() == 0;
}

// Builds Help.chm in the folder, as the build makes the help container, from pages named by
// their paths inside it.
bool makeHelp(const ProgramFolder& folder, const QStringList& pages)
{
    QByteArray qrc = "<RCC><qresource prefix=\"/\">\n";
    for (const QString& page : pages) {
        folder.write(QStringLiteral("help-src/") + page,
                     "<html><head><title>" + page.toUtf8() + "</title></head></html>\n");
        qrc += "<file>" + page.toUtf8() + "</file>\n";
    }
    qrc += "</qresource></RCC>\n";
    const QString file = folder.write(QStringLiteral("help-src/help.qrc"), qrc);
    QProcess rcc;
    rcc.setWorkingDirectory(QFileInfo(file).absolutePath());
    rcc.start(QStringLiteral(RCC_EXE), {QStringLiteral("--binary"), QStringLiteral("-o"),
                                        folder.filePath(QStringLiteral("Help.chm")), file});
    return rcc.waitForFinished(60000) && rcc.exitCode() == 0;
}

// The staged program folder, as the build leaves it, lacks nothing in any language.
TEST(LangCoverage, StagedProgramFolderHasNoGaps)
{
    const ToolRun run = runCoverage({ProgramFolder::stageDir()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.lines.isEmpty()) << run.lines.join(u'\n').toStdString();
    // Every language of the build was looked at.
    for (const char* code : {"EN", "FR", "DE", "ES"})
        EXPECT_TRUE(run.err.contains(
            QRegularExpression(QStringLiteral("languages:.*\\b%1\\b").arg(QLatin1String(code)))))
            << code << ": " << run.err.toStdString();
}

// A library missing two ids and a game without a German name: exactly those three lines, and
// a failing exit status unless only a report is asked for.
TEST(LangCoverage, NamesMissingIdsAndAMissingGameName)
{
    ProgramFolder folder;
    folder.copyFromStage(QStringLiteral("EN.dll"));
    folder.copyFromStage(QStringLiteral("DE.dll"));
    ASSERT_TRUE(makeLibrary(folder, QStringLiteral("FR"), englishTable({304, 4010})));
    folder.write(QStringLiteral("sample/GameSettings.ini"),
                 "[config]\ncomponent=Sample.swf\n[EN]\nName=Sample\n[FR]\nName=Exemple\n");

    const QStringList expected = {QStringLiteral("FR.dll: lacks id 304"),
                                  QStringLiteral("FR.dll: lacks id 4010"),
                                  QStringLiteral("sample/GameSettings.ini: [DE] has no Name")};
    ToolRun run = runCoverage({folder.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.lines, expected) << run.lines.join(u'\n').toStdString();

    run = runCoverage({QStringLiteral("--report-only"), folder.path()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, expected);
}

// The other gaps: a placeholder dropped from a translation, a category without a name in a
// language, a plugin game's text missing from a language section, movie tables without a
// language or without one of English's texts.
TEST(LangCoverage, NamesDroppedPlaceholdersAndMissingGameAndMovieTexts)
{
    ProgramFolder folder;
    folder.copyFromStage(QStringLiteral("EN.dll"));
    ASSERT_TRUE(makeLibrary(folder, QStringLiteral("FR"),
                            englishTable({}, {{QStringLiteral("[G]"), QStringLiteral("the game")},
                                              {QStringLiteral("<name>"), QStringLiteral("it")}})));
    folder.write(QStringLiteral("Categories/Core.ini"), "[EN]\nName=Daily\n[FR]\nName=Jour\n");
    folder.write(QStringLiteral("Categories/Fun.ini"), "[EN]\nName=Fun\n");
    folder.write(QStringLiteral("plug/GameSettings.ini"),
                 "[EN]\nName=Plug\nStart=Start\nPaused=Paused\n[FR]\nName=Prise\nStart=Go\n");
    folder.write(QStringLiteral("plug/Plug.qml"),
                 "import QtQuick\nItem {\n    readonly property var texts: ({\n"
                 "        \"EN\": { \"title\": \"Plug\", // the title\n"
                 "                \"body\": \"Press (1) \" +\n \"and go\" },\n"
                 "        \"FR\": { \"title\": \"Prise\" }\n    })\n}\n");
    folder.write(QStringLiteral("Instructions/Plug.qml"),
                 "import QtQuick\nItem {\n    readonly property var texts: ({ \"EN\": { \"a\": "
                 "\"}\" } })\n}\n");
    folder.write(QStringLiteral("Instructions/Plain.qml"), "import QtQuick\nItem {}\n");
    folder.write(QStringLiteral("Instructions/Broken.qml"),
                 "Item {\n    property var texts: ({ \"EN\": { \"a\": nothing } })\n}\n");

    const ToolRun run = runCoverage({folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 8) << run.lines.join(u'\n').toStdString();
    EXPECT_EQ(run.lines[0], QStringLiteral("FR.dll: id 302 lacks <name>"));
    EXPECT_EQ(run.lines[1], QStringLiteral("FR.dll: id 403 lacks [G]"));
    EXPECT_EQ(run.lines[2], QStringLiteral("FR.dll: id 505 lacks <name>"));
    EXPECT_EQ(run.lines[3], QStringLiteral("Categories/Fun.ini: [FR] has no Name"));
    EXPECT_TRUE(run.lines[4].startsWith(QStringLiteral("Instructions/Broken.qml: the text table "
                                                       "cannot be read")))
        << run.lines[4].toStdString();
    EXPECT_EQ(run.lines[5], QStringLiteral("Instructions/Plug.qml: text table lacks FR"));
    EXPECT_EQ(run.lines[6], QStringLiteral("plug/GameSettings.ini: [FR] lacks Paused"));
    EXPECT_EQ(run.lines[7], QStringLiteral("plug/Plug.qml: FR texts lack \"body\""));
}

// Help pages a language's folder of Help.chm lacks (its folder named in any letter case), and
// skin captions naming a string id that a library lacks, English included; a repeated key
// counts once, as the program reads it.
TEST(LangCoverage, NamesHelpPagesAndSkinCaptionsALanguageLacks)
{
    ProgramFolder folder;
    folder.copyFromStage(QStringLiteral("EN.dll"));
    folder.copyFromStage(QStringLiteral("DE.dll"));
    ASSERT_TRUE(makeLibrary(folder, QStringLiteral("FR"), englishTable({4001})));
    ASSERT_TRUE(makeHelp(folder, {"index.htm", "Scoring.htm", "fr/index.htm", "DE/index.htm",
                                  "DE/scoring.htm", "DE/Extra.htm"}));
    folder.write(QStringLiteral("skins/S/Skin.ini"),
                 "[MainMenu]\nButton1=Daily,1,2,3,4,#4001\nButton2=Practice,1,2,3,4, #9999\n"
                 "button2=Later,1,2,3,4,#8888\nButton3=Help,1,2,3,4,Help\n"
                 "[CommonOptions]\nButton1=back,1,2,3,4,#4023\n");

    const ToolRun run = runCoverage({folder.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines,
              (QStringList{"FR.dll: lacks id 4001", "Help.chm: FR lacks Scoring.htm",
                           "skins/S/Skin.ini: [MainMenu] Button1 names #4001, which FR.dll lacks",
                           "skins/S/Skin.ini: [MainMenu] Button2 names #9999, which DE.dll lacks",
                           "skins/S/Skin.ini: [MainMenu] Button2 names #9999, which EN.dll lacks",
                           "skins/S/Skin.ini: [MainMenu] Button2 names #9999, which FR.dll lacks"}))
        << run.lines.join(u'\n').toStdString();
}

TEST(LangCoverage, WrongArgumentsAreRefused)
{
    ProgramFolder folder;
    for (const QStringList& arguments : {QStringList{}, QStringList{folder.path(), folder.path()},
                                         QStringList{folder.filePath(QStringLiteral("missing"))}}) {
        const ToolRun run = runCoverage(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.lines.isEmpty());
    }
}

} // namespace
