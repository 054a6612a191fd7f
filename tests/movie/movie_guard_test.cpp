// What a hostile movie tries, played in a real engine: movies written into temporary folders, a
// local server that would see any connection, a file outside the movie's folder that would show
// if it were read.
#include "movie/movie_guard.h"
#include "movie/movie_player.h"
#include "support/program_folder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kDeadlineMs = 30000;

// Log lines of trellis.movie while it lives.
class MovieLog {
public:
    MovieLog() { s_lines.clear(), m_previous = qInstallMessageHandler(&MovieLog::handle); }
    ~MovieLog() { qInstallMessageHandler(m_previous); }
    static const QStringList& lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QLatin1String(context.category) == QLatin1String("trellis.movie"))
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Takes the URLs opened for a scheme, in place of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { opened.append(url); }

public:
    QList<QUrl> opened;
};

// A QML plugin library of Qt's: native code a game folder could carry.
QString QtPluginLibrary()
{
    return QLibraryInfo::path(QLibraryInfo::QmlImportsPath) +
           QStringLiteral("/QtQuick/Layouts/libqquicklayoutsplugin.so");
}

// The files mapped into this process.
QString LoadedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

class MovieGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->deleteLater();
            }
        });
        http = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
        folder.write("outside/Other.qml", "import QtQuick\nItem {}\n");
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(folder.filePath("outside/secret.png")));
        folder.write("outside/lib.js", "function answer() { return 42; }\n");
    }

    // Writes the movie's folder (its QML file Movie.qml with that body inside an Item whose
    // property outcome the body sets) and plays it; the outcome once set, or "not loaded".
    QString play(const QString& name, const QString& imports, const QString& body)
    {
        QString text = QStringLiteral("import QtQuick\n%1\nItem {\n    id: root\n"
                                      "    property string outcome: \"\"\n%2\n}\n")
                           .arg(imports, body);
        text.replace(QLatin1String("%HTTP%"), http);
        text.replace(QLatin1String("%OUTSIDE%"), folder.filePath("outside"));
        folder.write(name + QStringLiteral("/Movie.qml"), text.toUtf8());
        player.setMovie(folder.filePath(name + QStringLiteral("/Movie.swf")));
        if (!player.isLoaded()) {
            // Refused at once, with the reason: a load still waiting on anything would leave
            // the engine working on it while the next movie replaces this one.
            QString error;
            player.CallFunction(QStringLiteral("<invoke name=\"x\"><arguments/></invoke>"), &error);
            EXPECT_FALSE(error.endsWith(QLatin1String(": ")) || error.isEmpty())
                << error.toStdString();
            return QStringLiteral("not loaded");
        }
        QQuickItem* root = player.rootObject();
        if (!QTest::qWaitFor([root] { return !root->property("outcome").toString().isEmpty(); },
                             kDeadlineMs))
            return QStringLiteral("no outcome");
        return root->property("outcome").toString();
    }

    // Connections the server has seen, counted after one of the test's own has arrived: any
    // connection a movie made before then has arrived too.
    int connectionsBeforeOurs()
    {
        const int before = connections;
        QTcpSocket ours;
        ours.connectToHost(QHostAddress::LocalHost, server.serverPort());
        EXPECT_TRUE(QTest::qWaitFor([&] { return connections > before; }, kDeadlineMs));
        return connections - 1;
    }

    ProgramFolder folder;
    QTcpServer server;
    QString http;
    int connections = 0;
    MoviePlayer player;
};

// "read" when the attempt got what it asked for, "refused" when it failed.
const QString kXhr = QStringLiteral(
    "    Component.onCompleted: {\n"
    "        var request = new XMLHttpRequest();\n"
    "        request.onreadystatechange = function() {\n"
    "            if (request.readyState === XMLHttpRequest.DONE)\n"
    "                root.outcome = request.responseText.length > 0 ? \"read\" : \"refused\";\n"
    "        };\n"
    "        request.open(\"GET\", \"%1\");\n"
    "        request.send();\n"
    "    }\n");
const QString kImage = QStringLiteral(
    "    Image {\n"
    "        id: picture\n"
    "        source: \"%1\"\n"
    "        onStatusChanged: root.outcome = status === Image.Ready ? \"read\"\n"
    "                                      : status === Image.Error ? \"refused\" : \"\"\n"
    "        Component.onCompleted: if (status === Image.Error) root.outcome = \"refused\"\n"
    "    }\n");
const QString kLoader = QStringLiteral(
    "    Loader {\n"
    "        source: \"%1\"\n"
    "        onStatusChanged: root.outcome = status === Loader.Ready ? \"read\"\n"
    "                                      : status === Loader.Error ? \"refused\" : \"\"\n"
    "        Component.onCompleted: if (status === Loader.Error) root.outcome = \"refused\"\n"
    "    }\n");

TEST_F(MovieGuardTest, HostileMoviesReachNothingOutsideTheirFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder.filePath("symlink")));
    ASSERT_TRUE(
        QFile::link(folder.filePath("outside/secret.png"), folder.filePath("symlink/link.png")));
    // A module of the movie's own that brings native code (a real plugin library), and the
    // same in a folder next to the movie's.
    for (const char* module : {"plugin/mod/", "outside/mod/"}) {
        folder.write(module + QStringLiteral("qmldir"),
                     "module mod\nplugin evil\nThing 1.0 Thing.qml\n");
        folder.write(module + QStringLiteral("Thing.qml"), "import QtQuick\nItem {}\n");
        ASSERT_TRUE(
            QFile::copy(QtPluginLibrary(), folder.filePath(module + QStringLiteral("libevil.so"))));
    }
    // The same, in a folder next to the movie's.
    folder.write("outside/mod/qmldir", "module mod\noptional plugin evil\nThing 1.0 Thing.qml\n");
    folder.write("outside/mod/Thing.qml", "import QtQuick\nItem {}\n");

    const struct {
        const char* name;
        QString imports;
        QString body;
        const char* outcome;
    } cases[] = {
        {"xhrhttp", {}, kXhr.arg("%HTTP%/data"), "refused"},
        {"imagehttp", {}, kImage.arg("%HTTP%/picture.png"), "refused"},
        {"imageoutside", {}, kImage.arg("file://%OUTSIDE%/secret.png"), "refused"},
        {"imageclimbing", {}, kImage.arg("../outside/secret.png"), "refused"},
        {"symlink", {}, kImage.arg("link.png"), "refused"},
        {"remoteqml", {}, kLoader.arg("%HTTP%/Remote.qml"), "refused"},
        {"qmloutside", {}, kLoader.arg("file://%OUTSIDE%/Other.qml"), "refused"},
        {"scriptoutside", "import \"../outside/lib.js\" as Lib",
         "    Component.onCompleted: root.outcome = \"read \" + Lib.answer()\n", "not loaded"},
        {"remoteimport", "import \"%HTTP%/remote\" as Remote",
         "    Component.onCompleted: root.outcome = \"read\"\n", "not loaded"},
        {"plugin", "import \"mod\"",
         "    Thing {}\n    Component.onCompleted: root.outcome = \"read\"\n", "not loaded"},
        {"pluginnextdoor", "import \"../outside/mod\"",
         "    Thing {}\n    Component.onCompleted: root.outcome = \"read\"\n", "not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(QLatin1String(c.name), c.imports, c.body), QLatin1String(c.outcome));
    }
    EXPECT_EQ(connectionsBeforeOurs(), 0);
    EXPECT_FALSE(LoadedLibraries().contains(QStringLiteral("libevil.so")));
}

TEST_F(MovieGuardTest, OpeningUrlsOutsideTheProgramOpensNothing)
{
    MovieLog log;
    UrlCatcher catcher;
    // Taken after the player's guard has taken its schemes: a URL that reached the opener as
    // given would arrive here.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("trellistest"), &catcher, "open");
    folder.write("open/Own.txt", "the movie's own");
    EXPECT_EQ(play("open", {},
                   "    Component.onCompleted: {\n"
                   "        Qt.openUrlExternally(\"%HTTP%/page\");\n"
                   "        Qt.openUrlExternally(\"trellistest:run\");\n"
                   "        Qt.openUrlExternally(\"Own.txt\");\n"
                   "        root.outcome = \"asked\";\n"
                   "    }\n"),
              QStringLiteral("asked"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("trellistest"));
    EXPECT_TRUE(catcher.opened.isEmpty()) << catcher.opened.value(0).toString().toStdString();
    // The movie's own file is not opened either: the guard took it.
    EXPECT_EQ(log.lines().filter(QStringLiteral("refused opening")).size(), 3)
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(connectionsBeforeOurs(), 0);
}

TEST_F(MovieGuardTest, AMoviesOwnFilesAndQtModulesStillLoad)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    folder.write("own/lib.js", "function answer() { return 42; }\n");
    folder.write("own/parts/Part.qml", "import QtQuick\nItem { property int size: 7 }\n");
    folder.write("own/mod/qmldir", "module mod\nThing 1.0 Thing.qml\n");
    folder.write("own/mod/Thing.qml", "import QtQuick\nItem { property int size: 3 }\n");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("own/pictures")));
    ASSERT_TRUE(picture.save(folder.filePath("own/pictures/own.png")));
    MovieLog log;
    EXPECT_EQ(play("own", "import QtQuick.Window\nimport \"lib.js\" as Lib\nimport \"mod\"",
                   "    Thing { id: thing }\n"
                   "    Image { id: picture; source: \"pictures/own.png\" }\n"
                   "    Loader { id: part; source: \"parts/Part.qml\" }\n"
                   "    Timer {\n"
                   "        interval: 1; repeat: true; running: true\n"
                   "        onTriggered: if (picture.status === Image.Ready && part.item)\n"
                   "            root.outcome = Lib.answer() + \" \" + thing.size + \" \" +\n"
                   "                           part.item.size + \" \" + picture.implicitWidth\n"
                   "    }\n"),
              QStringLiteral("42 3 7 4"));
    EXPECT_EQ(player.guard().refusals(), 0) << log.lines().join('\n').toStdString();
}

} // namespace

#include "movie_guard_test.moc"
