/*
 * Colour-key copying, alpha blending and a star outline for painting. The image form of
 * TransparentBlt crops the source rectangle and turns its non-key pixels into a region with
 * OpaqueRegion. It then draws through the painter form, which clips to that region and writes with
 * Source composition, so copied pixels replace the destination's.
 */
#include "skin/drawing.h"

#include <QBitmap>
#include <QPainter>
#include <QtMath>
#include <cmath>

QRegion OpaqueRegion(const QImage& picture, QRgb key)
{
    if (picture.isNull())
        return {};
    // As a bitmap, the key-colour pixels of this mask are the cleared ones: the region holds the
    // rest.
    return QRegion(QBitmap::fromImage(picture.createMaskFromColor(key, Qt::MaskInColor)));
}

void TransparentBlt(QPainter& painter, int x, int y, const QImage& source, const QRegion& opaque)
{
    painter.save();
    // IntersectClip keeps any clip the caller already set; save and restore hand the painter back
    // unchanged.
    painter.setClipRegion(opaque.translated(x, y), Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(x, y, source);
    painter.restore();
}

void TransparentBlt(QImage& destination, int x, int y, int width, int height, const QImage& source,
                    int sx, int sy, QRgb key)
{
    if (destination.isNull() || source.isNull() || width <= 0 || height <= 0)
        return;
    const QImage part = source.copy(sx, sy, width, height);
    QPainter painter(&destination);
    TransparentBlt(painter, x, y, part, OpaqueRegion(part, key));
}

bool AlphaBlend(QPainter& painter, int x, int y, const QImage& source)
{
    if (source.isNull() || !source.hasAlphaChannel())
        return false;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, source);
    painter.restore();
    return true;
}

QPainterPath StarPath(QPointF centre, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up at -90 degrees. Even indices take the
        // outer radius, so corner 0 is the top point.
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const qreal r = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}
