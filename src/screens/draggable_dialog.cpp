#include "screens/draggable_dialog.h"

#include <QMouseEvent>
#include <QScreen>

bool DraggableDialog::startDrag(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
    return true;
}

bool DraggableDialog::drag(QMouseEvent* event)
{
    if (!m_dragging)
        return false;
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false;
        return false;
    }
    move(event->globalPosition().toPoint() - m_dragOffset);
    return true;
}

void DraggableDialog::endDrag(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void DraggableDialog::mousePressEvent(QMouseEvent* event)
{
    if (!startDrag(event))
        QDialog::mousePressEvent(event);
}

void DraggableDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag(event))
        QDialog::mouseMoveEvent(event);
}

void DraggableDialog::mouseReleaseEvent(QMouseEvent* event)
{
    endDrag(event);
    QDialog::mouseReleaseEvent(event);
}

void DraggableDialog::placeOver(QWidget* parent)
{
    QRect area;
    if (parent)
        area = parent->window()->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}
