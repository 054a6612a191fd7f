/*
 * Tests InvokeXml, which writes and reads the XML form of calls and values. EncodeCall and
 * EncodeValue produce exact text. DecodeValue and DecodeCall parse text back and give an empty
 * optional with an error message when it is not one well-formed element. Strings, numbers,
 * booleans, null, undefined, arrays and objects map to QString, double, bool, a QVariant holding
 * nullptr, an invalid QVariant, QVariantList and QVariantMap.
 */
#include "movie/invoke_xml.h"

#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>

using namespace InvokeXml;

namespace {

// Null is a QVariant holding nullptr, which keeps it apart from an invalid QVariant, the form
// undefined takes.
QVariant null()
{
    return QVariant::fromValue(nullptr);
}

TEST(InvokeXml, WritesCallsInTheExactTextMoviesRead)
{
    // In element text, quotes stay as written, but the name attribute writes '"' as &quot;. Tab,
    // newline and carriage return in the name become references, while in text only "\r" does,
    // since a parser would turn "\r\n" into "\n". An empty QString and a null QString both give
    // <string/>. Integral doubles lose their fraction, 1e21 becomes 1e+21, and array property ids
    // are indices while object ids are keys.
    const struct {
        QString name;
        QVariantList arguments;
        const char* xml;
    } cases[] = {
        {"Message",
         {"start", "2", "EN"},
         "<invoke name=\"Message\"><arguments><string>start</string><string>2</string>"
         "<string>EN</string></arguments></invoke>"},
        {"Message",
         {"a<b", "x & y", "1 > 0 \"'"},
         "<invoke name=\"Message\"><arguments><string>a&lt;b</string><string>x &amp; y</string>"
         "<string>1 &gt; 0 \"'</string></arguments></invoke>"},
        {"f",
         {"", QString()},
         "<invoke name=\"f\"><arguments><string/><string/></arguments></invoke>"},
        {"f", {}, "<invoke name=\"f\"><arguments></arguments></invoke>"},
        {"a\"&<b", {}, "<invoke name=\"a&quot;&amp;&lt;b\"><arguments></arguments></invoke>"},
        // What a parser would turn into other characters is written as a reference; what XML
        // cannot hold at all is written as U+FFFD.
        {"t\tn\nr\r",
         {"x\r\ny\t", QString("a") + QChar(1) + QChar(0xD800) + QChar(0xFFFE)},
         "<invoke name=\"t&#9;n&#10;r&#13;\"><arguments><string>x&#13;\ny\t</string>"
         "<string>a\uFFFD\uFFFD\uFFFD</string></arguments></invoke>"},
        {"f",
         {2, 12.5, -0.25, 1e21, std::nan(""), true, false, null(), QVariant()},
         "<invoke name=\"f\"><arguments><number>2</number><number>12.5</number>"
         "<number>-0.25</number><number>1e+21</number><number>NaN</number><true/><false/>"
         "<null/><undefined/></arguments></invoke>"},
        {"f",
         {QVariantList{1, "a"}, QVariantMap{{"k", "v"}}},
         "<invoke name=\"f\"><arguments><array><property id=\"0\"><number>1</number></property>"
         "<property id=\"1\"><string>a</string></property></array><object>"
         "<property id=\"k\"><string>v</string></property></object></arguments></invoke>"},
    };
    // The expected text is read as UTF-8 so that the U+FFFD characters compare as single QChars.
    for (const auto& c : cases)
        EXPECT_EQ(EncodeCall(c.name, c.arguments), QString::fromUtf8(c.xml)) << c.xml;
}

TEST(InvokeXml, ValuesReadBackAsWritten)
{
    // Numbers are given as doubles because that is the type they read back as, and the round trip
    // must compare equal. The values cover escapes, runs of spaces, line breaks, a character
    // outside the Basic Multilingual Plane, null versus undefined, and nested lists and maps.
    const QVariant values[] = {
        QString("plain"),
        QString("a<b>&amp;\"'\t  spaced  "),
        QString("line\r\nbreaks\rand\n"),
        QString::fromUtf8("Gr\u00fc\u00dfe \u20ac \U0001F600"),
        QString(""),
        150.0,
        -12.5,
        true,
        false,
        null(),
        QVariant(),
        QVariantList{1.0, QString("x"), QVariantList{null(), QVariant()}},
        QVariantMap{{"level", 2.0}, {"a<b", QVariantMap{{"inner", QString("&")}}}},
        QVariantMap{{"tab\tline\r\n\"key\"", QString("v")}},
    };
    for (const QVariant& value : values) {
        QString error;
        // The error text is printed if decoding fails, along with the encoded text.
        const std::optional<QVariant> read = DecodeValue(EncodeValue(value), &error);
        ASSERT_TRUE(read) << EncodeValue(value).toStdString() << error.toStdString();
        EXPECT_EQ(*read, value) << EncodeValue(value).toStdString();
    }
}

// Movies and other writers may spell the same content differently.
TEST(InvokeXml, ReadsOtherSpellingsOfTheSameContent)
{
    // Each case spells something differently from EncodeValue. The cases cover character
    // references, CDATA, "\r\n" normalised to "\n", a declaration and comment before the root,
    // spaces around a number, and Infinity. A self-closing property reads as undefined, and so
    // does an unknown element such as date.
    const struct {
        const char* xml;
        QVariant value;
    } cases[] = {
        {"<string></string>", QString("")},
        {"<string>&#60;&#x26;</string>", QString("<&")},
        {"<string><![CDATA[<raw & text>]]></string>", QString("<raw & text>")},
        {"<string>line\r\nbreak</string>", QString("line\nbreak")},
        {"<?xml version=\"1.0\"?>\n<!-- note --><number> 12 </number>\n", 12.0},
        {"<number>Infinity</number>", INFINITY},
        {"<array>\n  <property id=\"0\"><true/></property>\n  <property id=\"1\"/>\n</array>",
         QVariantList{true, QVariant()}},
        {"<date>2024</date>", QVariant()},
    };
    for (const auto& c : cases) {
        const std::optional<QVariant> read = DecodeValue(QString::fromUtf8(c.xml));
        ASSERT_TRUE(read) << c.xml;
        EXPECT_EQ(*read, c.value) << c.xml;
    }
    // Text that is not a number still decodes, as NaN. It is tested with isnan because NaN never
    // compares equal to itself.
    const std::optional<QVariant> notANumber = DecodeValue("<number>twelve</number>");
    ASSERT_TRUE(notANumber);
    EXPECT_TRUE(std::isnan(notANumber->toDouble()));
}

TEST(InvokeXml, ReadsCallsIgnoringWhatTheyDoNotNeed)
{
    // Only the arguments element is read. The returntype attribute and the extra element are
    // ignored, and the unknown widget element becomes undefined in its place, keeping later
    // arguments at their positions.
    const std::optional<Call> call =
        DecodeCall("<invoke name=\"gameover\" returntype=\"xml\">\n"
                   "  <extra><string>not an argument</string></extra>\n"
                   "  <arguments>\n    <string>12.5</string>\n    <number>3</number>\n"
                   "    <widget>?</widget>\n  </arguments>\n</invoke>");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->name, "gameover");
    EXPECT_EQ(call->arguments, (QVariantList{QString("12.5"), 3.0, QVariant()}));

    // An invoke with no name and no arguments still decodes, to an empty name and an empty list.
    const std::optional<Call> bare = DecodeCall("<invoke/>");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->name, "");
    EXPECT_TRUE(bare->arguments.isEmpty());
}

TEST(InvokeXml, RefusesTextThatIsNotOneWellFormedElement)
{
    // Nesting 5000 arrays deep must be refused, both inside a call and as a bare value.
    const QString deep = QString("<array><property id=\"0\">").repeated(5000) + "<null/>" +
                         QString("</property></array>").repeated(5000);
    // Empty text, plain text, an unclosed or mismatched element, two roots, trailing text, an
    // unknown entity and the deep nesting must each fail with a non-empty error.
    const QString cases[] = {
        "",
        "gameover",
        "<invoke name=\"Message\"><arguments><string>start</string>",
        "<invoke name=\"a\"><arguments><string>x</number></arguments></invoke>",
        "<invoke name=\"a\"/><invoke name=\"b\"/>",
        "<invoke name=\"a\"/>trailing",
        "<invoke name=\"a\"><arguments><string>&bogus;</string></arguments></invoke>",
        "<invoke name=\"a\"><arguments>" + deep + "</arguments></invoke>",
    };
    for (const QString& xml : cases) {
        QString error;
        EXPECT_FALSE(DecodeCall(xml, &error)) << xml.left(80).toStdString();
        EXPECT_FALSE(error.isEmpty()) << xml.left(80).toStdString();
    }
    // A well-formed root that is not invoke is still refused as a call.
    EXPECT_FALSE(DecodeCall("<call name=\"a\"/>"));
    EXPECT_FALSE(DecodeValue(deep));
    EXPECT_FALSE(DecodeValue("<string>open"));
}

} // namespace
