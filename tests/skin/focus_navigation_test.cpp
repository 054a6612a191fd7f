// Keyboard focus in reading order: the main area's controls row by row before the side
// panel's, and arrow keys to the nearest control that way.

#include "skin/focus_navigation.h"

#include <gtest/gtest.h>

using focusnav::nearestInDirection;
using focusnav::readingOrder;

namespace {

// A window 900 wide: a main area at the left with a 2 x 2 grid of tiles and a list of two
// rows of three small buttons; a side panel at the right whose first button sits higher
// than the first tile.
const QRect kMainArea(0, 50, 600, 600);
const QList<QRect> kPlaces = {
    QRect(320, 100, 200, 150), // 0: tile top right
    QRect(40, 100, 200, 150),  // 1: tile top left
    QRect(40, 300, 200, 150),  // 2: tile bottom left
    QRect(320, 300, 200, 150), // 3: tile bottom right
    QRect(700, 60, 150, 40),   // 4: panel name, above every tile
    QRect(700, 600, 40, 40),   // 5: panel back
    QRect(760, 600, 40, 40),   // 6: panel exit
    QRect(40, 500, 300, 27),   // 7: list row 1 name
    QRect(350, 502, 24, 24),   // 8: list row 1 edit (a little lower: the same row)
    QRect(380, 502, 24, 24),   // 9: list row 1 delete
    QRect(40, 530, 300, 27),   // 10: list row 2 name
};

} // namespace

TEST(FocusNavigation, ReadsTheMainAreaRowByRowThenThePanel)
{
    EXPECT_EQ(readingOrder(kPlaces, kMainArea), (QList<int>{1, 0, 2, 3, 7, 8, 9, 10, 4, 5, 6}));
    // Without a main area the window is read as one part.
    EXPECT_EQ(readingOrder(kPlaces, QRect()), (QList<int>{4, 1, 0, 2, 3, 7, 8, 9, 10, 5, 6}));
    EXPECT_TRUE(readingOrder({}, kMainArea).isEmpty());
}

TEST(FocusNavigation, ArrowsGoToTheNearestControlThatWay)
{
    const struct {
        int from;
        int key;
        int to;
    } cases[] = {
        {1, Qt::Key_Right, 0},   {0, Qt::Key_Down, 3},  {3, Qt::Key_Left, 2},
        {2, Qt::Key_Up, 1},      {1, Qt::Key_Up, -1},   {1, Qt::Key_Left, -1},
        {7, Qt::Key_Right, 8},   {8, Qt::Key_Right, 9}, {7, Qt::Key_Down, 10},
        {10, Qt::Key_Up, 7},     {5, Qt::Key_Right, 6}, {6, Qt::Key_Up, 4},
        {0, Qt::Key_Escape, -1}, {99, Qt::Key_Up, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearestInDirection(kPlaces, c.from, c.key), c.to)
            << "from " << c.from << " key " << std::hex << c.key;
}
