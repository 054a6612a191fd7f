#pragma once

#include "skin_style.h"

#include <QImage>
#include <QString>

// The whole-window and fixed pictures of a skin.

// The scene alone: sky (with stars and a moon at dusk, a sun by day), clouds and hills, the
// window's size.
QImage SkinScene(const SkinStyle& style);

// bg.jpg: the scene with the menu card where the menus sit and the glass side column.
QImage MenuBackground(const SkinStyle& style);

// bgarea.jpg: as the menu background, but with the area card under the game area, nearly
// opaque so the screens drawn on it read clearly.
QImage AreaBackground(const SkinStyle& style);

// BGPause.jpg: the menu card dimmed, with a large pause sign over it.
QImage PauseBackground(const SkinStyle& style);

// DialogPicture.gif: the message box's card.
QImage DialogBackground(const SkinStyle& style);

// Writes bg.jpg, bgarea.jpg, BGPause.jpg and the GIF pictures (ButtonBackground,
// ButtonHighlight, ButtonSelected, DialogPicture, WideButton, WideButtonPressed,
// VeryWideButton, VeryWideButtonPressed) into folder. Returns false when a file cannot be
// written.
bool WriteSkinPictures(const QString& folder, const SkinStyle& style);
