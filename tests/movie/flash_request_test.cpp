/*
 * Tests the helpers that sit between the host and a movie. DecodeFlashRequest reads a movie's
 * invoke call into a command and its first two string arguments. GameOverPoints turns the
 * game-over text into whole points, and EncodeFlashReply and GameOverReply write the host's
 * answers. MessageRequest and MessageArgumentText build the three-argument Message call, and
 * StripNumberTags removes number elements from an answer.
 */
#include "movie/flash_request.h"

#include <gtest/gtest.h>

namespace {

// Wraps the argument elements in an invoke element with the given name, escaping neither, so cases
// can write their arguments as raw XML.
QString call(const QString& name, const QString& arguments)
{
    return "<invoke name=\"" + name + "\"><arguments>" + arguments + "</arguments></invoke>";
}

TEST(FlashRequest, ReadsTheCommandAndTheFirstTwoStringArguments)
{
    // Text with missing closing tags, plain text, empty text or a root other than invoke leaves
    // every field empty and wellFormed false. An invoke with no arguments element still gives its
    // name.
    const struct {
        QString request;
        QString command, info1, info2;
        bool wellFormed;
    } cases[] = {
        {call("getsetting", "<string>Sums</string><string>Best</string>"), "getsetting", "Sums",
         "Best", true},
        {call("debug", "<string>a&lt;&amp;&gt;b</string><string></string>"), "debug", "a<&>b", "",
         true},
        // Only "string" elements count, wherever they stand.
        {call("x", "<number>1</number><string>one</string><true/><string>two</string>"
                   "<string>three</string>"),
         "x", "one", "two", true},
        {call("progress", "<string>40</string>"), "progress", "40", "", true},
        {call("apppath", ""), "apppath", "", "", true},
        {"<invoke name=\"timetaken\" returntype=\"xml\">\n</invoke>", "timetaken", "", "", true},
        // Not well formed, or not a call: nothing of it is used.
        {"<invoke name=\"gameover\"><arguments><string>5</string>", "", "", "", false},
        {"gameover", "", "", "", false},
        {"", "", "", "", false},
        {"<call name=\"gameover\"/>", "", "", "", false},
    };
    // All four fields are checked for each case, and the request text is printed on any failure.
    for (const auto& c : cases) {
        const FlashRequest request = DecodeFlashRequest(c.request);
        EXPECT_EQ(request.command, c.command) << c.request.toStdString();
        EXPECT_EQ(request.info1, c.info1) << c.request.toStdString();
        EXPECT_EQ(request.info2, c.info2) << c.request.toStdString();
        EXPECT_EQ(request.wellFormed, c.wellFormed) << c.request.toStdString();
    }
}

TEST(FlashRequest, GameOverIsRecognisedInAnyLetterCase)
{
    // The name is compared without regard to letter case but must match in full, so "game over"
    // and "gameovers" do not count.
    for (const char* name : {"gameover", "GameOver", "GAMEOVER"})
        EXPECT_TRUE(DecodeFlashRequest(call(name, "")).isGameOver()) << name;
    for (const char* name : {"game over", "gameovers", "progress", ""})
        EXPECT_FALSE(DecodeFlashRequest(call(name, "")).isGameOver()) << name;
}

// Points round half to even: 12.5 gives 12, 13.5 gives 14, -2.5 gives -2. Spaces around the number
// and exponents are accepted, so 1e3 gives 1000. The result is -1 when the text is not a number or
// the rounded value leaves int range. For example, 2147483647.5 rounds to the even 2147483648, one
// past the maximum.
TEST(FlashRequest, GameOverPointsRoundHalvesToEvenAndRefuseNonNumbers)
{
    const struct {
        const char* text;
        int points;
    } cases[] = {
        {"12.5", 12}, {"13.5", 14},         {"150", 150},        {" 7 ", 7},
        {"-2.5", -2}, {"0.5", 0},           {"1e3", 1000},       {"2147483647", 2147483647},
        {"", -1},     {"abc", -1},          {"12abc", -1},       {"12,5", -1},
        {"1e10", -1}, {"2147483647.5", -1}, {"-2147483649", -1}, {"nan", -1},
        {"inf", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameOverPoints(QString::fromUtf8(c.text)), c.points) << c.text;
}

TEST(FlashRequest, RepliesCarryTheExactText)
{
    // An empty reply keeps both tags, unlike an empty request argument, which is written
    // self-closing.
    EXPECT_EQ(EncodeFlashReply(""), "<string></string>");
    EXPECT_EQ(EncodeFlashReply("unsupported"), "<string>unsupported</string>");
    EXPECT_EQ(EncodeFlashReply("/opt/games/Sums/"), "<string>/opt/games/Sums/</string>");
    EXPECT_EQ(EncodeFlashReply("a < b & c > d"), "<string>a &lt; b &amp; c &gt; d</string>");
    // GameOverReply takes no input and gives the string 0.
    EXPECT_EQ(GameOverReply(), "<string>0</string>");
}

TEST(FlashRequest, MessagesToAGameAreThreeStringArguments)
{
    EXPECT_EQ(MessageRequest("start", "2", "EN"),
              "<invoke name=\"Message\"><arguments><string>start</string><string>2</string>"
              "<string>EN</string></arguments></invoke>");
    // The "<" argument is escaped and the empty third argument self-closes.
    EXPECT_EQ(MessageRequest("keypress", "<", ""),
              "<invoke name=\"Message\"><arguments><string>keypress</string>"
              "<string>&lt;</string><string/></arguments></invoke>");

    // MessageArgumentText writes integers in full, including 5000000000, which needs more than 32
    // bits. An invalid QVariant becomes empty text rather than "0".
    EXPECT_EQ(MessageArgumentText(QVariant(2)), "2");
    EXPECT_EQ(MessageArgumentText(QVariant(qint64(5000000000))), "5000000000");
    EXPECT_EQ(MessageArgumentText(QVariant(0)), "0");
    EXPECT_EQ(MessageArgumentText(QVariant()), "");
    EXPECT_EQ(MessageArgumentText(QVariant(QString("EN"))), "EN");
}

TEST(FlashRequest, AnswersLoseOnlyTheirNumberTags)
{
    const struct {
        const char* reply;
        const char* stripped;
    } cases[] = {
        {"<number>150</number>", "150"},
        {"<NUMBER>150</Number>", "150"},
        {"<string>150</string>", "<string>150</string>"},
        {"<undefined/>", "<undefined/>"},
        {"<array><property id=\"0\"><number>1</number></property></array>",
         "<array><property id=\"0\">1</property></array>"},
        {"", ""},
    };
    // Number tags are removed in any letter case, including nested ones inside an array property.
    // Every other element is left as it stands.
    for (const auto& c : cases)
        EXPECT_EQ(StripNumberTags(c.reply), c.stripped) << c.reply;
}

} // namespace
