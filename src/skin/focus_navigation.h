#pragma once

#include <QList>
#include <QRect>
#include <Qt>

class QWidget;

// Keyboard focus among a window's controls in the order a person reads them: the controls of
// the window's main area (its reading area) first, then the rest, each part row by row and
// left to right; arrow keys go to the nearest control that way. The window names its main
// area in the property kReadingAreaProperty (a QRect in its own coordinates); without it the
// whole window is read as one part.
namespace focusnav {

inline constexpr char kReadingAreaProperty[] = "readingArea";

// Indices of places in reading order. Two places share a row when one's vertical centre lies
// within the other's height.
QList<int> readingOrder(const QList<QRect>& places, const QRect& mainArea);
// The place nearest to places[from] in the direction of an arrow key (Qt::Key_Left, _Right,
// _Up, _Down), or -1 when none lies that way.
int nearestInDirection(const QList<QRect>& places, int from, int arrowKey);

// The visible, enabled controls under window that Tab can reach, in reading order.
QList<QWidget*> tabChain(QWidget* window);
// Moves the focus one step along the window's tab chain; false when it has no control.
bool moveFocus(QWidget* window, bool forward);
// Moves the focus from a control to the nearest one in the direction of an arrow key; false
// (the focus stays) when none lies that way.
bool moveFocusByArrow(QWidget* from, int arrowKey);

} // namespace focusnav
