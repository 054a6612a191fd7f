// Start-up of an installed program folder: the user's data folder is made from the installed
// defaults, the program then reads and writes only the user's copies, and the installed folder
// stays exactly as it was.
#include "app/ini.h"
#include "main_window_fixture.h"
#include "mainwindow/program_state.h"
#include "platform/program_folders.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace {

// Every file below a folder with the digest of its bytes.
QMap<QString, QByteArray> digests(const QString& folder)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        result.insert(path.mid(folder.size()), hash.result());
    }
    return result;
}

class InstalledStartupTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.write(QString::fromLatin1(kInstalledMarker), "installed\n");
        userDataRoot = dataRoot.path();
    }
    QString data(const QString& relative) const
    {
        return dataRoot.path() + QStringLiteral("Trellis/") + relative;
    }

    ProgramFolder dataRoot;
};

TEST_F(InstalledStartupTest, RunsOnTheUsersCopiesAndLeavesTheInstalledFolderAsItWas)
{
    const auto installed = digests(folder.path());
    ASSERT_TRUE(start());
    EXPECT_TRUE(presenter.shown().isEmpty()) << presenter.messages().join('\n').toStdString();
    EXPECT_TRUE(state().folders.installed);
    EXPECT_EQ(state().settings.Path, data(QStringLiteral("Settings.ini")));
    EXPECT_EQ(state().Games->Count(), 5);

    // A new player is stored in the user's database, a game's own setting in the user's copy
    // of its settings, the program's settings in the user's Settings.ini.
    choosePlayer(QStringLiteral("Ann"));
    colGame::Ptr game = state().Games->GameByID(QStringLiteral("Sums"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->IniFile, data(QStringLiteral("sums/GameSettings.ini")));
    game->SaveSetting(QStringLiteral("scores"), QStringLiteral("best"), QStringLiteral("12"));
    SaveSettings(state().settings, false, QStringLiteral("Meadow"));
    startup.reset();

    EXPECT_EQ(ReadIni(QStringLiteral("scores"), QStringLiteral("best"), QString(),
                      data(QStringLiteral("sums/GameSettings.ini"))),
              QStringLiteral("12"));
    EXPECT_EQ(ReadIni(QStringLiteral("Settings"), QStringLiteral("Skin"), QString(),
                      data(QStringLiteral("Settings.ini"))),
              QStringLiteral("Meadow"));
    EXPECT_EQ(digests(folder.path()), installed) << "the installed folder is left as it was";

    // The next start finds the user's player and settings.
    ASSERT_TRUE(start());
    ASSERT_EQ(state().Players->Count(), 1);
    EXPECT_FALSE(state().settings.SoundOn);
    EXPECT_EQ(state()
                  .Games->GameByID(QStringLiteral("Sums"))
                  ->GetSetting(QStringLiteral("scores"), QStringLiteral("best"), QString()),
              QStringLiteral("12"));
    startup.reset();
    EXPECT_EQ(digests(folder.path()), installed);
}

TEST_F(InstalledStartupTest, ADataFolderThatCannotBeMadeStopsTheProgramAfterSayingWhy)
{
    dataRoot.write(QStringLiteral("Trellis"), "a file where the folder must go");
    EXPECT_FALSE(start());
    EXPECT_EQ(startup->exitCode(), 1);
    ASSERT_EQ(presenter.shown().size(), 1);
    const QString message = presenter.shown().first().message;
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Could not prepare your data folder, program exiting.\r\n")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(dataRoot.path() + QStringLiteral("Trellis")))
        << message.toStdString();
    EXPECT_EQ(recorder, nullptr) << "nothing else started";
    EXPECT_EQ(window(), nullptr);
}

} // namespace
