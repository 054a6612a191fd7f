#pragma once

#include <QImage>
#include <QRect>

// What the screens inside the main window need from it to draw over its backgrounds.
class Backdrop {
public:
    virtual ~Backdrop() = default;

    // The host background behind the game area, at the game area's size: the area background
    // picture when showArea is set or a game is paused, otherwise what the window itself shows
    // there.
    virtual QImage DrawBackground(bool showArea) const = 0;

    // What the main window's own surface (its background, without child widgets) shows in rect,
    // given in window coordinates.
    virtual QImage WindowSurface(const QRect& rect) const = 0;
};
