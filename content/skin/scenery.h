#pragma once

#include <QImage>
#include <QString>

// The whole-window and fixed pictures of the default skin.

// The meadow scene alone: sky, sun, clouds and hills, the window's size.
QImage MeadowScene();

// bg.jpg: the scene with a frosted card where the menus sit and the glass side column.
QImage MenuBackground();

// bgarea.jpg: as the menu background, but the card under the game area is nearly opaque so
// the screens drawn on it read clearly.
QImage AreaBackground();

// BGPause.jpg: the scene dimmed, with a large pause sign over the card.
QImage PauseBackground();

// DialogPicture.gif: the message box's light card.
QImage DialogBackground();

// Writes bg.jpg, bgarea.jpg, BGPause.jpg and the GIF pictures (ButtonBackground,
// ButtonHighlight, ButtonSelected, DialogPicture, WideButton, WideButtonPressed,
// VeryWideButton, VeryWideButtonPressed) into folder. Returns false when a file cannot be
// written.
bool WriteSkinPictures(const QString& folder);
