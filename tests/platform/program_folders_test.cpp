// Where the files the program writes live, and the user's data folder made from an installed
// program folder's defaults, on real files in temporary folders.
#include "app/app_error.h"
#include "platform/program_folders.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// An installed-looking program folder (marker optional) and an empty data root beside it.
class ProgramFoldersTest : public testing::Test {
protected:
    void SetUp() override
    {
        program.write(QStringLiteral("Settings.ini"), "[Settings]\r\nLanguage=EN\r\n");
        program.write(QStringLiteral("Trellis.db"), QByteArray("SQLite format 3\0 installed", 26));
        program.write(QStringLiteral("sums/GameSettings.ini"), "[config]\r\ncomponent=Sums\r\n");
        // A game folder spelt in another letter case still counts as one.
        program.write(QStringLiteral("words/gamesettings.INI"), "[config]\r\ncomponent=Words\r\n");
        program.write(QStringLiteral("skins/Meadow/Skin.ini"), "[Position]\r\n");
        program.write(QStringLiteral("EN.dll"), "library");
    }

    void install() { program.write(QString::fromLatin1(kInstalledMarker), "installed\n"); }
    ProgramFolders decide() const { return DecideProgramFolders(program.path(), root.path()); }
    QString data(const QString& relative) const
    {
        return root.path() + QStringLiteral("Trellis/") + relative;
    }

    ProgramFolder program;
    ProgramFolder root;
};

TEST_F(ProgramFoldersTest, OnlyAnInstalledFolderKeepsItsWritableFilesInTheDataFolder)
{
    struct Case {
        bool marker;
        bool installed;
        QString data;
    };
    const QList<Case> cases = {
        {false, false, program.path()},
        {true, true, root.path() + QStringLiteral("Trellis/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker ? "installed" : "staged");
        if (c.marker)
            install();
        const ProgramFolders folders = decide();
        EXPECT_EQ(folders.program, program.path());
        EXPECT_EQ(folders.installed, c.installed);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.settingsFile(), c.data + QStringLiteral("Settings.ini"));
        EXPECT_EQ(folders.gameSettingsFile(QStringLiteral("sums")),
                  c.data + QStringLiteral("sums/GameSettings.ini"));
    }
}

TEST_F(ProgramFoldersTest, AFolderThatKeepsItsOwnFilesMakesNothingElsewhere)
{
    PrepareDataFolder(decide());
    EXPECT_FALSE(QFileInfo::exists(data(QString())));
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(ProgramFoldersTest, FirstStartCopiesTheWritableDefaultsAndNothingElse)
{
    install();
    // Installed files are often read-only; the user's copies must not be.
    QFile::setPermissions(program.filePath(QStringLiteral("Settings.ini")),
                          QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    PrepareDataFolder(decide());

    const QStringList copied = {QStringLiteral("Settings.ini"), QStringLiteral("Trellis.db"),
                                QStringLiteral("sums/GameSettings.ini")};
    for (const QString& file : copied) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(contents(data(file)), contents(program.filePath(file)));
        EXPECT_TRUE(QFileInfo(data(file)).permissions() & QFileDevice::WriteOwner);
    }
    EXPECT_EQ(contents(data(QStringLiteral("words/GameSettings.ini"))),
              contents(program.filePath(QStringLiteral("words/gamesettings.INI"))));
    QStringList made;
    for (const QString& entry :
         QDir(data(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
        made.append(entry);
    EXPECT_EQ(made, (QStringList{QStringLiteral("Settings.ini"), QStringLiteral("Trellis.db"),
                                 QStringLiteral("sums"), QStringLiteral("words")}));
}

TEST_F(ProgramFoldersTest, LaterStartsKeepTheUsersFilesAndAddOnlyWhatIsMissing)
{
    install();
    PrepareDataFolder(decide());
    // The user's own changes, and a copy lost since.
    const QByteArray settings = "[Settings]\r\nLanguage=EN\r\nSoundOn=0\r\nSkin=Meadow\r\n";
    const QByteArray database("SQLite format 3\0 with the user's players", 40);
    QFile::remove(data(QStringLiteral("Settings.ini")));
    QFile::remove(data(QStringLiteral("Trellis.db")));
    root.write(QStringLiteral("Trellis/Settings.ini"), settings);
    root.write(QStringLiteral("Trellis/Trellis.db"), database);
    const QByteArray gameSettings = "[config]\r\ncomponent=Sums\r\n[scores]\r\nbest=12\r\n";
    root.write(QStringLiteral("Trellis/sums/GameSettings.ini"), gameSettings);
    QFile::remove(data(QStringLiteral("words/GameSettings.ini")));
    // A game installed after the first start.
    program.write(QStringLiteral("dots/GameSettings.ini"), "[config]\r\ncomponent=Dots\r\n");

    PrepareDataFolder(decide());

    EXPECT_EQ(contents(data(QStringLiteral("Settings.ini"))), settings);
    EXPECT_EQ(contents(data(QStringLiteral("Trellis.db"))), database);
    EXPECT_EQ(contents(data(QStringLiteral("sums/GameSettings.ini"))), gameSettings);
    EXPECT_EQ(contents(data(QStringLiteral("words/GameSettings.ini"))),
              contents(program.filePath(QStringLiteral("words/gamesettings.INI"))));
    EXPECT_EQ(contents(data(QStringLiteral("dots/GameSettings.ini"))),
              contents(program.filePath(QStringLiteral("dots/GameSettings.ini"))));
}

TEST_F(ProgramFoldersTest, AFolderThatCannotBeMadeIsReportedByName)
{
    install();
    struct Case {
        const char* blocked; // a file where the data root's folder must go
        QString named;
    };
    const QList<Case> cases = {
        {"Trellis", data(QString())},
        {"Trellis/sums", data(QStringLiteral("sums"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        QDir(data(QString())).removeRecursively();
        QFile::remove(root.filePath(QStringLiteral("Trellis")));
        root.write(QString::fromLatin1(c.blocked), "in the way");
        try {
            PrepareDataFolder(decide());
            ADD_FAILURE() << "no error raised";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.description().contains(QDir::cleanPath(c.named)))
                << error.description().toStdString();
        }
    }
}

} // namespace
