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

// The pages as written: each one reachable from the contents, and every link and picture in
// them found in the container (names compared as the viewer does, without regard to case).
TEST(HelpPages, EveryPageIsReachableAndEveryLinkAndPictureResolves)
{
    const QString root = QStringLiteral("/help-pages-test");
    ASSERT_TRUE(QResource::registerResource(stagedContainer(), root));
    const QDir dir(QLatin1Char(':') + root);
    QHash<QString, QString> byFoldedName;
    for (const QString& entry : dir.entryList(QDir::Files))
        byFoldedName.insert(entry.toCaseFolded(), entry);
    for (const char* required :
         {"index.htm", "Getting Started.htm", "Players.htm", "Main Menu.htm", "Daily Test.htm",
          "Practice.htm", "Reward Games.htm", "Ready To Play.htm", "Playing a Game.htm",
          "Your Progress.htm", "Scoring.htm", "Games.htm"})
        EXPECT_TRUE(byFoldedName.contains(QString(required).toCaseFolded())) << required;

    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]*)\""));
    QSet<QString> reached{"index.htm"};
    QStringList toVisit{"index.htm"};
    while (!toVisit.isEmpty()) {
        const QString page = toVisit.takeFirst();
        QFile file(dir.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains("<title>")) << page.toStdString();
        for (const auto& m : link.globalMatch(html)) {
            const QString target = m.captured(1).section('#', 0, 0);
            if (target.isEmpty())
                continue;
            const QString found = byFoldedName.value(target.toCaseFolded());
            EXPECT_FALSE(found.isEmpty())
                << page.toStdString() << " links to a missing " << target.toStdString();
            if (!found.isEmpty() && !reached.contains(found)) {
                reached.insert(found);
                toVisit << found;
            }
        }
        for (const auto& m : picture.globalMatch(html)) {
            const QString found = byFoldedName.value(m.captured(1).toCaseFolded());
            EXPECT_FALSE(found.isEmpty())
                << page.toStdString() << " shows a missing picture " << m.captured(1).toStdString();
            EXPECT_FALSE(QImage(dir.filePath(found)).isNull()) << found.toStdString();
        }
    }
    for (const QString& entry : byFoldedName) {
        if (entry.endsWith(".htm")) {
            EXPECT_TRUE(reached.contains(entry)) << entry.toStdString() << " has no link to it";
        }
    }
    QResource::unregisterResource(stagedContainer(), root);
}

} // namespace
