#pragma once

#include "glossy.h"
#include "skin_style.h"

#include <QString>
#include <functional>

class QPainter;

// Paints one picture of a frame set onto a transparent picture of the set's size.
using FramePainter = std::function<void(QPainter&, const ButtonLook&)>;

// Writes folder/base + "normal", "hover", "clicked", "disabled" and "anim01" ... as 32-bit TIFF
// pictures with premultiplied alpha. The animation frames lead from the normal look to the
// hover look (the button plays them forwards on hover and backwards when the pointer leaves).
// Returns false when a file cannot be written.
bool WriteFrameSet(const QString& folder, const QString& base, QSize size, int animFrames,
                   const FramePainter& paint);

// Writes every frame set of the skin into folder: the sets the screens load by name and the sets
// of the Skin.ini buttons. Returns false when a file cannot be written.
bool WriteSkinFrameSets(const QString& folder, const SkinStyle& style);
