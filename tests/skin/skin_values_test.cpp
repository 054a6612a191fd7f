/*
 * Tests the converters that turn Skin.ini text into numbers. SkinColour reads hexadecimal, where
 * up to four digits count as a signed sixteen-bit value. ColourFromNumber turns that number into a
 * colour, and RequiredSkinColour rejects text that is not hexadecimal. SkinInteger reads a whole
 * decimal with half-to-even rounding, and LeadingNumber reads only as much of the text as forms a
 * number.
 */
#include "app/app_error.h"
#include "skin/skin_values.h"

#include <QColor>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(SkinColour, HexadecimalWithTheSixteenBitRule)
{
    // "FFFF" is 65535 but comes back -1, like "8000" giving -32768, while six-digit "00FFFF" stays
    // 65535. Reading stops at the first non-hex character, so "12zz" gives 0x12, and no digits at
    // all gives 0.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"FFFFFF", 16777215}, {"FF", 255},     {"FFFF", -1},
        {"xyz", 0},           {"", 0},         {"8000", -32768},
        {"7FFF", 32767},      {"0000FF", 255}, {"00FFFF", 65535},
        {"FFFFFFFF", -1},     {"12zz", 0x12},  {" ff ", 255},
        {"000000001", 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SkinColour(QLatin1String(text)), expected) << text;
    // Nine significant digits pass 32 bits and throw; the nine-digit "000000001" converts because
    // its leading zeros add nothing.
    EXPECT_THROW(SkinColour(QStringLiteral("123456789")), AppError);
}

TEST(SkinColour, RedIsTheLowestByte)
{
    // Red sits in the lowest byte, so "0000FF" (255) is red and "FF0000" is blue.
    EXPECT_EQ(ColourFromNumber(SkinColour(QStringLiteral("0000FF"))), QColor(Qt::red));
    EXPECT_EQ(ColourFromNumber(SkinColour(QStringLiteral("FF0000"))), QColor(Qt::blue));
    EXPECT_EQ(ColourFromNumber(SkinColour(QStringLiteral("00FF00"))), QColor(Qt::green));
}

TEST(RequiredSkinColour, OnlyHexadecimalTextConverts)
{
    EXPECT_EQ(RequiredSkinColour(QStringLiteral(" FFFFFF ")), 16777215);
    EXPECT_EQ(RequiredSkinColour(QStringLiteral("ffff")), -1);
    for (const char* bad : {"", "  ", "white", "FFx", "#FFFFFF"})
        EXPECT_THROW(RequiredSkinColour(QLatin1String(bad)), AppError) << bad;
}

TEST(SkinInteger, DecimalRoundedHalfToEven)
{
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. An exponent is read, but
    // trailing text such as "12px" throws.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"12", 12},  {"12.5", 12}, {"13.5", 14}, {" -3 ", -3},  {"0", 0},
        {"abc", {}}, {"", {}},     {"12px", {}}, {"1e3", 1000}, {"99999999999", {}},
    };
    for (const auto& [text, expected] : cases) {
        if (expected)
            EXPECT_EQ(SkinInteger(QLatin1String(text)), *expected) << text;
        else
            EXPECT_THROW(SkinInteger(QLatin1String(text)), AppError) << text;
    }
}

TEST(SkinNumbers, BeyondThirtyTwoBitsIsAnOverflow)
{
    for (const char* text : {"99999999999", "1e400", "-1e400"}) {
        for (const auto convert : {&SkinInteger, &LeadingNumber}) {
            try {
                convert(QLatin1String(text));
                ADD_FAILURE() << text << " converted";
            } catch (const AppError& error) {
                // Both converters report out-of-range text with the Overflow number, not with a
                // generic error.
                EXPECT_EQ(error.number(), ErrorNumber::Overflow) << text;
            }
        }
    }
    // Trailing text does not save a prefix that overflows.
    EXPECT_THROW(LeadingNumber(QStringLiteral("1e400ms")), AppError);
}

TEST(LeadingNumber, ReadsAsFarAsTheTextFormsANumber)
{
    // "3.5x" reads 3.5 and rounds to 4; "1e2x" reads 1e2 as 100.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"250", 250}, {"250ms", 250}, {"abc", 0}, {"", 0},   {" 40 ", 40},
        {"2.5", 2},   {"3.5x", 4},    {"-7", -7}, {".5", 0}, {"1e2x", 100},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(LeadingNumber(QLatin1String(text)), expected) << text;
}

} // namespace
