/*
 * Tests general helpers: half-to-even rounding with overflow errors, day counts, span seconds,
 * minutes-and-seconds text, path joining, and resolving paths without regard to letter case.
 */
#include "app/app_error.h"
#include "app/dates.h"
#include "app/format.h"
#include "app/paths.h"
#include "app/rounding.h"
#include "support/program_folder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // 1e9 + 0.5 is exact in a double, so it is a true tie and goes to the even 1000000000.
    const std::pair<double, int> cases[] = {{0.5, 0},
                                            {1.5, 2},
                                            {2.5, 2},
                                            {3.5, 4},
                                            {-0.5, 0},
                                            {-1.5, -2},
                                            {-2.5, -2},
                                            {2.4999, 2},
                                            {2.5001, 3},
                                            {-2.6, -3},
                                            {1e9 + 0.5, 1000000000}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RoundToInt(value), expected) << value;
}

TEST(Rounding, OutOfRangeRaisesOverflow)
{
    // 2147483647.4 still rounds into int range; 3e9 lies beyond it and must raise
    // ErrorNumber::Overflow, and NaN must throw as well.
    EXPECT_EQ(RoundToInt(2147483647.4), 2147483647);
    try {
        RoundToInt(3e9);
        FAIL() << "no overflow";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    EXPECT_THROW(RoundToInt(std::nan("")), AppError);
}

TEST(Dates, DayCountsRoundTrip)
{
    EXPECT_EQ(ToDayCount(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // Day 0 is 1899-12-30 at midnight, so 1900-01-01 noon is two days plus half a day, 2.5.
    EXPECT_EQ(ToDayCount(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    // The whole part picks the day and the fraction adds the time forward. So -1.25 is 1899-12-29
    // at 06:00, not 1.25 days before the start.
    EXPECT_EQ(FromDayCount(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    const QDateTime when(QDate(2026, 12, 11), QTime(17, 45, 31, 250));
    EXPECT_EQ(FromDayCount(ToDayCount(when)), when);
    // DayOf drops the time of day and keeps the day's start.
    EXPECT_EQ(DayOf(ToDayCount(when)), ToDayCount(QDateTime(QDate(2026, 12, 11), QTime(0, 0))));
    // Just before midnight must not wrap into the same day's start.
    EXPECT_EQ(FromDayCount(46000.9999999999).date(), QDate(1899, 12, 30).addDays(46001));
}

TEST(Dates, SpansRoundToWholeSeconds)
{
    const DayCount start = ToDayCount(QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
    // 75.4 seconds rounds to 75, and exactly one day gives 86400.
    EXPECT_EQ(SpanSeconds(start, start + 75.4 / 86400.0), 75);
    EXPECT_EQ(SpanSeconds(start, start + 1.0), 86400);
}

TEST(FormatSecondsText, MinutesAndTwoDigitSeconds)
{
    // Minutes are not folded into hours: 3600 seconds reads "60:00".
    const std::pair<int, const char*> cases[] = {{0, "0:00"},    {5, "0:05"},  {59, "0:59"},
                                                 {60, "1:00"},   {75, "1:15"}, {600, "10:00"},
                                                 {3600, "60:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatSeconds(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(Paths, JoinAndFolder)
{
    // One slash joins the parts and a trailing slash on the last part is kept; FolderPath
    // collapses trailing slashes to one.
    EXPECT_EQ(JoinPath("/opt/t/", "skins", "Blue"), "/opt/t/skins/Blue");
    EXPECT_EQ(JoinPath("/", "a"), "/a");
    EXPECT_EQ(JoinPath("a", "/b/"), "a/b/");
    EXPECT_EQ(FolderPath("/opt/t"), "/opt/t/");
    EXPECT_EQ(FolderPath("/opt/t//"), "/opt/t/");
}

TEST(Paths, ResolvesLetterCaseComponentByComponent)
{
    ProgramFolder folder;
    folder.write("Images/Right.TIF", "x");
    QDir().mkpath(folder.filePath("Instructions"));
    // Existing components take their real case, a trailing slash stays, and a missing component is
    // returned as given. FileExists is true only for a file, so the folder "Images" and the empty
    // path give false.
    EXPECT_EQ(ResolvePath(folder.filePath("images/right.tif")),
              folder.filePath("Images/Right.TIF"));
    EXPECT_EQ(ResolvePath(folder.filePath("instructions/")), folder.filePath("Instructions/"));
    EXPECT_EQ(ResolvePath(folder.filePath("images/missing.tif")),
              folder.filePath("images/missing.tif"));
    EXPECT_TRUE(FileExists(folder.filePath("IMAGES/right.tif")));
    EXPECT_FALSE(FileExists(folder.filePath("Images")));
    EXPECT_FALSE(FileExists(folder.filePath("nothing")));
    EXPECT_FALSE(FileExists(QString()));
}

} // namespace
