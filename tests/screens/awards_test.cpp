// The awards display: how a count is split into crowns, trophies, medals and stars, where the
// pictures go, and the skin's pictures drawn without their key colour.
#include "screens/awards.h"
#include "screens_fixture.h"
#include "skin/controls/trans_picture_box.h"

#include <climits>

namespace {

TEST(AwardArithmetic, SplitsACountIntoCrownsTrophiesMedalsAndStars)
{
    const struct {
        int awards, crowns, trophies, medals, stars;
    } cases[] = {
        {0, 0, 0, 0, 0},  {1, 0, 0, 0, 1},   {2, 0, 0, 0, 2},  {3, 0, 0, 1, 0},
        {4, 0, 0, 1, 1},  {8, 0, 0, 2, 2},   {9, 0, 1, 0, 0},  {26, 0, 2, 2, 2},
        {27, 1, 0, 0, 0}, {100, 3, 2, 0, 1}, {-5, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awards);
        const AwardCounts counts = SplitAwards(c.awards);
        EXPECT_EQ(counts.crowns, c.crowns);
        EXPECT_EQ(counts.trophies, c.trophies);
        EXPECT_EQ(counts.medals, c.medals);
        EXPECT_EQ(counts.stars, c.stars);
    }
}

QString describe(const QList<AwardPlacement>& placements)
{
    static const char* const letters = "CTMS"; // crown, trophy, medal, star
    QStringList parts;
    for (const AwardPlacement& p : placements)
        parts << QStringLiteral("%1@%2,%3")
                     .arg(QLatin1Char(letters[static_cast<int>(p.award)]))
                     .arg(p.at.x())
                     .arg(p.at.y());
    return parts.join(QLatin1Char(' '));
}

TEST(AwardArithmetic, CentresAShortRowAndWrapsALongOneAtTheMargin)
{
    const QSize crown(20, 20);
    const struct {
        int awards;
        const char* placed;
    } cases[] = {
        {0, ""},
        // One star centred in a row of 11: 5 + (21 * 11 - 21) / 2 = 110.
        {1, "S@110,24"},
        // Six pictures: 5 + 52.5, rounded to the even 52.
        {100, "C@57,24 C@78,24 C@99,24 T@120,24 T@141,24 S@162,24"},
        // Twelve pictures: no centring; the twelfth starts a row at the margin, 23 lower.
        {272, "C@5,24 C@26,24 C@47,24 C@68,24 C@89,24 C@110,24 C@131,24 C@152,24 C@173,24 "
              "C@194,24 S@215,24 S@5,47"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awards);
        EXPECT_EQ(describe(PlaceAwards(c.awards, 11, 5, 24, crown, 1000)), QString(c.placed));
    }
    // A count far beyond the control's height places only what fits.
    const QList<AwardPlacement> huge = PlaceAwards(INT_MAX, 11, 5, 24, crown, 93);
    EXPECT_EQ(huge.size(), 33);
    EXPECT_EQ(huge.last().at, QPoint(215, 70));
}

class AwardsTest : public ScreensTest {};

TEST_F(AwardsTest, DrawsTheSkinsPicturesOverTheWindowBackground)
{
    // The default skin brings the four pictures, 20 x 20 each.
    for (const char* name : {"AwardCrown", "AwardTrophy", "AwardMedal", "AwardStar"})
        EXPECT_EQ(skin.Pic(QLatin1String(name)).size(), QSize(20, 20)) << name;

    QWidget window;
    window.resize(skin.Frame().picture().size());
    ctlAwards awards(skin, backdrop, &window);
    awards.move(689, 158);
    window.show();
    awards.ShowAwards(QStringLiteral("Quick Sums"), 4, 11, 5); // a medal and a star
    EXPECT_EQ(awards.findChild<cTransPictureBox*>()->caption(), "Quick Sums");
    screenshot(awards, QStringLiteral("awards_4"));

    const QImage background = skin.Frame().picture().copy(awards.geometry());
    const QImage& surface = awards.Surface();
    const QImage medal = skin.Pic(QStringLiteral("AwardMedal"));
    const QImage star = skin.Pic(QStringLiteral("AwardStar"));
    // Two pictures centred in a row of 11: x = 5 + (231 - 42) / 2 = 5 + 94.5, rounded to 99.
    const struct {
        const QImage& picture;
        QPoint at;
    } drawn[] = {{medal, {99, 24}}, {star, {120, 24}}};
    for (const auto& d : drawn) {
        const QRgb key = d.picture.pixel(0, 0);
        int opaque = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const QPoint at = d.at + QPoint(x, y);
                if (d.picture.pixel(x, y) == key) {
                    EXPECT_EQ(surface.pixel(at), background.pixel(at)) << x << "," << y;
                } else {
                    ++opaque;
                    EXPECT_EQ(surface.pixel(at), d.picture.pixel(x, y) | 0xff000000u);
                }
            }
        EXPECT_GT(opaque, 100);
    }
    // Nothing else is drawn: left of the medal the window's background shows.
    for (int x = 0; x < 99; ++x)
        EXPECT_EQ(surface.pixel(x, 34), background.pixel(x, 34)) << x;

    awards.ShowAwards(QStringLiteral("Quick Sums"), 100, 11, 5);
    screenshot(window, QStringLiteral("awards_window"));
    awards.resize(awards.width(), 140);
    awards.ShowAwards(QStringLiteral("A much longer game name"), 27 * 11 + 26, 11, 5);
    screenshot(awards, QStringLiteral("awards_many"));
}

} // namespace
