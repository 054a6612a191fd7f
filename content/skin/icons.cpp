/*
 * Draws vector emblems that are designed on a 100 x 100 grid. DrawEmblem maps the largest centred
 * square of the box onto that grid, then calls drawShape once for an optional shadow copy and once
 * for the emblem itself. drawShape draws one emblem per case in a single colour. Pen widths are
 * grid units too, so strokes scale with the box along with the shapes.
 */
#include "icons.h"

#include "palette.h"
#include "skin/drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace {

// Every emblem is designed on a 100 x 100 grid and scaled into its box.
constexpr qreal Grid = 100.0;

QPen strokePen(const QColor& colour, qreal width)
{
    // Round caps and joins soften stroke ends and corners, which also rounds the corners of filled
    // shapes that get an outline in the same colour.
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

void drawShape(QPainter& p, Emblem emblem, const QColor& c)
{
    // Pen and brush are reset before every shape so nothing carries over from the caller or from
    // the shadow pass.
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::NoPen);
    switch (emblem) {
    case Emblem::ArrowLeft:
    case Emblem::ArrowRight: {
        QPainterPath arrow;
        arrow.moveTo(22, 50);
        arrow.lineTo(52, 20);
        arrow.lineTo(52, 38);
        arrow.lineTo(80, 38);
        arrow.lineTo(80, 62);
        arrow.lineTo(52, 62);
        arrow.lineTo(52, 80);
        arrow.closeSubpath();
        if (emblem == Emblem::ArrowRight) {
            // Mirrors x to 100 - x, so the tip at x 22 moves to 78 and the arrow points right.
            QTransform mirror(-1, 0, 0, 1, Grid, 0);
            arrow = mirror.map(arrow);
        }
        // A 6-unit outline in the fill colour rounds the arrow's sharp corners.
        p.setPen(strokePen(c, 6));
        p.setBrush(c);
        p.drawPath(arrow);
        break;
    }
    case Emblem::House: {
        QPainterPath roof;
        roof.moveTo(14, 50);
        roof.lineTo(50, 16);
        roof.lineTo(86, 50);
        // The roof is an open polyline, stroked rather than filled.
        p.setPen(strokePen(c, 11));
        p.drawPath(roof);
        QPainterPath body;
        body.addRoundedRect(QRectF(27, 48, 46, 36), 4, 4);
        QPainterPath door;
        door.addRoundedRect(QRectF(43, 60, 14, 24), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Cutting the door out of the body lets the button colour show through.
        p.drawPath(body.subtracted(door));
        break;
    }
    case Emblem::Person: {
        p.setBrush(c);
        // No pen is set here, so the head and shoulders are filled only.
        p.drawEllipse(QPointF(50, 32), 17, 17);
        QPainterPath body;
        body.moveTo(18, 88);
        body.cubicTo(18, 58, 34, 54, 50, 54);
        body.cubicTo(66, 54, 82, 58, 82, 88);
        body.closeSubpath();
        p.drawPath(body);
        break;
    }
    case Emblem::Question: {
        QPainterPath hook;
        hook.moveTo(32, 36);
        hook.cubicTo(32, 14, 70, 12, 70, 34);
        hook.cubicTo(70, 48, 50, 50, 50, 64);
        p.setPen(strokePen(c, 12));
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(50, 83), 7.5, 7.5);
        break;
    }
    case Emblem::SpeakerOn:
    case Emblem::SpeakerOff: {
        QPainterPath speaker;
        speaker.moveTo(14, 38);
        speaker.lineTo(30, 38);
        speaker.lineTo(50, 18);
        speaker.lineTo(50, 82);
        speaker.lineTo(30, 62);
        speaker.lineTo(14, 62);
        speaker.closeSubpath();
        p.setPen(strokePen(c, 4));
        p.setBrush(c);
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        p.setPen(strokePen(c, 7));
        if (emblem == Emblem::SpeakerOn) {
            // Qt arc angles are in sixteenths of a degree: each arc runs from -50 to +50 degrees,
            // on the side facing away from the cone.
            p.drawArc(QRectF(46, 34, 20, 32), -50 * 16, 100 * 16);
            p.drawArc(QRectF(44, 20, 40, 60), -50 * 16, 100 * 16);
        } else {
            p.drawLine(QPointF(62, 36), QPointF(86, 64));
            p.drawLine(QPointF(86, 36), QPointF(62, 64));
        }
        break;
    }
    case Emblem::Power: {
        p.setPen(strokePen(c, 11));
        // Starting at 120 degrees and sweeping 300 leaves a 60-degree gap centred on the top,
        // where the upright line stands.
        p.drawArc(QRectF(20, 22, 60, 60), 120 * 16, 300 * 16);
        p.drawLine(QPointF(50, 14), QPointF(50, 48));
        break;
    }
    case Emblem::Pencil: {
        // The 45-degree rotation about the centre is kept inside save and restore so it stays on
        // neither the painter nor the emblem pass that follows.
        p.save();
        p.translate(50, 50);
        p.rotate(45);
        QPainterPath body;
        body.addRoundedRect(QRectF(-10, -40, 20, 54), 3, 3);
        QPainterPath tip;
        // The tip starts 4 units below the body's end at 14, leaving a thin gap between them.
        tip.moveTo(-10, 18);
        tip.lineTo(10, 18);
        tip.lineTo(0, 40);
        tip.closeSubpath();
        p.setBrush(c);
        p.drawPath(body);
        p.drawPath(tip);
        p.restore();
        break;
    }
    case Emblem::Cross: {
        p.setPen(strokePen(c, 15));
        p.drawLine(QPointF(28, 28), QPointF(72, 72));
        p.drawLine(QPointF(72, 28), QPointF(28, 72));
        break;
    }
    case Emblem::Sun: {
        p.setPen(strokePen(c, 7));
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            // Eight rays 45 degrees apart, from radius 31 to 44, clear of the disc of radius 22.
            p.drawLine(QPointF(50 + 31 * std::cos(a), 50 + 31 * std::sin(a)),
                       QPointF(50 + 44 * std::cos(a), 50 + 44 * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(50, 50), 22, 22);
        break;
    }
    case Emblem::Gear: {
        // Eight teeth round a ring with a hole.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath gear;
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            QTransform turn;
            turn.translate(50, 50);
            turn.rotateRadians(a);
            QPainterPath tooth;
            // Each tooth spans radius 24 to 44, overlapping the ring of radius 30 by six units so
            // they join.
            tooth.addRoundedRect(QRectF(-8, -44, 16, 20), 3, 3);
            gear.addPath(turn.map(tooth));
        }
        gear.addEllipse(QPointF(50, 50), 30, 30);
        QPainterPath hole;
        hole.addEllipse(QPointF(50, 50), 12, 12);
        // QPainterPath fills odd-even by default, so the places where teeth overlap the ring would
        // cancel out. simplified() first merges them into one outline, and then the hole is cut
        // out.
        p.drawPath(gear.simplified().subtracted(hole));
        break;
    }
    case Emblem::Target: {
        p.setPen(strokePen(c, 8));
        p.drawEllipse(QPointF(50, 50), 38, 38);
        p.drawEllipse(QPointF(50, 50), 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(50, 50), 8, 8);
        break;
    }
    case Emblem::Star: {
        p.setPen(strokePen(c, 5));
        p.setBrush(c);
        p.drawPath(StarPath(QPointF(50, 53), 44, 19));
        break;
    }
    case Emblem::Chart: {
        p.setBrush(c);
        // All three bars end at y 86, and the axis sits below them at 92.
        p.drawRoundedRect(QRectF(16, 58, 16, 28), 3, 3);
        p.drawRoundedRect(QRectF(42, 40, 16, 46), 3, 3);
        p.drawRoundedRect(QRectF(68, 20, 16, 66), 3, 3);
        p.setPen(strokePen(c, 5));
        p.drawLine(QPointF(10, 92), QPointF(90, 92));
        break;
    }
    case Emblem::Puzzle: {
        QPainterPath piece;
        piece.addRoundedRect(QRectF(18, 30, 52, 52), 6, 6);
        QPainterPath knobTop;
        knobTop.addEllipse(QPointF(44, 26), 11, 11);
        QPainterPath knobRight;
        knobRight.addEllipse(QPointF(74, 56), 11, 11);
        QPainterPath notch;
        notch.addEllipse(QPointF(18, 56), 9, 9);
        p.setBrush(c);
        // Knobs on the top and right are joined to the square, and a notch is cut into the middle
        // of the left edge.
        p.drawPath(piece.united(knobTop).united(knobRight).subtracted(notch));
        break;
    }
    case Emblem::Tick: {
        QPainterPath tick;
        tick.moveTo(18, 52);
        tick.lineTo(40, 74);
        tick.lineTo(84, 26);
        p.setPen(strokePen(c, 15));
        p.drawPath(tick);
        break;
    }
    case Emblem::Trophy: {
        QPainterPath cup;
        cup.moveTo(28, 14);
        cup.lineTo(72, 14);
        cup.cubicTo(72, 48, 62, 60, 50, 60);
        cup.cubicTo(38, 60, 28, 48, 28, 14);
        p.setBrush(c);
        p.drawPath(cup);
        // The stem starts at 58, inside the cup, which reaches down to 60, so the two join without
        // a seam.
        p.drawRect(QRectF(45, 58, 10, 16));
        p.drawRoundedRect(QRectF(32, 74, 36, 12), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(strokePen(c, 6));
        // Two half-ellipse handles: the left one sweeps from 90 degrees through the left side, and
        // the right one from -90 through the right side.
        p.drawArc(QRectF(14, 18, 22, 24), 90 * 16, 180 * 16);
        p.drawArc(QRectF(64, 18, 22, 24), -90 * 16, 180 * 16);
        break;
    }
    case Emblem::Pause: {
        p.setBrush(c);
        p.drawRoundedRect(QRectF(24, 18, 18, 64), 5, 5);
        p.drawRoundedRect(QRectF(58, 18, 18, 64), 5, 5);
        break;
    }
    case Emblem::Sprout: {
        p.setPen(strokePen(c, 7));
        QPainterPath stem;
        stem.moveTo(50, 90);
        stem.cubicTo(50, 70, 48, 56, 50, 44);
        p.drawPath(stem);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPainterPath left;
        left.moveTo(49, 52);
        left.cubicTo(34, 56, 12, 46, 12, 22);
        // Each leaf is closed by a second curve that returns to its starting point on the stem.
        left.cubicTo(34, 20, 48, 32, 49, 52);
        QPainterPath right;
        right.moveTo(51, 44);
        right.cubicTo(54, 22, 70, 10, 90, 12);
        right.cubicTo(90, 36, 72, 48, 51, 44);
        p.drawPath(left);
        p.drawPath(right);
        break;
    }
    }
}

} // namespace

void DrawEmblem(QPainter& painter, Emblem emblem, const QRectF& box, const QColor& colour,
                bool shadow)
{
    // Uses the shorter side, so a 40 x 30 box gives a 30-unit square, a scale of 0.3, and an
    // origin 15 px left of and above the box centre.
    const qreal side = std::min(box.width(), box.height());
    const qreal scale = side / Grid;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(scale, scale);
    if (shadow) {
        QColor dark = Palette::Shadow;
        // The shadow's alpha follows the colour's alpha, so a faint emblem gets a fainter shadow.
        // Its colour is always Palette::Shadow, not the skin's tone.
        dark.setAlphaF(0.35f * colour.alphaF());
        painter.save();
        // Divided by the scale so the shift is 1.3 device pixels at any box size.
        painter.translate(0, 1.3 / scale); // about one pixel and a third down
        drawShape(painter, emblem, dark);
        painter.restore();
    }
    drawShape(painter, emblem, colour);
    painter.restore();
}
