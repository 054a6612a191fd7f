#pragma once

#include "hosting/screen_mode.h"

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

// What the game lifecycle and the framework object ask of the window the game runs in: its
// screen mode, its panels, the game area and its backgrounds, and the debug list.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual ScreenMode GameMode() const = 0;
    // The full switch to a mode: buttons, panels and backgrounds follow.
    virtual void SetGameMode(ScreenMode mode) = 0;
    // Only the mode number changes (pausing and continuing keep the screen's buttons).
    virtual void SetModeQuietly(ScreenMode mode) = 0;
    // The mode the instructions were opened from.
    virtual ScreenMode ReturnMode() const = 0;
    // Shows one of the large panels, or none.
    virtual void ShowPanel(Panel panel) = 0;
    // Rebuilds the in-game panel buttons for the current mode.
    virtual void MakePanel() = 0;
    // Places everything in the window again (a game was loaded).
    virtual void LayoutWindow() = 0;
    // Shows the game area's background (a plugin game was created).
    virtual void PaintGameAreaBackground() = 0;
    // The game area: parent of the game, in window coordinates at gameAreaRect().
    virtual QWidget* gameArea() const = 0;
    virtual QRect gameAreaRect() const = 0;
    // The window as a whole: the parent of dialogs, minimised by the player.
    virtual QWidget* windowWidget() = 0;
    // What lies behind the game area, at its size: the area background when showArea is true or
    // the game is paused, else the window's surface as it shows.
    virtual QImage DrawBackground(bool showArea) const = 0;
    // The game area's own surface, at its size: white with the white background setting on,
    // else the area background under it.
    virtual QImage GameAreaSurface() const = 0;
    // A line at the end of the debug list.
    virtual void ShowDebug(const QString& mess) = 0;
};
