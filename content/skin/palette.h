#pragma once

#include <QColor>

// Top, bottom and border of a glossy button body.
struct ButtonColours {
    QColor top;
    QColor bottom;
    QColor border;
};

// The light every glossy body shares: its shadow, its hover glow, the colour of emblems on it,
// and how strong its gloss is (1 a full shine, less a satin one).
struct GlossTone {
    QColor shadow;
    QColor glow;
    QColor icon;
    qreal gloss = 1.0;
};

// The colours of one skin. The scene: a sky over three layers of hills with a sun or moon; the
// cards the screens sit on (the area card under the game area, the menu card under the main
// menu), the glass column of the side panel, and the button hues (each skin gives each hue its
// own tone; the buttons keep their hue names across skins).
struct SkinPalette {
    QColor skyTop, skyMiddle, skyHorizon;
    QColor hillBack, hillMiddle, hillFront, hillShade;
    QColor sun, cloud;

    QColor cardTop, cardBottom, cardBorder, cardStripe; // the area card and dialogs
    QColor dialogEmblem;                                // the faint emblem in the dialog's corner
    QColor menuCardTop, menuCardBottom;                 // the card under the main menu
    qreal menuCardOpacity = 0.5;
    qreal areaCardOpacity = 0.94;
    qreal pauseCardOpacity = 0.6;
    QColor glassTint; // the side column

    QColor glow, shadow;
    QColor ink;  // text on the area card and in dialogs
    QColor icon; // emblems on buttons
    qreal gloss = 1.0;

    ButtonColours blue, indigo, violet, green, teal, orange, coral, slate;

    GlossTone tone() const { return {shadow, glow, icon, gloss}; }
};

// The colours of the default skin "Meadow": a blue sky over green hills, light cards for the
// screens, a dark glass column for the player's side panel, and glossy buttons in a few
// friendly hues that share one gloss, shadow and golden hover glow. The program's own pictures
// (images folder) are drawn in the same colours.
namespace Palette {

inline const QColor SkyTop{0x23, 0x4f, 0x9c};
inline const QColor SkyMiddle{0x4f, 0x9b, 0xe0};
inline const QColor SkyHorizon{0xc4, 0xe9, 0xfb};
inline const QColor HillBack{0x7c, 0xc5, 0x7e};
inline const QColor HillMiddle{0x4a, 0xa8, 0x5f};
inline const QColor HillFront{0x2f, 0x87, 0x4c};
inline const QColor HillShade{0x1f, 0x66, 0x3a};
inline const QColor Sun{0xff, 0xd8, 0x6b};
inline const QColor Cloud{0xff, 0xff, 0xff};

inline const QColor CardTop{0xfb, 0xfd, 0xff};
inline const QColor CardBottom{0xe4, 0xef, 0xfb};
inline const QColor CardBorder{0xa9, 0xcb, 0xec};
inline const QColor CardStripe{0xd9, 0xe9, 0xfa};
inline const QColor GlassTint{0x10, 0x24, 0x50};

inline const QColor Glow{0xff, 0xe0, 0x70};
inline const QColor Shadow{0x0a, 0x1a, 0x38};
inline const QColor Ink{0x1e, 0x2d, 0x5a}; // text on light cards and dialogs
inline const QColor Icon{0xff, 0xff, 0xff};

inline const ButtonColours Blue{{0x5c, 0xb0, 0xff}, {0x1f, 0x5f, 0xc4}, {0x15, 0x43, 0x8e}};
inline const ButtonColours Indigo{{0x7d, 0x8c, 0xff}, {0x3a, 0x3c, 0xb8}, {0x28, 0x27, 0x85}};
inline const ButtonColours Violet{{0xb8, 0x8f, 0xff}, {0x6a, 0x40, 0xd0}, {0x4b, 0x2a, 0x98}};
inline const ButtonColours Green{{0x74, 0xdd, 0x8c}, {0x23, 0x94, 0x4e}, {0x17, 0x6a, 0x36}};
inline const ButtonColours Teal{{0x5e, 0xe0, 0xd2}, {0x12, 0x92, 0x97}, {0x0c, 0x68, 0x6c}};
inline const ButtonColours Orange{{0xff, 0xc0, 0x5c}, {0xef, 0x76, 0x1c}, {0xb5, 0x52, 0x0c}};
inline const ButtonColours Coral{{0xff, 0x94, 0x88}, {0xd7, 0x3f, 0x4a}, {0x9c, 0x27, 0x31}};
inline const ButtonColours Slate{{0xa6, 0xb4, 0xc8}, {0x5d, 0x6c, 0x84}, {0x44, 0x50, 0x64}};

inline GlossTone Tone()
{
    return {Shadow, Glow, Icon, 1.0};
}

} // namespace Palette
