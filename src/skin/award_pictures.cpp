/*
 * Draws the four award pictures by hand. Each one is painted as vector paths on a 100 x 100 grid
 * onto an image filled with the key colour, then scaled down to 20 x 20 with smoothing and stored
 * without alpha. AwardPicture picks the picture. The helpers give every picture the same layering:
 * shadow first, then the body outlined by a rim pen and filled with a metal gradient, then a sheen
 * on top. Each picture is built fresh on every call; nothing is cached or shared between calls.
 */
#include "skin/award_pictures.h"

#include "skin/drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <functional>

namespace {

// Drawn on a 100 x 100 grid at five times the final size, then reduced with smoothing: the
// edges come out soft against the key colour instead of stair-stepped.
constexpr int kFinal = 20;
// With kFinal 20 the canvas is 20 × 5 = 100 pixels, so draw() scales by 100 / 100 = 1. Changing
// kFinal to 32 gives a 160-pixel canvas and a scale of 1.6, and the shapes keep their proportions.
constexpr int kOversample = 5;
constexpr qreal kGrid = 100.0;

const QColor kGoldLight{0xff, 0xf0, 0xa0};
const QColor kGold{0xf6, 0xc0, 0x3a};
const QColor kGoldDeep{0xc9, 0x7a, 0x0a};
const QColor kGoldRim{0x6e, 0x3c, 0x00};
const QColor kSilverLight{0xff, 0xff, 0xff};
const QColor kSilver{0xc6, 0xd0, 0xdc};
const QColor kSilverDeep{0x7c, 0x8a, 0x9e};
const QColor kSilverRim{0x3a, 0x44, 0x58};
const QColor kRuby{0xe8, 0x2a, 0x48};
const QColor kSapphire{0x3a, 0x8c, 0xff};
const QColor kShadow{0x0a, 0x1a, 0x38};

// top and bottom are grid coordinates. The light colour sits at top, the mid colour 45% of the way
// down, and the deep colour at bottom.
QLinearGradient metal(qreal top, qreal bottom, const QColor& light, const QColor& mid,
                      const QColor& deep)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, light);
    gradient.setColorAt(0.45, mid);
    gradient.setColorAt(1, deep);
    return gradient;
}

// A soft dark shadow of a shape, one step down and right, so the picture stands off the glass.
void shadow(QPainter& p, const QPainterPath& shape)
{
    // Leaves the pen off and the brush set to the shadow colour. Every caller sets both again
    // before drawing the body.
    QColor dark = kShadow;
    dark.setAlphaF(0.45f);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    // The offset is in grid units: 2.5 and 4 become 0.5 and 0.8 pixels after the five-fold
    // reduction.
    p.drawPath(shape.translated(2.5, 4));
}

// A white sheen clipped to a shape's upper part.
void sheen(QPainter& p, const QPainterPath& shape, qreal top, qreal bottom)
{
    // save and restore keep the clip from cutting off anything drawn after the sheen.
    p.save();
    p.setClipPath(shape);
    QLinearGradient gloss(0, top, 0, bottom);
    gloss.setColorAt(0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The rectangle spans the whole grid width. The clip limits it to the shape, and the gradient
    // fades from alpha 170 at top to nothing at bottom.
    p.drawRect(QRectF(0, top, kGrid, bottom - top));
    p.restore();
}

QImage draw(const QColor& key, const std::function<void(QPainter&)>& paint)
{
    QImage large(kFinal * kOversample, kFinal * kOversample, QImage::Format_ARGB32_Premultiplied);
    // Filling with the key before painting means the antialiased edges blend towards the key
    // colour, and the reduction then carries that blend into the final pixels.
    large.fill(key);
    {
        QPainter p(&large);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(large.width() / kGrid, large.height() / kGrid);
        paint(p);
    }
    // The conversion drops alpha, so the result is fully opaque and only the key colour marks the
    // background.
    QImage picture = large.scaled(kFinal, kFinal, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    // The corner the program reads the key from is exactly the key.
    picture.setPixelColor(0, 0, key);
    return picture;
}

QImage star(const QColor& key)
{
    return draw(key, [](QPainter& p) {
        const QPainterPath star = StarPath({50, 54}, 46, 20);
        // Shadow, then body, then sheen: in any other order the gloss would be hidden under the
        // fill, or the shadow would darken the body.
        shadow(p, star);
        p.setPen(QPen(kGoldRim, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(metal(8, 96, kGoldLight, kGold, kGoldDeep));
        p.drawPath(star);
        sheen(p, star, 8, 52);
    });
}

QImage medal(const QColor& key)
{
    return draw(key, [](QPainter& p) {
        // Ribbon: two bands crossing behind the disc.
        QPainterPath left;
        left.moveTo(18, 2);
        left.lineTo(40, 2);
        left.lineTo(58, 50);
        left.lineTo(38, 56);
        left.closeSubpath();
        QPainterPath right;
        right.moveTo(82, 2);
        right.lineTo(60, 2);
        right.lineTo(42, 50);
        right.lineTo(62, 56);
        right.closeSubpath();
        p.setPen(QPen(QColor(0x5a, 0x10, 0x20), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kRuby);
        p.drawPath(left);
        p.setPen(QPen(QColor(0x10, 0x2a, 0x6a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kSapphire);
        p.drawPath(right);

        QPainterPath disc;
        disc.addEllipse(QPointF(50, 66), 31, 31);
        shadow(p, disc);
        p.setPen(QPen(kSilverRim, 5));
        p.setBrush(metal(35, 97, kSilverLight, kSilver, kSilverDeep));
        p.drawPath(disc);
        p.setPen(QPen(kSilverDeep, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(50, 66), 22, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(kSilverDeep);
        p.drawPath(StarPath({50, 68}, 15, 6.5));
        // The sheen runs from the disc's top edge (35) to just below its centre (66), so only the
        // upper half shines.
        sheen(p, disc, 35, 64);
    });
}

QImage trophy(const QColor& key)
{
    return draw(key, [](QPainter& p) {
        QPainterPath cup;
        cup.moveTo(22, 6);
        cup.lineTo(78, 6);
        cup.cubicTo(78, 46, 66, 60, 50, 60);
        cup.cubicTo(34, 60, 22, 46, 22, 6);
        cup.closeSubpath();
        QPainterPath stem;
        stem.addRect(QRectF(43, 58, 14, 18));
        QPainterPath base;
        base.addRoundedRect(QRectF(24, 76, 52, 18), 5, 5);
        QPainterPath handles;
        handles.addEllipse(QRectF(5, 12, 26, 28));
        handles.addEllipse(QRectF(69, 12, 26, 28));
        QPainterPath holes;
        holes.addEllipse(QRectF(12, 18, 13, 16));
        holes.addEllipse(QRectF(75, 18, 13, 16));
        // The handles minus their holes leave two rings. Uniting everything into one path means
        // the rim pen traces a single outer outline, with no lines where the stem (58 to 76)
        // overlaps the cup bottom at 60 and the base at 76.
        const QPainterPath body = cup.united(stem).united(base).united(handles.subtracted(holes));
        shadow(p, body);
        p.setPen(QPen(kGoldRim, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(metal(6, 94, kGoldLight, kGold, kGoldDeep));
        p.drawPath(body);
        // A darker plate on the base.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8a, 0x50, 0x06));
        p.drawRoundedRect(QRectF(36, 81, 28, 8), 2, 2);
        // Only the cup gets the sheen; the stem, handles and base keep the plain gradient.
        sheen(p, cup, 6, 34);
    });
}

QImage crown(const QColor& key)
{
    return draw(key, [](QPainter& p) {
        QPainterPath crown;
        crown.moveTo(10, 84);
        crown.lineTo(5, 30);
        crown.lineTo(30, 52);
        crown.lineTo(50, 16);
        crown.lineTo(70, 52);
        crown.lineTo(95, 30);
        crown.lineTo(90, 84);
        crown.closeSubpath();
        QPainterPath band;
        band.addRoundedRect(QRectF(8, 72, 84, 20), 5, 5);
        QPainterPath pearls;
        pearls.addEllipse(QPointF(5, 27), 7, 7);
        pearls.addEllipse(QPointF(50, 12), 8, 8);
        pearls.addEllipse(QPointF(95, 27), 7, 7);
        // The pearls sit on the tips at 30 and 16 and are united with the body, so the rim pen
        // outlines them as part of the crown.
        const QPainterPath body = crown.united(band).united(pearls);
        shadow(p, body);
        p.setPen(QPen(kGoldRim, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(metal(6, 92, kGoldLight, kGold, kGoldDeep));
        p.drawPath(body);
        // Jewels on the band: a ruby between two sapphires, each with a glint.
        const auto jewel = [&p](QPointF at, qreal r, const QColor& colour) {
            // Moving the gradient centre up-left by a third of the radius, with a radius of 1.4 r,
            // puts the lighter colour towards the upper left of each stone.
            QRadialGradient stone(at - QPointF(r / 3, r / 3), r * 1.4);
            stone.setColorAt(0, colour.lighter(170));
            stone.setColorAt(1, colour.darker(140));
            p.setPen(QPen(kGoldRim, 2));
            p.setBrush(stone);
            p.drawEllipse(at, r, r);
        };
        jewel({50, 82}, 9, kRuby);
        jewel({24, 82}, 6.5, kSapphire);
        jewel({76, 82}, 6.5, kSapphire);
        // Clipped to the pointed outline only, so the band and its jewels get no gloss.
        sheen(p, crown, 16, 58);
    });
}

} // namespace

QImage AwardPicture(Award award, const QColor& key)
{
    // There is no default case: Award::Star, and any value outside the enum, reaches the star
    // after the switch.
    switch (award) {
    case Award::Crown:
        return crown(key);
    case Award::Trophy:
        return trophy(key);
    case Award::Medal:
        return medal(key);
    case Award::Star:
        break;
    }
    return star(key);
}
