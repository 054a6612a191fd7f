/*
 * Orders a window's focusable controls for Tab and arrow-key moves. tabChain collects the
 * reachable descendants with their rectangles in window coordinates. readingOrder splits them by
 * whether their centre lies in the reading area and sorts each part into rows. moveFocus steps
 * cyclically along that chain, while moveFocusByArrow rebuilds the same chain and asks
 * nearestInDirection for the best-scoring control that way.
 */
#include "skin/focus_navigation.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace focusnav {

namespace {

// Row by row (a place joins the row whose first place its vertical centre falls in), then left
// to right.
void sortInRows(QList<int>& indices, const QList<QRect>& places)
{
    // Sorting by top edge, with ties broken by index, makes each row start with its highest place,
    // whose bottom then bounds the row.
    std::sort(indices.begin(), indices.end(), [&](int a, int b) {
        return places[a].top() != places[b].top() ? places[a].top() < places[b].top() : a < b;
    });
    QList<int> sorted;
    sorted.reserve(indices.size());
    qsizetype rowStart = 0;
    while (rowStart < indices.size()) {
        const QRect& first = places[indices[rowStart]];
        qsizetype rowEnd = rowStart + 1;
        // For example, take a first place at top 10 with height 20, so its bottom is 29. A place
        // at top 15 with height 20 has centre y 24 and joins the row; one at top 25 has centre y
        // 34 and starts a new row.
        while (rowEnd < indices.size() && places[indices[rowEnd]].center().y() <= first.bottom())
            ++rowEnd;
        QList<int> row = indices.mid(rowStart, rowEnd - rowStart);
        // stable_sort keeps the index order of places whose left edges are equal.
        std::stable_sort(row.begin(), row.end(),
                         [&](int a, int b) { return places[a].left() < places[b].left(); });
        sorted += row;
        rowStart = rowEnd;
    }
    indices = sorted;
}

QRect placeInWindow(const QWidget* widget, const QWidget* window)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect readingArea(const QWidget* window)
{
    const QVariant area = window->property(kReadingAreaProperty);
    return area.isValid() ? area.toRect() : window->rect();
}

void focusOn(QWidget* widget, bool forward)
{
    widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

} // namespace

QList<int> readingOrder(const QList<QRect>& places, const QRect& mainArea)
{
    QList<int> inside;
    QList<int> outside;
    // Places whose centre lies outside mainArea go to the second part; with an empty mainArea,
    // every place does.
    for (int i = 0; i < places.size(); ++i)
        (mainArea.contains(places[i].center()) ? inside : outside).append(i);
    sortInRows(inside, places);
    sortInRows(outside, places);
    return inside + outside;
}

int nearestInDirection(const QList<QRect>& places, int from, int arrowKey)
{
    if (from < 0 || from >= places.size())
        return -1;
    const QPoint start = places[from].center();
    int best = -1;
    long bestScore = 0;
    for (int i = 0; i < places.size(); ++i) {
        if (i == from)
            continue;
        const QPoint to = places[i].center() - start;
        long along = 0;
        long across = 0;
        switch (arrowKey) {
        case Qt::Key_Left:
            along = -to.x(), across = to.y();
            break;
        case Qt::Key_Right:
            along = to.x(), across = to.y();
            break;
        case Qt::Key_Up:
            along = -to.y(), across = to.x();
            break;
        case Qt::Key_Down:
            along = to.y(), across = to.x();
            break;
        default:
            return -1;
        }
        // Only what lies that way, more ahead than aside; straight ahead beats off to the side.
        if (along <= 0 || std::labs(across) > 2 * along)
            continue;
        // For example, with Right, a place 100 ahead and 30 below scores 100 + 60 = 160. That
        // beats one 50 ahead and 60 below, which scores 50 + 120 = 170.
        const long score = along + 2 * std::labs(across);
        if (best < 0 || score < bestScore)
            best = i, bestScore = score;
    }
    return best;
}

QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> controls;
    QList<QRect> places;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(window) || !widget->isEnabled() ||
            !(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
            continue;
        controls.append(widget);
        places.append(placeInWindow(widget, window));
    }
    QList<QWidget*> chain;
    for (int i : readingOrder(places, readingArea(window)))
        chain.append(controls[i]);
    return chain;
}

bool moveFocus(QWidget* window, bool forward)
{
    const QList<QWidget*> chain = tabChain(window);
    if (chain.isEmpty())
        return false;
    const qsizetype at = chain.indexOf(window->focusWidget());
    const qsizetype n = chain.size();
    // Wraps both ways: forward from the last control gives 0, and backward adds n - 1 modulo n.
    // With no focused control in the chain, the first or last control is chosen.
    const qsizetype next = at < 0 ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    focusOn(chain[next], forward);
    return true;
}

bool moveFocusByArrow(QWidget* from, int arrowKey)
{
    QWidget* window = from->window();
    const QList<QWidget*> chain = tabChain(window);
    QList<QRect> places;
    for (QWidget* widget : chain)
        places.append(placeInWindow(widget, window));
    // When from is not in the chain, indexOf gives -1, nearestInDirection returns -1 and the focus
    // stays.
    const int to = nearestInDirection(places, int(chain.indexOf(from)), arrowKey);
    if (to < 0)
        return false;
    // Right and Down count as forward for the focus reason.
    focusOn(chain[to], arrowKey == Qt::Key_Right || arrowKey == Qt::Key_Down);
    return true;
}

} // namespace focusnav
