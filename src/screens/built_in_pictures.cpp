#include "screens/built_in_pictures.h"

#include "skin/drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace BuiltInPictures {

namespace {

constexpr int kLampSize = 34;
constexpr int kLampLefts[] = {16, 60, 104, 148, 192};
constexpr int kLampTop = 5;

const QColor kGold(0xff, 0xc8, 0x3c);
const QColor kGoldDeep(0xd9, 0x84, 0x12);
const QColor kNight(0x0d, 0x1c, 0x3c);

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QImage transparent(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

enum class LampState { Unlit, Hover, Lit, Disabled };

QImage lamp(LampState state)
{
    QImage picture = transparent({kLampSize, kLampSize});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(17, 16.5);
    const qreal radius = 14;
    if (state == LampState::Disabled)
        p.setOpacity(0.55);

    // Soft halo: golden around a lit or hovered lamp, a dark shadow under an unlit one.
    const bool glowing = state == LampState::Lit || state == LampState::Hover;
    QRadialGradient halo(centre + QPointF(0, glowing ? 0 : 1), radius + 3);
    const QColor haloColour = glowing ? kGold : kNight;
    halo.setColorAt(0.75, withAlpha(haloColour, state == LampState::Hover ? 0.75 : 0.6));
    halo.setColorAt(1, withAlpha(haloColour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius + 3, radius + 3);

    // The body: a glass bead, dark when unlit, golden when lit.
    QLinearGradient body(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    if (state == LampState::Lit) {
        body.setColorAt(0, QColor(0xff, 0xe6, 0x8a));
        body.setColorAt(1, kGoldDeep);
    } else if (state == LampState::Hover) {
        body.setColorAt(0, QColor(0x6a, 0x86, 0xc4));
        body.setColorAt(1, QColor(0x2a, 0x3f, 0x78));
    } else if (state == LampState::Disabled) {
        body.setColorAt(0, QColor(0x8a, 0x90, 0x9c));
        body.setColorAt(1, QColor(0x4c, 0x52, 0x5e));
    } else {
        body.setColorAt(0, QColor(0x4a, 0x62, 0x9c));
        body.setColorAt(1, QColor(0x1a, 0x2a, 0x55));
    }
    p.setBrush(body);
    p.setPen(
        QPen(state == LampState::Lit ? QColor(0xa8, 0x5c, 0x08) : QColor(0x0b, 0x16, 0x30), 1.2));
    p.drawEllipse(centre, radius, radius);

    // The star in the middle: white on a lit lamp, a faint outline otherwise.
    const QPainterPath star = StarPath(centre + QPointF(0, 1), 8.5, 3.8);
    if (state == LampState::Lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(QColor(0x7a, 0x3c, 0x00), 0.45));
        p.drawPath(star.translated(0, 1));
        p.setBrush(Qt::white);
        p.drawPath(star);
    } else {
        p.setBrush(withAlpha(Qt::white, state == LampState::Hover ? 0.35 : 0.16));
        p.setPen(QPen(withAlpha(Qt::white, state == LampState::Hover ? 0.9 : 0.55), 1.1));
        p.drawPath(star);
    }

    // Gloss over the upper half.
    QLinearGradient gloss(centre.x(), centre.y() - radius + 1, centre.x(), centre.y());
    gloss.setColorAt(0, withAlpha(Qt::white, 0.6));
    gloss.setColorAt(1, withAlpha(Qt::white, 0.04));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(
        QRectF(centre.x() - radius + 3.5, centre.y() - radius + 1.5, 2 * radius - 7, radius - 1));
    return picture;
}

} // namespace

QImage LevelStrip()
{
    QImage picture = transparent({244, 44});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF strip(1, 1, 242, 42);
    QLinearGradient fill(strip.topLeft(), strip.bottomLeft());
    fill.setColorAt(0, withAlpha(QColor(0x2c, 0x44, 0x7c), 0.85));
    fill.setColorAt(1, withAlpha(kNight, 0.9));
    p.setBrush(fill);
    p.setPen(QPen(withAlpha(Qt::white, 0.28), 1));
    p.drawRoundedRect(strip, 21, 21);
    p.setPen(Qt::NoPen);
    for (const int left : kLampLefts) {
        QRadialGradient socket(QPointF(left + 17, kLampTop + 17.5), 17);
        socket.setColorAt(0.7, withAlpha(Qt::black, 0.45));
        socket.setColorAt(1, withAlpha(Qt::black, 0));
        p.setBrush(socket);
        p.drawEllipse(QPointF(left + 17, kLampTop + 17.5), 17, 17);
    }
    return picture;
}

FrameSet LevelLamp()
{
    FrameSet frames;
    frames.Add(lamp(LampState::Unlit));
    frames.Add(lamp(LampState::Hover));
    frames.Add(lamp(LampState::Lit));
    frames.Add(lamp(LampState::Disabled));
    return frames;
}

} // namespace BuiltInPictures
