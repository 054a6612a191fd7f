#pragma once

#include "palette.h"

#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// How a button picture looks: one of the four states, and for hover the strength of the glow
// (0 is the normal look, 1 the full hover look; animation frames lie in between).
enum class ButtonState { Normal, Hover, Clicked, Disabled };

struct ButtonLook {
    ButtonState state = ButtonState::Normal;
    qreal glow = 0; // 0..1, the hover glow and brightening
};

// A transparent 32-bit picture to paint a frame on.
QImage TransparentPicture(QSize size);

// Paints a glossy rounded body into body: a soft shadow beneath, a vertical gradient, a bright
// gloss over the upper half, a rim light at the bottom and, with glow, a golden halo around it
// (which needs margin pixels of room around body). Clicked bodies look pressed; disabled ones
// are greyed and faded. The tone gives the shadow, glow and gloss strength of the skin.
void PaintGlossyBody(QPainter& painter, const QRectF& body, qreal radius,
                     const ButtonColours& colours, const ButtonLook& look, qreal margin,
                     const GlossTone& tone = Palette::Tone());

// The colour an icon or emblem is drawn in on a button of this look.
QColor IconColour(const ButtonLook& look, const GlossTone& tone = Palette::Tone());

// How far an icon on a pressed button moves down, so that the press reads as depth.
qreal PressOffset(const ButtonLook& look);
