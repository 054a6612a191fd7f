#pragma once

#include "screens/backdrop.h"
#include "skin/cskin.h"

// What the main window gives the screens to draw over: the skin's backgrounds, cut to the game
// area for the screens inside it.
class SkinBackdrop final : public Backdrop {
public:
    explicit SkinBackdrop(CSkin& skin) : m_skin(skin) {}

    QRect gameArea() const
    {
        return QRect(m_skin.GameAreaLeft(), m_skin.GameAreaTop(), m_skin.GameAreaWidth(),
                     m_skin.GameAreaHeight());
    }
    QImage DrawBackground(bool showArea) const override
    {
        CSkinPic& picture = showArea ? m_skin.FrameArea() : m_skin.Frame();
        return picture.picture().copy(gameArea());
    }
    QImage WindowSurface(const QRect& rect) const override
    {
        return m_skin.Frame().picture().copy(rect);
    }

private:
    CSkin& m_skin;
};
