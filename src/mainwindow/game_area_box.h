#pragma once

#include <QImage>
#include <QWidget>

// The game area: the container of the screens and the running game, painted with its own
// background (white, or the area background under it).
class GameAreaBox : public QWidget {
public:
    explicit GameAreaBox(QWidget* parent) : QWidget(parent) {}

    void setBackground(const QImage& picture);
    const QImage& background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_background;
};
