#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRegion>

class QPainter;

// Drawing helpers shared by the skinned screens and the animated button.

// The pixels of picture that differ from key, as a region (built from a one-bit mask).
QRegion OpaqueRegion(const QImage& picture, QRgb key);

// Copies the source rectangle (sx, sy, width, height) of source to (x, y) of destination,
// except the source pixels equal to key, which leave the destination unchanged. Copied pixels
// replace the destination's as they are (no blending). Callers pass the source's top-left
// pixel as key.
void TransparentBlt(QImage& destination, int x, int y, int width, int height, const QImage& source,
                    int sx, int sy, QRgb key);

// The same copy of a whole picture onto a painter, with its opaque region already made.
void TransparentBlt(QPainter& painter, int x, int y, const QImage& source, const QRegion& opaque);

// "Source over" with the picture's own per-pixel alpha, its colours taken as already
// multiplied by alpha: result = source + destination * (255 - alpha) / 255. Returns false,
// drawing nothing, when the picture has no alpha channel to blend with.
bool AlphaBlend(QPainter& painter, int x, int y, const QImage& source);

// A five-pointed star, point up, around centre: outer and inner are the radii of its points and
// of the corners between them.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner);
