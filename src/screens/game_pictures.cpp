#include "screens/game_pictures.h"

#include "skin/drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace GamePictures {

namespace {

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

struct StripColours {
    QColor top;
    QColor middle;
    QColor bottom;
    QColor rim;
};

StripColours coloursOf(Strip strip)
{
    if (strip == Strip::Green)
        return {QColor(0x8d, 0xd8, 0x6e), QColor(0x4c, 0xaf, 0x3e), QColor(0x2f, 0x86, 0x2c),
                QColor(0x1f, 0x5e, 0x1f)};
    return {QColor(0xf4, 0x94, 0x84), QColor(0xd9, 0x4a, 0x3c), QColor(0xaa, 0x2a, 0x24),
            QColor(0x7a, 0x1a, 0x18)};
}

} // namespace

QImage SummaryStrip(Strip strip, QColor key)
{
    key.setAlpha(255);
    QImage picture(kStripWidth, kStripHeight, QImage::Format_RGB32);
    picture.fill(key);
    const StripColours colours = coloursOf(strip);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(0.5, 0.5, kStripWidth - 1, kStripHeight - 1);
    const qreal radius = 6;
    QLinearGradient fill(0, 0, 0, kStripHeight);
    fill.setColorAt(0, colours.top);
    fill.setColorAt(0.45, colours.middle);
    fill.setColorAt(1, colours.bottom);
    p.setPen(QPen(colours.rim, 1));
    p.setBrush(fill);
    p.drawRoundedRect(body, radius, radius);

    // Gloss over the upper half, fading downwards.
    QLinearGradient gloss(0, 1.5, 0, kStripHeight / 2.0);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.45));
    gloss.setColorAt(1, withAlpha(Qt::white, 0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(2, 1.5, kStripWidth - 4, kStripHeight / 2.0 - 1), radius - 1.5,
                      radius - 1.5);
    p.end();

    // Whatever the smoothing made of the corner, it stays the key.
    picture.setPixelColor(0, 0, key);
    return picture;
}

QImage AwardStar(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (size <= 0)
        return picture;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Designed on a 48-unit square.
    const qreal scale = size / 48.0;
    p.scale(scale, scale);

    const QPointF centre(24, 25.5);
    const QPainterPath star = StarPath(centre, 21, 9);

    // Soft shadow below.
    for (int i = 3; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(0x5a, 0x34, 0x00), 0.09));
        p.drawPath(StarPath(centre + QPointF(0, 1.2 * i), 21 + 0.4 * i, 9 + 0.4 * i));
    }

    QRadialGradient gold(centre.x() - 5, centre.y() - 8, 26);
    gold.setColorAt(0, QColor(0xff, 0xf6, 0xb8));
    gold.setColorAt(0.45, QColor(0xff, 0xcf, 0x3a));
    gold.setColorAt(1, QColor(0xe0, 0x8a, 0x10));
    p.setPen(QPen(QColor(0xa8, 0x5c, 0x08), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(star);

    // Facets: one half of each point a little darker, for depth.
    p.setClipPath(star);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        const qreal outerAngle = -M_PI / 2 + i * 2 * M_PI / 5;
        const qreal innerAngle = outerAngle + M_PI / 5;
        QPainterPath facet;
        facet.moveTo(centre);
        facet.lineTo(centre + QPointF(21 * std::cos(outerAngle), 21 * std::sin(outerAngle)));
        facet.lineTo(centre + QPointF(9 * std::cos(innerAngle), 9 * std::sin(innerAngle)));
        facet.closeSubpath();
        p.setBrush(withAlpha(QColor(0xb8, 0x6a, 0x00), 0.22));
        p.drawPath(facet);
    }

    // A glint on the upper left.
    QRadialGradient glint(centre.x() - 6, centre.y() - 9, 7);
    glint.setColorAt(0, withAlpha(Qt::white, 0.85));
    glint.setColorAt(1, withAlpha(Qt::white, 0));
    p.setBrush(glint);
    p.drawEllipse(QPointF(centre.x() - 6, centre.y() - 9), 7, 7);
    return picture;
}

} // namespace GamePictures
