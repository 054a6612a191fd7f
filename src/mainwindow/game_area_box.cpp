#include "mainwindow/game_area_box.h"

#include <QPainter>

void GameAreaBox::setBackground(const QImage& picture)
{
    m_background = picture;
    update();
}

void GameAreaBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), Qt::white);
    else
        painter.drawImage(0, 0, m_background);
}
