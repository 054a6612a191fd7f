#pragma once

#include <QRect>
#include <QSize>

// Where everything sits in the main window of one skin. Skin.ini and the background pictures
// are both made from these numbers, so the pictures always match the keys.
struct SkinLayout {
    // bg.jpg fixes the main window's client size; the skin is listed on screens of at least
    // minScreenWidth x minScreenHeight.
    QSize window;
    int minScreenWidth = 0;
    int minScreenHeight = 0;

    // The card that holds the game area (the player list needs 628 x 601).
    QRect gameArea;

    // The glass column beside it: name tab, awards, in-game panel, level selector, result
    // picker, and the row of common option buttons at its foot.
    QRect column;
    int columnContentLeft = 0;
    QSize nameTab;
    int nameTabTop = 0;
    int menuLeft = 0; // the 244-wide panel buttons
    int menuTop = 0;
    int levelLeft = 0;
    int levelTop = 0;
    int optionsTop = 0;
    int optionSize = 0;
    int optionStep = 0;

    // Main menu buttons: a 2 x 2 grid of tiles (emblem over caption) or a column of bars
    // (emblem beside the caption), on the card.
    enum class MenuShape { Tiles, Bars };
    MenuShape menuShape = MenuShape::Tiles;
    QSize menuButton;
    int menuCaptionY = 0;
    int menuGap = 0;
    // Game tiles in a grid on the card.
    QSize gameTile;
    int gameTileCaptionY = 0;
    int gameColumns = 3;
    int gameRows = 3;
    int gameGap = 15;
    int gameRowStep = 0;
    int gameLeft = 0; // first column, right of the card's left edge
    int gameTop = 0;  // first row, below the card's top

    // Frame-set sizes the program's screens are designed for (the same in every skin).
    QSize panelButton{244, 44};
    QSize playerTab{465, 44};
    QSize rowIcon{35, 35};
    QSize arrow{50, 50};
    QSize smallButton{120, 24};
    QSize dialog{312, 179};

    // The place of main menu button index (0 to 3).
    QRect menuButtonRect(int index) const
    {
        if (menuShape == MenuShape::Bars) {
            const int total = 4 * menuButton.height() + 3 * menuGap;
            return QRect(gameArea.left() + (gameArea.width() - menuButton.width()) / 2,
                         gameArea.top() + (gameArea.height() - total) / 2 +
                             index * (menuButton.height() + menuGap),
                         menuButton.width(), menuButton.height());
        }
        const int column = index % 2;
        const int row = index / 2;
        return QRect(gameArea.left() + 14 + column * (menuButton.width() + 20),
                     gameArea.top() + (gameArea.height() - 2 * menuButton.height() - menuGap) / 2 +
                         row * (menuButton.height() + menuGap),
                     menuButton.width(), menuButton.height());
    }

    QRect gameTileRect(int index) const
    {
        const int column = index % gameColumns;
        const int row = index / gameColumns;
        return QRect(gameArea.left() + gameLeft + column * (gameTile.width() + gameGap),
                     gameArea.top() + gameTop + row * gameRowStep, gameTile.width(),
                     gameTile.height());
    }

    QRect optionRect(int slot) const
    {
        return QRect(columnContentLeft + 1 + slot * optionStep, optionsTop, optionSize, optionSize);
    }
};
