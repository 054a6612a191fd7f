#pragma once

#include "skin/frame_set.h"

#include <QImage>

// Pictures the screens carry themselves, drawn when first asked for: the level selector's
// strip and level lights. (Award pictures for a skin that brings none: skin/award_pictures.h.)
namespace BuiltInPictures {

// The level selector's background strip, 244 x 44, with a socket under each level button.
QImage LevelStrip();

// The level buttons' frame set (34 x 34, normal, hover, clicked, disabled): an unlit lamp that
// glows on hover and shines golden when lit. 32-bit with premultiplied alpha.
FrameSet LevelLamp();

} // namespace BuiltInPictures
