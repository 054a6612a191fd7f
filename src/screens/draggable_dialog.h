#pragma once

#include <QDialog>
#include <QPoint>

class QMouseEvent;

// A frameless dialog, centred over its owner's window, that moves as by a title bar when the
// left button drags its background.
// Subclasses may pass the mouse events of their own texts to startDrag, drag and endDrag so
// that those move the dialog as well.
class DraggableDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // True when the event started, continued or ended a drag.
    bool startDrag(QMouseEvent* event);
    bool drag(QMouseEvent* event);
    void endDrag(QMouseEvent* event);
    void stopDragging() { m_dragging = false; }
    // Centres the dialog over the window of parent, or over the screen without one.
    void placeOver(QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_dragOffset;
};
