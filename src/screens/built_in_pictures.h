#pragma once

#include "skin/frame_set.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

// Pictures the screens carry themselves, drawn when first asked for: the level selector's
// strip and level lights, and plain award pictures for skins that bring none of their own.
namespace BuiltInPictures {

// The level selector's background strip, 244 x 44, with a socket under each level button.
QImage LevelStrip();

// The level buttons' frame set (34 x 34, normal, hover, clicked, disabled): an unlit lamp that
// glows on hover and shines golden when lit. 32-bit with premultiplied alpha.
FrameSet LevelLamp();

enum class Award { Crown, Trophy, Medal, Star };

// A 20 x 20 award picture on the key colour kAwardKey (its top-left pixel), for drawing with
// that key colour.
QImage AwardPicture(Award award);
inline const QColor kAwardKey(0x14, 0x26, 0x4a);

} // namespace BuiltInPictures

// A five-pointed star, point up, around centre.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner);
