// The screens' faces map to installed faces, and names of 12 characters fit the places the
// screens give them at the designed sizes.
#include "screens/screen_fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ScreenFonts, WindowsFacesMapToInstalledFacesAtTheirPixelSizes)
{
    const struct {
        const char* face;
        double points;
        const char* family;
        bool condensed;
        int pixels;
    } cases[] = {
        {"Tahoma", 21.75, "DejaVu Sans", true, 29},
        {"tahoma", 10, "DejaVu Sans", true, 13},
        {"Arial Narrow", 10, "DejaVu Sans", true, 13},
        {"Times New Roman", 14, "DejaVu Serif", true, 19},
        {"DejaVu Sans", 12, "DejaVu Sans", false, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        const QFont font = ScreenFont(QLatin1String(c.face), c.points, true);
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QLatin1String(c.family));
        EXPECT_EQ(info.styleName().contains(QLatin1String("Condensed")), c.condensed)
            << info.styleName().toStdString();
        EXPECT_TRUE(info.bold());
        EXPECT_EQ(info.pixelSize(), c.pixels);
    }
}

TEST(ScreenFonts, TwelveCharacterNamesFitTheirPlaces)
{
    const QStringList names = {"Christabella", "Wilhelmina M", "Maximilian K", "Bartholomew1"};
    const struct {
        const char* where;
        const char* face;
        double points;
        int width;
    } places[] = {
        {"player row", "Tahoma", 14.25, 465 - 16},
        {"best-scores player column", "Tahoma", 10, 220 - 115},
        {"result picker button", "Arial Narrow", 10, 120 - 6},
        {"awards caption", "Tahoma", 12, 250},
    };
    for (const auto& place : places) {
        const QFont font = ScreenFont(QLatin1String(place.face), place.points, true);
        for (const QString& name : names) {
            SCOPED_TRACE(std::string(place.where) + ": " + name.toStdString());
            ASSERT_EQ(name.size(), 12);
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(name), place.width);
            EXPECT_EQ(FittedFont(font, name, place.width, 8).pixelSize(), font.pixelSize());
        }
    }
}

TEST(ScreenFonts, AnOverlongTextIsSetSmallerDownToTheFloor)
{
    const QFont cell = ScreenFont(QStringLiteral("Tahoma"), 10, true);
    const QString wide = QStringLiteral("WWWWWWWWWWWW");
    ASSERT_GT(QFontMetrics(cell).horizontalAdvance(wide), 105);
    const QFont fitted = FittedFont(cell, wide, 105, 8);
    EXPECT_LT(fitted.pixelSize(), cell.pixelSize());
    EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(wide), 105);
    QFont larger = fitted; // the largest size that fits
    larger.setPixelSize(fitted.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(wide), 105);
    EXPECT_EQ(FittedFont(cell, wide, 20, 9).pixelSize(), 9); // never below the floor
}

} // namespace
