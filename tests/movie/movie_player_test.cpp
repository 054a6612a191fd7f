/*
 * Tests MoviePlayer, which plays the QML file named by a .swf path and passes invoke XML both
 * ways. CallFunction sends the host's request into the movie and gives its answer as XML, or empty
 * text plus an error message. A movie's own calls raise the FlashCall signal, and a value the
 * handler sets with SetReturnValue during that signal becomes the movie's result. The fixture
 * records each FlashCall request and runs the answer function a test installs. The cases cover
 * value types, self-referencing values, nested calls, failures, reloading, unloading during a call
 * and Stop.
 */
#include "movie/flash_request.h"
#include "movie/movie_player.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Path of a named test movie under TRELLIS_TEST_MOVIES; nothing checks that it exists.
QString movie(const QString& name)
{
    return QStringLiteral(TRELLIS_TEST_MOVIES "/") + name;
}

class MoviePlayerTest : public testing::Test {
protected:
    MoviePlayerTest()
    {
        player.resize(200, 100);
        // The request is recorded before the answer runs, so it is kept even when the answer is
        // unset or throws.
        QObject::connect(&player, &MoviePlayer::FlashCall, [this](const QString& request) {
            requests.append(request);
            if (answer)
                answer(request);
        });
    }

    // The movie calls the host on its own, as a game does from a key press or a timer.
    QVariant callOut(const QVariant& name, const QVariant& first, const QVariant& second)
    {
        // Calls the root item's callOut function through the meta-object system. An invalid result
        // stands for undefined.
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(player.rootObject(), "callOut",
                                              Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, name),
                                              Q_ARG(QVariant, first), Q_ARG(QVariant, second)));
        return result;
    }

    MoviePlayer player;
    QStringList requests;
    // When empty, the host sets no return value for the movie's call.
    std::function<void(const QString&)> answer;
};

TEST_F(MoviePlayerTest, PlaysTheQmlFileOfASwfNameInAnyLetterCase)
{
    // MovieFile maps a .swf name in any letter case to probe.qml and keeps a .qml name. "." and
    // empty text give empty text.
    EXPECT_EQ(MoviePlayer::MovieFile(movie("PROBE.SWF")), movie("probe.qml"));
    EXPECT_EQ(MoviePlayer::MovieFile(movie("probe.qml")), movie("probe.qml"));
    EXPECT_EQ(MoviePlayer::MovieFile("."), "");
    EXPECT_EQ(MoviePlayer::MovieFile(""), "");

    // A game's folder ends with "/" and the component is appended after another "/".
    const QString path = movie("/Probe.swf");
    // Movie() gives back the path exactly as set, including the double slash and the original
    // letter case.
    player.setMovie(path);
    // The movie's start-up runs within setMovie, so its "loaded" call is already recorded when
    // setMovie returns.
    EXPECT_TRUE(player.isLoaded());
    EXPECT_EQ(player.Movie(), path);
    // The movie may call the host while it starts.
    EXPECT_EQ(requests, QStringList{"<invoke name=\"loaded\"><arguments><string>probe</string>"
                                    "</arguments></invoke>"});
}

TEST_F(MoviePlayerTest, HostCallsGetTheMovieValueInEveryType)
{
    player.setMovie(movie("probe.swf"));
    // Each host call must give the exact XML of the movie's value, with undefined, null, booleans,
    // nested arrays and objects each in their own element and string text escaped.
    const struct {
        const char* cmd;
        const char* reply;
    } cases[] = {
        {"score", "<number>150</number>"},
        {"half", "<number>12.5</number>"},
        {"nothing", "<undefined/>"},
        {"null", "<null/>"},
        {"yes", "<true/>"},
        {"list", "<array><property id=\"0\"><number>1</number></property><property id=\"1\">"
                 "<string>a</string></property><property id=\"2\"><array><property id=\"0\">"
                 "<false/></property></array></property></array>"},
        {"record", "<object><property id=\"level\"><number>2</number></property>"
                   "<property id=\"name\"><string>x&lt;y</string></property></object>"},
    };
    for (const auto& c : cases) {
        // The error starts non-empty to show that a successful call clears it.
        QString error = "not cleared";
        EXPECT_EQ(player.CallFunction(MessageRequest(c.cmd, "0", "0"), &error), c.reply) << c.cmd;
        EXPECT_EQ(error, "") << c.cmd;
    }

    // Arguments arrive as the text and types that were sent, escapes undone.
    EXPECT_EQ(player.CallFunction(MessageRequest("echo", "a<b&c>d \"q\"", "")),
              "<string>echo|a&lt;b&amp;c&gt;d \"q\"|</string>");
    // The "types" function answers with the typeof of each argument and their joined values. The
    // array arrives as an object, and null and undefined join as empty text.
    EXPECT_EQ(player.CallFunction(
                  "<invoke name=\"types\"><arguments><number>2</number><string>2</string><true/>"
                  "<null/><undefined/><array><property id=\"0\"><number>1</number></property>"
                  "</array></arguments></invoke>"),
              "<string>number,string,boolean,null,undefined,object|2,2,true,,,1</string>");
}

TEST_F(MoviePlayerTest, AValueThatHoldsItselfIsCutShort)
{
    player.setMovie(movie("probe.swf"));
    // A self-referencing object is written until it meets itself again, where undefined appears in
    // its place.
    const QString cycle = player.CallFunction(MessageRequest("cycle", "", ""));
    EXPECT_TRUE(cycle.startsWith("<object><property id=\"name\"><string>loop</string>"))
        << cycle.left(200).toStdString();
    EXPECT_TRUE(cycle.contains("<undefined/>"));
    // Shared branches 60 deep would be 2^60 values written out in full.
    const QString lattice = player.CallFunction(MessageRequest("lattice", "", ""));
    EXPECT_TRUE(lattice.startsWith("<object><property id=\"left\">"));
    // Staying under 20 million characters shows that shared branches are not written out once per
    // path.
    EXPECT_LT(lattice.size(), 20'000'000);
}

TEST_F(MoviePlayerTest, MovieCallsReachTheHostAndReadTheReplyExactly)
{
    player.setMovie(movie("probe.swf"));
    requests.clear();

    // The reply is set inside the FlashCall signal, and the movie receives it as plain text with
    // the escapes undone.
    answer = [this](const QString&) {
        player.SetReturnValue(EncodeFlashReply("1 < 2 & 3 > 0 \"q\""));
    };
    EXPECT_EQ(callOut("getstring", "x<y", "a&b"), QVariant("1 < 2 & 3 > 0 \"q\""));
    EXPECT_EQ(requests.last(), "<invoke name=\"getstring\"><arguments><string>x&lt;y</string>"
                               "<string>a&amp;b</string></arguments></invoke>");

    // The end of a game: the points come as text; a number element is not counted.
    int points = 0;
    answer = [&](const QString& xml) {
        const FlashRequest request = DecodeFlashRequest(xml);
        ASSERT_TRUE(request.isGameOver());
        // "13.5" rounds half to even, giving 14.
        points = GameOverPoints(request.info1);
        player.SetReturnValue(GameOverReply());
    };
    EXPECT_EQ(callOut("GameOver", "13.5", QVariant()), QVariant("0"));
    EXPECT_EQ(requests.last(), "<invoke name=\"GameOver\"><arguments><string>13.5</string>"
                               "<undefined/></arguments></invoke>");
    EXPECT_EQ(points, 14);
    // A number 12.5 is sent as a number element, which DecodeFlashRequest does not read, so info1
    // is empty and the points are -1.
    EXPECT_EQ(callOut("gameover", 12.5, QVariant()), QVariant("0"));
    EXPECT_EQ(points, -1);

    // No reply, a reply that does not read, or one left from an earlier call: undefined.
    answer = nullptr;
    // A value set before the call is not returned: with no handler, the result is undefined.
    player.SetReturnValue("<string>stale</string>");
    EXPECT_FALSE(callOut("pausetimer", "", "").isValid());
    // A reply that does not parse also gives undefined.
    answer = [this](const QString&) { player.SetReturnValue("<string>open"); };
    EXPECT_FALSE(callOut("resumetimer", "", "").isValid());
    // An exception in the handler gives undefined, and the test goes on after it.
    answer = [](const QString&) { throw std::runtime_error("host failure"); };
    EXPECT_FALSE(callOut("debug", "x", "").isValid());
}

TEST_F(MoviePlayerTest, CallsNestBothWays)
{
    player.setMovie(movie("probe.swf"));
    // While the movie waits on the host, the host calls back into the movie. The inner XML answer
    // is then sent as a string reply, so it arrives escaped inside the outer one.
    answer = [this](const QString& xml) {
        const FlashRequest request = DecodeFlashRequest(xml);
        player.SetReturnValue(
            EncodeFlashReply(player.CallFunction(MessageRequest("echo", request.info1, "deep"))));
    };
    EXPECT_EQ(player.CallFunction(MessageRequest("ask", "inner", "v")),
              "<string>asked:&lt;string&gt;echo|v|deep&lt;/string&gt;</string>");
}

TEST_F(MoviePlayerTest, FailedCallsGiveEmptyTextAndTheHostGoesOn)
{
    // A null movie means ".", which unloads. Each reason must appear within the error text. The
    // lower-case "message" finds no function, so function names match case exactly, and the
    // unclosed request does not read.
    const struct {
        const char* movie;
        QString request;
        const char* reason;
    } cases[] = {
        {nullptr, MessageRequest("score", "0", "0"), "No movie"},
        {"missing.swf", MessageRequest("score", "0", "0"), "missing"},
        {"broken.swf", MessageRequest("score", "0", "0"), "does not play"},
        {"throws.swf", MessageRequest("score", "0", "0"), "no move for score"},
        {"throws.swf", "<invoke name=\"plain\"><arguments></arguments></invoke>", "plain text"},
        {"throws.swf", "<invoke name=\"nonsense\"><arguments></arguments></invoke>", "failed"},
        {"probe.swf", "<invoke name=\"message\"><arguments></arguments></invoke>", "no function"},
        {"probe.swf", "<invoke name=\"Message\"><arguments>", "does not read"},
    };
    for (const auto& c : cases) {
        player.setMovie(c.movie ? movie(c.movie) : QString("."));
        QString error;
        EXPECT_EQ(player.CallFunction(c.request, &error), "") << c.request.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
    }

    // A broken movie is not loaded at all.
    player.setMovie(movie("broken.swf"));
    EXPECT_FALSE(player.isLoaded());
    // A movie whose start-up throws after registering its functions still plays.
    player.setMovie(movie("throws.swf"));
    EXPECT_TRUE(player.isLoaded());

    // After the failures, a good movie plays again and clears the error.
    player.setMovie(movie("probe.swf"));
    QString error = "not cleared";
    EXPECT_EQ(player.CallFunction(MessageRequest("score", "0", "0"), &error),
              "<number>150</number>");
    EXPECT_EQ(error, "");
}

TEST_F(MoviePlayerTest, AnotherMovieBringsOnlyItsOwnFunctions)
{
    // With no arguments, "types" answers "|". throws.swf has no such function, and "." unloads
    // with a fixed message.
    const QString types = "<invoke name=\"types\"><arguments></arguments></invoke>";
    player.setMovie(movie("probe.swf"));
    EXPECT_EQ(player.CallFunction(types), "<string>|</string>");

    player.setMovie(movie("throws.swf"));
    QString error;
    EXPECT_EQ(player.CallFunction(types, &error), "");
    EXPECT_TRUE(error.contains("no function")) << error.toStdString();

    player.setMovie(".");
    EXPECT_FALSE(player.isLoaded());
    EXPECT_EQ(player.CallFunction(MessageRequest("score", "0", "0"), &error), "");
    EXPECT_EQ(error, "No movie is loaded.");
}

TEST_F(MoviePlayerTest, AMovieChangedOnDiskPlaysItsNewFormWhenLoadedAgain)
{
    // The same path is written twice with different contents. Setting "." between the two loads
    // makes the second load play the changed file, checked through its word property.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Edited.swf"));
    for (const char* word : {"first", "second"}) {
        QFile file(folder.filePath(QStringLiteral("Edited.qml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArrayLiteral("import QtQuick\nItem { property string word: \"") + word +
                   "\" }\n");
        file.close();
        player.setMovie(".");
        player.setMovie(path);
        ASSERT_TRUE(player.isLoaded());
        EXPECT_EQ(player.rootObject()->property("word").toString(), QLatin1String(word));
    }
}

TEST_F(MoviePlayerTest, AMovieUnloadedDuringItsOwnCallGoesOnceTheCallHasReturned)
{
    player.setMovie(movie("probe.swf"));
    // Unloading inside the movie's own call is deferred. Movie() reports "." at once, but the old
    // movie stays loaded until the event loop runs after the call returns.
    answer = [this](const QString&) {
        player.setMovie(".");
        player.SetReturnValue(GameOverReply());
    };
    EXPECT_EQ(callOut("gameover", "5", ""), QVariant("0"));
    EXPECT_EQ(player.Movie(), ".");
    EXPECT_TRUE(player.isLoaded());
    QTRY_VERIFY(!player.isLoaded());

    // The same while the host's own call into the movie runs.
    player.setMovie(movie("probe.swf"));
    // Switching movies during the host's call still lets probe answer. Probe keeps answering
    // "types" until the deferred switch, after which throws.swf, which lacks that function, gives
    // empty text.
    answer = [this](const QString&) {
        player.setMovie(movie("throws.swf"));
        player.SetReturnValue(EncodeFlashReply("x"));
    };
    EXPECT_EQ(player.CallFunction(MessageRequest("ask", "bye", "")), "<string>asked:x</string>");
    answer = nullptr;
    const QString types = "<invoke name=\"types\"><arguments></arguments></invoke>";
    EXPECT_EQ(player.CallFunction(types), "<string>|</string>");
    QTRY_VERIFY(player.CallFunction(types).isEmpty()); // the movie without "types" took over
    EXPECT_TRUE(player.isLoaded());
}

TEST_F(MoviePlayerTest, AStoppedMovieCallsTheHostNoMore)
{
    player.setMovie(movie("probe.swf"));
    requests.clear();
    // After Stop, the root item is disabled and the movie's calls reach the host no more. Host
    // calls into the movie still work.
    player.Stop();
    EXPECT_FALSE(callOut("progress", "50", "").isValid());
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(player.rootObject()->isEnabled());
    EXPECT_EQ(player.CallFunction(MessageRequest("score", "0", "0")), "<number>150</number>");

    // A new movie plays normally.
    player.setMovie(movie("probe.swf"));
    EXPECT_EQ(requests.size(), 1);
}

} // namespace
