/*
 * Builds glossy button bodies from layers: small colour helpers feed PaintGlossyBody, which draws
 * a shadow halo, an optional hover halo, a vertical gradient, then either an inner shadow or a rim
 * light, a gloss band and finally the outline. Each layer's colours depend on the ButtonLook
 * state, and glow brightens the normal look step by step for animation frames. The painter is
 * saved on entry and restored on exit, so opacity, clipping and render hints set here do not reach
 * the caller. IconColour and PressOffset tell emblem painters how to match the same states.
 */
#include "glossy.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// Clamps alpha to 0..1 first, because halo and gloss strengths are products of several factors and
// setAlphaF needs a value in that range.
QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return colour;
}

// Linear blend of the red, green and blue channels: t 0 gives a, t 1 gives b, 0.18 moves 18% of
// the way. The result is fully opaque whatever the inputs' alpha.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor greyed(const QColor& colour)
{
    const float lightness = colour.lightnessF();
    return QColor::fromHslF(colour.hslHueF() < 0 ? 0 : colour.hslHueF(), 0.12f,
                            0.35f + lightness * 0.45f);
}

// Concentric rounded outlines whose alpha falls off outwards: a soft halo or shadow.
void paintHalo(QPainter& painter, const QRectF& body, qreal radius, qreal margin,
               const QColor& colour, qreal strength, QPointF offset)
{
    // One ring per pixel of margin and at least one. Rings are filled rounded rectangles drawn
    // from the outside in, so inner rings stack on outer ones. With margin 4, the outermost ring
    // (i 4) has f 0.22 and alpha about 0.04 times strength, and the innermost (i 1) has f 0.89 and
    // alpha about 0.63 times strength.
    const int steps = std::max(1, static_cast<int>(std::ceil(margin)));
    painter.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const qreal f = 1.0 - (i - 0.5) / (steps + 0.5);
        painter.setBrush(withAlpha(colour, strength * f * f / steps * 3.2));
        const QRectF ring = body.adjusted(-i, -i, i, i).translated(offset);
        painter.drawRoundedRect(ring, radius + i, radius + i);
    }
}

} // namespace

// QImage memory starts undefined, so the fill is what makes the unpainted pixels transparent.
QImage TransparentPicture(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

QColor IconColour(const ButtonLook& look, const GlossTone& tone)
{
    // Disabled buttons always get this fixed pale colour and ignore the tone's icon colour.
    if (look.state == ButtonState::Disabled)
        return QColor(0xf0, 0xf2, 0xf6);
    return tone.icon;
}

qreal PressOffset(const ButtonLook& look)
{
    // Clicked emblems shift down one pixel. Every other state gives 0.
    return look.state == ButtonState::Clicked ? 1.0 : 0.0;
}

void PaintGlossyBody(QPainter& painter, const QRectF& body, qreal radius,
                     const ButtonColours& colours, const ButtonLook& look, qreal margin,
                     const GlossTone& tone)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const bool pressed = look.state == ButtonState::Clicked;
    const bool disabled = look.state == ButtonState::Disabled;
    // Pressed and disabled bodies never glow, whatever look.glow says.
    const qreal glow = disabled || pressed ? 0.0 : std::clamp(look.glow, 0.0, 1.0);

    // Applies to every later layer, halos and outline included, until the restore at the end.
    if (disabled)
        painter.setOpacity(0.62);

    // Shadow beneath (smaller when pressed), then the hover halo around the body.
    if (margin > 0.5) {
        // Halos only fit when there is at least about a pixel of margin. The shadow sits 1.5 px
        // low, or 0.5 px when pressed so the body seems closer to the surface.
        paintHalo(painter, body, radius, margin, tone.shadow, pressed ? 0.25 : 0.5,
                  QPointF(0, pressed ? 0.5 : 1.5));
        if (glow > 0)
            paintHalo(painter, body, radius, margin, tone.glow, 0.95 * glow, QPointF());
    }

    QColor top = colours.top;
    QColor bottom = colours.bottom;
    QColor border = colours.border;
    if (disabled) {
        top = greyed(top);
        bottom = greyed(bottom);
        border = greyed(border);
    } else if (pressed) {
        // Pressing turns the gradient round: a darker bottom colour at the top, and a bottom
        // colour moved 45% towards the top colour. The border keeps its colour.
        top = colours.bottom.darker(112);
        bottom = mix(colours.bottom, colours.top, 0.45);
    } else {
        top = mix(top, Qt::white, 0.18 * glow);
        bottom = mix(bottom, colours.top, 0.22 * glow);
        border = mix(border, tone.glow.darker(112), 0.85 * glow);
    }

    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);

    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);

    // From here the inner shadow, rim light and gloss are clipped to the body shape so they cannot
    // spill onto the halo.
    painter.setClipPath(shape);
    if (pressed) {
        // An inner shadow along the top edge.
        QLinearGradient inner(body.topLeft(),
                              QPointF(body.left(), body.top() + body.height() * 0.35));
        inner.setColorAt(0, withAlpha(tone.shadow, 0.45));
        inner.setColorAt(1, withAlpha(tone.shadow, 0.0));
        painter.setBrush(inner);
        painter.drawRect(body);
    } else {
        // Rim light rising from the bottom edge.
        QRadialGradient rim(QPointF(body.center().x(), body.bottom()), body.width() * 0.55);
        rim.setColorAt(0, withAlpha(mix(colours.top, Qt::white, 0.5), 0.55 + 0.2 * glow));
        rim.setColorAt(1, withAlpha(colours.top, 0.0));
        painter.save();
        painter.translate(0, body.bottom());
        // Squeezes the circular rim gradient vertically about the bottom edge into a flat glow.
        // For a 116 x 28 body the factor is 28/116*1.6, about 0.39, for a horizontal radius of
        // 63.8 px.
        painter.scale(1.0, std::min(1.0, body.height() / body.width() * 1.6));
        painter.translate(0, -body.bottom());
        painter.setBrush(rim);
        // The rectangle reaches four body heights above the top because the squeeze pulls it
        // towards the bottom edge. For the 116 x 28 body it still spans about 1.9 body heights
        // after scaling.
        painter.drawRect(body.adjusted(-body.width(), -body.height() * 4, body.width(), 0));
        painter.restore();
    }

    // Gloss over the upper half.
    const qreal inset = std::max(1.0, std::min(body.width(), body.height()) * 0.06);
    QRectF glossRect = body.adjusted(inset, inset, -inset, 0);
    glossRect.setHeight(body.height() * 0.48);
    QPainterPath gloss;
    const qreal glossRadius = std::max(0.0, radius - inset);
    gloss.addRoundedRect(glossRect, glossRadius, glossRadius);
    QLinearGradient shine(glossRect.topLeft(), glossRect.bottomLeft());
    // tone.gloss scales both gradient stops, so a tone below 1 gives a satin rather than a full
    // shine.
    shine.setColorAt(0, withAlpha(Qt::white, tone.gloss * (pressed ? 0.22 : 0.62 + 0.1 * glow)));
    shine.setColorAt(1, withAlpha(Qt::white, tone.gloss * (pressed ? 0.02 : 0.08)));
    painter.setBrush(shine);
    painter.drawPath(gloss);
    // Clipping goes off before the outline so the pen is not cut in half along the path.
    painter.setClipping(false);

    // Pen width is 1/30 of the shorter side and never below one pixel: 28 gives 1, 90 gives 3.
    QPen outline(border, std::max(1.0, std::min(body.width(), body.height()) / 30.0));
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    painter.restore();
}
