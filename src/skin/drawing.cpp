#include "skin/drawing.h"

#include <QBitmap>
#include <QPainter>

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
