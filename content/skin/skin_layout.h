#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Where everything sits in the main window of the default skin. Skin.ini and the background
// pictures are both made from these numbers, so the pictures always match the keys.
namespace SkinLayout {

inline const QString Name = QStringLiteral("Meadow");

// bg.jpg fixes the main window's client size; the skin fits a 1024 x 768 screen.
inline constexpr QSize Window{960, 700};
inline constexpr int MinScreenWidth = 1024;
inline constexpr int MinScreenHeight = 768;

// The light card on the left holds the game area (the player list needs 628 x 601).
inline constexpr QRect GameArea{20, 80, 628, 601};

// The dark glass column on the right: name tab, awards, in-game panel, level selector, result
// picker, and the row of common option buttons at its foot.
inline constexpr QRect Column{676, 80, 276, 601};
inline constexpr int ColumnContentLeft = 689;
inline constexpr QSize NameTab{250, 56};
inline constexpr int NameTabTop = 92;
inline constexpr int MenuLeft = 692; // the 244-wide panel buttons, centred in the column
inline constexpr int MenuTop = 262;
inline constexpr int LevelLeft = 692;
inline constexpr int LevelTop = 480;
inline constexpr int OptionsTop = 612;
inline constexpr int OptionSize = 40;
inline constexpr int OptionStep = 42;

// Main menu tiles (2 x 2) and game tiles (3 x 3) on the card.
inline constexpr QSize MenuTile{290, 220};
inline constexpr int MenuTileCaptionY = 166;
inline constexpr QSize GameTile{190, 120};
inline constexpr int GameTileCaptionY = 82;
inline constexpr int GameColumns = 3;
inline constexpr int GameRows = 3;

// Frame-set sizes the program's screens are designed for.
inline constexpr QSize PanelButton{244, 44};
inline constexpr QSize PlayerTab{465, 44};
inline constexpr QSize RowIcon{35, 35};
inline constexpr QSize Arrow{50, 50};
inline constexpr QSize SmallButton{120, 24};
inline constexpr QSize Dialog{312, 179};

inline QRect MenuTileRect(int column, int row)
{
    return QRect(GameArea.left() + 14 + column * (MenuTile.width() + 20),
                 GameArea.top() + (GameArea.height() - 2 * MenuTile.height() - 30) / 2 +
                     row * (MenuTile.height() + 30),
                 MenuTile.width(), MenuTile.height());
}

inline QRect GameTileRect(int index)
{
    const int column = index % GameColumns;
    const int row = index / GameColumns;
    return QRect(GameArea.left() + 16 + column * (GameTile.width() + 15),
                 GameArea.top() + 22 + row * (GameTile.height() + 48), GameTile.width(),
                 GameTile.height());
}

inline QRect OptionRect(int slot)
{
    return QRect(ColumnContentLeft + 1 + slot * OptionStep, OptionsTop, OptionSize, OptionSize);
}

} // namespace SkinLayout
