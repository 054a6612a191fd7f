#include "app/resources.h"
#include "platform/help_viewer.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QResource>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString stagedContainer()
{
    return ProgramFolder::stageDir() + QStringLiteral("/Help.chm");
}

// The main window stand-in that owns the help window.
class HelpViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(stagedContainer())) << "build the help_container target";
        owner.setWindowTitle("Trellis");
    }

    QWidget owner;
};

TEST_F(HelpViewerTest, ShowsAPageNamedByTheTopicWithoutRegardToCase)
{
    HelpViewer viewer(stagedContainer(), &owner);
    const struct {
        const char* topic;
        const char* page;
    } cases[] = {
        {"", "index.htm"},
        {"Getting Started.htm", "Getting Started.htm"},
        {"getting started.HTM", "Getting Started.htm"},
        {"Getting Started.htm#buttons", "Getting Started.htm"},
        {"Help.chm::/players.htm", "Players.htm"},
        {"  Ready To Play.htm ", "Ready To Play.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.topic);
        viewer.ShowTopic(c.topic);
        EXPECT_EQ(viewer.currentPage(), c.page);
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_FALSE(viewer.shownText().contains("could not be found"));
    }
    viewer.ShowTopic("Getting Started.htm");
    EXPECT_TRUE(viewer.shownText().contains("Add your name"));
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("Help \u2013 Trellis"));
}

TEST_F(HelpViewerTest, AMissingPageShowsAMessageAndTheNextPageShowsAgain)
{
    HelpViewer viewer(stagedContainer(), &owner);
    viewer.ShowTopic("index.htm");
    viewer.ShowTopic("No Such Page.htm");
    EXPECT_EQ(viewer.currentPage(), QString());
    EXPECT_TRUE(viewer.shownText().contains("This help page could not be found: No Such Page.htm"))
        << viewer.shownText().toStdString();

    viewer.ShowTopic("index.htm");
    EXPECT_EQ(viewer.currentPage(), "index.htm");
    viewer.ShowTopic("No Such Page.htm"); // the same missing page twice in a row
    EXPECT_TRUE(viewer.shownText().contains("could not be found"));
}

TEST_F(HelpViewerTest, AMissingOrDamagedContainerShowsAMessage)
{
    QFile real(stagedContainer());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    ProgramFolder folder;
    const struct {
        const char* name;
        QByteArray contents;
        bool write;
    } cases[] = {
        {"missing.chm", {}, false},
        {"empty.chm", {}, true},
        {"garbage.chm", QByteArray(5000, '\x7f'), true},
        {"cut.chm", bytes.left(bytes.size() / 2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(c.name);
        if (c.write)
            folder.write(c.name, c.contents);
        HelpViewer viewer(file, &owner);
        viewer.ShowTopic("Getting Started.htm");
        EXPECT_TRUE(viewer.isVisible());
        EXPECT_EQ(viewer.currentPage(), QString());
        EXPECT_TRUE(
            viewer.shownText().contains("This help page could not be found: Getting Started.htm"));
        EXPECT_TRUE(viewer.shownText().contains(c.name)) << "names the help file";
    }
}

TEST_F(HelpViewerTest, LinksLeadToOtherPagesAndBackReturns)
{
    owner.show();
    HelpViewer viewer(stagedContainer(), &owner);
    viewer.ShowTopic(QString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    auto* browser = viewer.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    browser->setFocus();

    // The keyboard way of following the first link of the contents.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    EXPECT_EQ(viewer.currentPage(), "Getting Started.htm");

    QToolButton* back = nullptr;
    for (auto* button : viewer.findChildren<QToolButton*>())
        if (button->toolTip() == "Back")
            back = button;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(viewer.currentPage(), "index.htm");
}

TEST_F(HelpViewerTest, ClosesWithItsOwner)
{
    auto* mainWindow = new QWidget;
    mainWindow->setWindowTitle("Trellis");
    mainWindow->show();
    QPointer<HelpViewer> viewer = new HelpViewer(stagedContainer(), mainWindow);
    viewer->ShowTopic("index.htm");
    EXPECT_TRUE(viewer->isWindow());
    EXPECT_TRUE(viewer->isVisible());
    viewer->CloseAll();
    EXPECT_FALSE(viewer->isVisible());
    viewer->ShowTopic("index.htm");
    EXPECT_TRUE(viewer->isVisible()) << "opens again after CloseAll";
    delete mainWindow;
    EXPECT_TRUE(viewer.isNull());
}

// Follows the first link of the page shown, the keyboard way.
void followFirstLink(HelpViewer& viewer)
{
    auto* browser = viewer.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
}

// The pages of the program's language, found by its code in any letter case; English for a
// language without pages; the window's own texts from the string library.
TEST_F(HelpViewerTest, ShowsThePagesAndTheTextsOfItsLanguage)
{
    const struct {
        const char* language;
        const char* folder;
        const char* heading;
    } cases[] = {
        {"FR", "FR", "La liste des joueurs"},  {"de", "DE", "Die Spielerliste"},
        {"ES", "ES", "La lista de jugadores"}, {"EN", "", "The Player List"},
        {"IT", "", "The Player List"},         {"", "", "The Player List"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        HelpViewer viewer(stagedContainer(), &owner, nullptr, c.language);
        viewer.ShowTopic("players.htm");
        EXPECT_EQ(viewer.currentPage(), "Players.htm");
        EXPECT_EQ(viewer.pageLanguage(), c.folder);
        EXPECT_TRUE(viewer.shownText().contains(QString::fromUtf8(c.heading)))
            << viewer.shownText().toStdString();
    }

    ProgramFolder folder;
    CResource french;
    french.SetLibraryFilePath(folder.copyFromStage(QStringLiteral("FR.dll")));
    ASSERT_TRUE(french.IsOpen());
    HelpViewer viewer(stagedContainer(), &owner, &french, "FR");
    viewer.ShowTopic("No Such Page.htm");
    EXPECT_TRUE(viewer.shownText().contains(QString::fromUtf8("Cette page d’aide est introuvable")))
        << viewer.shownText().toStdString();
    EXPECT_TRUE(viewer.shownText().contains("No Such Page.htm"));
    EXPECT_EQ(viewer.windowTitle(), QString::fromUtf8("Aide \u2013 Trellis"));
    QStringList tips;
    for (auto* button : viewer.findChildren<QToolButton*>())
        tips << button->toolTip();
    EXPECT_EQ(tips, (QStringList{QString::fromUtf8("Précédent"), "Suivant", "Sommaire"}));
}

// A page the language lacks shows in English, and its links lead back to the language's pages.
TEST_F(HelpViewerTest, APageTheLanguageLacksShowsInEnglishAndItsLinksLeadBack)
{
    owner.show();
    HelpViewer viewer(QStringLiteral(HELP_FIXTURE), &owner, nullptr, "FR");
    viewer.ShowTopic(QString());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_EQ(viewer.pageLanguage(), "FR");
    EXPECT_TRUE(viewer.shownText().contains(QString::fromUtf8("Le sommaire en français")));

    followFirstLink(viewer);
    EXPECT_EQ(viewer.currentPage(), "Other.htm");
    EXPECT_EQ(viewer.pageLanguage(), QString());
    EXPECT_TRUE(viewer.shownText().contains("Only in English"));

    followFirstLink(viewer);
    EXPECT_EQ(viewer.currentPage(), "index.htm");
    EXPECT_EQ(viewer.pageLanguage(), "FR");

    viewer.ShowTopic("other.htm");
    EXPECT_EQ(viewer.currentPage(), "Other.htm");
    EXPECT_EQ(viewer.pageLanguage(), QString());
}

// The pages as written, in English at the top level and in each language's folder: each one
// reachable from its contents, and every link and picture in them found in the container as
// the viewer finds it (names compared without regard to case, a name the language's folder
// lacks taken from the top level).
TEST(HelpPages, EveryPageIsReachableAndEveryLinkAndPictureResolves)
{
    const QString root = QStringLiteral("/help-pages-test");
    ASSERT_TRUE(QResource::registerResource(stagedContainer(), root));
    const QDir top(QLatin1Char(':') + root);
    // Folded name -> path inside the container, of a folder's files.
    const auto filesOf = [](const QDir& dir) {
        QHash<QString, QString> byFoldedName;
        for (const QString& entry : dir.entryList(QDir::Files))
            byFoldedName.insert(entry.toCaseFolded(), dir.filePath(entry));
        return byFoldedName;
    };
    const QHash<QString, QString> english = filesOf(top);
    for (const char* required :
         {"index.htm", "Getting Started.htm", "Players.htm", "Main Menu.htm", "Daily Test.htm",
          "Practice.htm", "Reward Games.htm", "Ready To Play.htm", "Playing a Game.htm",
          "Your Progress.htm", "Scoring.htm", "Games.htm"})
        EXPECT_TRUE(english.contains(QString(required).toCaseFolded())) << required;
    QStringList languages = top.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char* code : {"FR", "DE", "ES"})
        EXPECT_TRUE(languages.contains(code)) << code;
    languages.prepend(QString()); // the top level

    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]*)\""));
    for (const QString& language : languages) {
        SCOPED_TRACE(language.isEmpty() ? std::string("EN") : language.toStdString());
        const QHash<QString, QString> own =
            language.isEmpty() ? english : filesOf(QDir(top.filePath(language)));
        const auto find = [&](const QString& name) {
            const QString folded = name.toCaseFolded();
            return own.value(folded, english.value(folded));
        };
        QSet<QString> reached{find("index.htm")};
        QStringList toVisit{find("index.htm")};
        while (!toVisit.isEmpty()) {
            const QString page = toVisit.takeFirst();
            QFile file(page);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
            const QString html = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
            for (const auto& m : link.globalMatch(html)) {
                const QString target = m.captured(1).section('#', 0, 0);
                if (target.isEmpty())
                    continue;
                const QString found = find(target);
                EXPECT_FALSE(found.isEmpty())
                    << page.toStdString() << " links to a missing " << target.toStdString();
                if (!found.isEmpty() && !reached.contains(found)) {
                    reached.insert(found);
                    toVisit << found;
                }
            }
            for (const auto& m : picture.globalMatch(html)) {
                const QString found = find(m.captured(1));
                EXPECT_FALSE(found.isEmpty()) << page.toStdString() << " shows a missing picture "
                                              << m.captured(1).toStdString();
                EXPECT_FALSE(QImage(found).isNull()) << found.toStdString();
            }
        }
        for (const QString& entry : own) {
            if (entry.endsWith(".htm")) {
                EXPECT_TRUE(reached.contains(entry)) << entry.toStdString() << " has no link to it";
            }
        }
    }
    QResource::unregisterResource(stagedContainer(), root);
}

} // namespace
