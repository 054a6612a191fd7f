#include "mainwindow/game_area.h"

#include <QPainter>

void GameArea::setBackground(const QImage& picture)
{
    m_background = picture;
    update();
}

void GameArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, m_background);
}
