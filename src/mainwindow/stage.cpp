#include "mainwindow/stage.h"

#include <QPaintEvent>
#include <QPainter>

Stage::Stage(const QImage& picture, QWidget* window) : QWidget(window), m_picture(picture)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Stage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    painter.drawImage(event->rect(), m_picture, event->rect());
}

QImage SurroundPicture(const QImage& background, const QSize& size)
{
    QImage surround(size, QImage::Format_RGB32);
    surround.fill(Qt::black);
    if (background.isNull() || size.isEmpty())
        return surround;
    const QImage scaled =
        background.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter painter(&surround);
    painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2,
                      scaled);
    painter.fillRect(surround.rect(), QColor(0, 0, 0, 110));
    return surround;
}
