/*
 * Tests CFlashCall, which builds an invoke request one typed argument at a time and sends it
 * through a MoviePlayer. A failed send is reported to the presenter as an "Error:" line followed
 * by the request text. The file also tests SendFlashGameMessage and MessageToFlash, which send a
 * three-argument Message call. Calling create starts a new request with no arguments.
 */
#include "movie/cflash_call.h"
#include "movie/movie_player.h"
#include "support/scripted_presenter.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

// Path of the probe movie, joined at compile time to the TRELLIS_TEST_MOVIES folder literal.
QString probe()
{
    return QStringLiteral(TRELLIS_TEST_MOVIES "/probe.swf");
}

TEST(CFlashCall, BuildsTheRequestArgumentByArgument)
{
    ScriptedPresenter presenter;
    CFlashCall call(presenter);
    call.create("showSeries");
    // Argument text is escaped, so "a<b" is written as "a&lt;b". An empty value becomes a
    // self-closing element.
    call.addArgument("a<b", "string");
    call.addArgument("12", "number");
    call.addArgument("", "string");
    EXPECT_EQ(call.xml(), "<invoke name=\"showSeries\"><arguments><string>a&lt;b</string>"
                          "<number>12</number><string/></arguments></invoke>");

    call.create("clear");
    EXPECT_EQ(call.xml(), "<invoke name=\"clear\"><arguments></arguments></invoke>");
}

TEST(CFlashCall, ReturnsTheAnswerUnchangedOrReportsTheFailure)
{
    ScriptedPresenter presenter;
    MoviePlayer player;
    CFlashCall call(presenter);
    call.create("Message");
    call.addArgument("score", "string");

    // No movie yet.
    EXPECT_EQ(call.callFunction(player), "");
    // A failure shows exactly one message, with options 0, and the call gives empty text.
    ASSERT_EQ(presenter.shown().size(), 1);
    EXPECT_EQ(presenter.shown().at(0).message,
              "Error: No movie is loaded.\r\n<invoke name=\"Message\"><arguments>"
              "<string>score</string></arguments></invoke>");
    EXPECT_EQ(presenter.shown().at(0).options, 0);

    player.setMovie(probe());
    EXPECT_EQ(call.callFunction(player), "<number>150</number>");
    // A call that succeeds adds no message to the presenter.
    EXPECT_EQ(presenter.shown().size(), 1);

    // An argument type that cannot be an element is reported, and the movie is not called.
    const int messages = player.rootObject()->property("messages").toInt();
    // addArgument appends to the request built above, so this request holds both arguments. A type
    // containing a space cannot be an element name.
    call.addArgument("x", "two words");
    EXPECT_EQ(call.callFunction(player), "");
    ASSERT_EQ(presenter.shown().size(), 2);
    EXPECT_TRUE(presenter.shown().at(1).message.startsWith(
        "Error: \"two words\" is not an argument type.\r\n<invoke name=\"Message\">"));
    EXPECT_EQ(player.rootObject()->property("messages").toInt(), messages);
}

TEST(CFlashCall, GameMessagesAreSentAsTextAndReadWithoutNumberTags)
{
    MoviePlayer player;
    // With no movie loaded, the helper gives empty text.
    EXPECT_EQ(SendFlashGameMessage(player, "score", 0, 0), "");

    player.setMovie(probe());
    // The answer loses only its number tags; string and undefined elements come back unchanged.
    EXPECT_EQ(SendFlashGameMessage(player, "score", 0, 0), "150");
    EXPECT_EQ(SendFlashGameMessage(player, "half", 0, 0), "12.5");
    EXPECT_EQ(SendFlashGameMessage(player, "echo", qint64(2), QString("EN")),
              "<string>echo|2|EN</string>");
    // An invalid QVariant is sent as empty text, which leaves the empty middle field in "echo||0".
    EXPECT_EQ(SendFlashGameMessage(player, "echo", QVariant(), 0), "<string>echo||0</string>");
    EXPECT_EQ(SendFlashGameMessage(player, "nothing", 0, 0), "<undefined/>");
    // MessageToFlash keeps the number tags that SendFlashGameMessage removes.
    EXPECT_EQ(MessageToFlash(player, "score", "0", "0"), "<number>150</number>");
}

} // namespace
