#pragma once

#include <Qt>

// The controls' align property: 1 centres the caption, 2 sets it to the right, anything else
// (no align) leaves it on the left.
inline Qt::Alignment HorizontalAlignment(int align)
{
    switch (align) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}
