/*
 * Builds each known skin as a SkinStyle value, one function per skin, and keeps them in a static
 * list in the order Meadow, Evening. Each builder fills the palette, the layout numbers that both
 * Skin.ini and the pictures read, the scene extras, the fonts, and optionally chart colours. Any
 * field a builder leaves alone keeps SkinStyle's default. FindSkinStyle looks a skin up in that
 * list by name.
 */
#include "skin_style.h"

namespace {

SkinStyle meadow()
{
    SkinStyle s;
    s.name = QStringLiteral("Meadow");
    // The leading ';' is needed because SkinIniText writes this as the file's first line, where
    // ini readers treat it as a comment.
    s.comment = QStringLiteral("; The default skin: a sunny meadow with glossy buttons.");

    SkinPalette& p = s.palette;
    p.skyTop = Palette::SkyTop;
    p.skyMiddle = Palette::SkyMiddle;
    p.skyHorizon = Palette::SkyHorizon;
    p.hillBack = Palette::HillBack;
    p.hillMiddle = Palette::HillMiddle;
    p.hillFront = Palette::HillFront;
    p.hillShade = Palette::HillShade;
    p.sun = Palette::Sun;
    p.cloud = Palette::Cloud;
    // The chained assignment gives the menu card the same gradient as the area card.
    p.cardTop = p.menuCardTop = Palette::CardTop;
    p.cardBottom = p.menuCardBottom = Palette::CardBottom;
    p.cardBorder = Palette::CardBorder;
    p.cardStripe = Palette::CardStripe;
    p.dialogEmblem = Palette::HillMiddle;
    p.glassTint = Palette::GlassTint;
    p.glow = Palette::Glow;
    p.shadow = Palette::Shadow;
    p.ink = Palette::Ink;
    p.icon = Palette::Icon;
    p.blue = Palette::Blue;
    p.indigo = Palette::Indigo;
    p.violet = Palette::Violet;
    p.green = Palette::Green;
    p.teal = Palette::Teal;
    p.orange = Palette::Orange;
    p.coral = Palette::Coral;
    p.slate = Palette::Slate;

    // A 960 x 700 window for 1024 x 768 screens; the card on the left, the column on the right.
    SkinLayout& l = s.layout;
    // The card spans x 20 to 648, and the column spans 676 to 952, leaving a 28 px gap. Both end
    // at y 681, inside the 700-high window.
    l.window = {960, 700};
    l.minScreenWidth = 1024;
    l.minScreenHeight = 768;
    l.gameArea = {20, 80, 628, 601};
    l.column = {676, 80, 276, 601};
    l.columnContentLeft = 689;
    l.nameTab = {250, 56};
    l.nameTabTop = 92;
    l.menuLeft = 692;
    l.menuTop = 262;
    l.levelLeft = 692;
    l.levelTop = 480;
    // The option row holds 36 px squares on a 38 px step, so there is a 2 px gap between them. The
    // row's bottom is at 612+36 = 648, above the card's bottom at 681.
    l.optionsTop = 612;
    l.optionSize = 36;
    l.optionStep = 38;
    l.menuShape = SkinLayout::MenuShape::Tiles;
    // Two tiles take 14+290+20+290 = 614 of the card's 628 px. Vertically they start
    // (601−440−30)/2 = 65 px below the card's top.
    l.menuButton = {290, 220};
    l.menuCaptionY = 166;
    l.menuGap = 30;
    // Three tiles across fill 16+3·190+2·15 = 616 px. The third row ends 22+2·168+120 = 478 px
    // below the card's top.
    l.gameTile = {190, 120};
    l.gameTileCaptionY = 82;
    l.gameGap = 15;
    l.gameRowStep = 168;
    l.gameLeft = 16;
    l.gameTop = 22;

    s.scene.blossoms = {QColor(0xff, 0xff, 0xff), QColor(0xff, 0xd8, 0x6b),
                        QColor(0xff, 0xa6, 0xc9), QColor(0xc9, 0xb6, 0xff)};

    s.fonts.title = QStringLiteral("DejaVu Sans");
    // These font strings are copied into the Font= keys of Skin.ini unchanged.
    s.fonts.menu = QStringLiteral("DejaVu Sans,18,FFFFFF,B");
    s.fonts.tiles = QStringLiteral("DejaVu Sans,12,FFFFFF,B");
    // The glass column's blue under the awards.
    s.awardKey = QColor(0x24, 0x46, 0x7a);
    return s;
}

// Dusk over the same hills: an ink-blue sky with stars and a crescent moon, slate hills with
// fireflies, a dark glass column and dark menu card, satin buttons in muted hues with a warm
// amber glow. Screens sit on a warm paper card with dark ink, so every text the screens draw
// reads clearly; the window is larger, for screens of 1152 x 864 and more.
SkinStyle evening()
{
    SkinStyle s;
    s.name = QStringLiteral("Evening");
    s.comment = QStringLiteral("; A calm evening: dusk over the hills, satin buttons and a warm "
                               "lamp-lit card.");

    SkinPalette& p = s.palette;
    p.skyTop = QColor(0x0c, 0x11, 0x20);
    p.skyMiddle = QColor(0x22, 0x2b, 0x46);
    p.skyHorizon = QColor(0x7a, 0x62, 0x6c);
    p.hillBack = QColor(0x2c, 0x36, 0x48);
    p.hillMiddle = QColor(0x20, 0x29, 0x38);
    p.hillFront = QColor(0x17, 0x1e, 0x2a);
    p.hillShade = QColor(0x0d, 0x12, 0x1a);
    p.sun = QColor(0xf4, 0xe7, 0xc6); // the moon
    p.cloud = QColor(0x9a, 0x9f, 0xb8);

    p.cardTop = QColor(0xf1, 0xeb, 0xe0);
    p.cardBottom = QColor(0xe0, 0xd7, 0xc7);
    p.cardBorder = QColor(0xb0, 0x93, 0x66);
    p.cardStripe = QColor(0xe8, 0xdf, 0xd0);
    p.dialogEmblem = QColor(0xb0, 0x93, 0x66);
    p.menuCardTop = QColor(0x2a, 0x32, 0x47);
    p.menuCardBottom = QColor(0x1a, 0x20, 0x30);
    // These opacities replace the defaults. The menu card lets 22% of the scene through, while the
    // area card stays nearly opaque under the screens.
    p.menuCardOpacity = 0.78;
    p.areaCardOpacity = 0.96;
    p.pauseCardOpacity = 0.8;
    p.glassTint = QColor(0x08, 0x0c, 0x16);

    p.glow = QColor(0xf2, 0xb8, 0x66);
    p.shadow = QColor(0x03, 0x05, 0x0b);
    p.ink = QColor(0x23, 0x29, 0x38);
    p.icon = QColor(0xfb, 0xf3, 0xe4);
    p.gloss = 0.45;

    // Each hue has three colours, and in every entry here they run from lightest to darkest.
    p.blue = {QColor(0x6a, 0x8c, 0xb8), QColor(0x2f, 0x48, 0x6c), QColor(0x1f, 0x31, 0x4c)};
    p.indigo = {QColor(0x74, 0x76, 0xaa), QColor(0x37, 0x38, 0x68), QColor(0x26, 0x27, 0x4b)};
    p.violet = {QColor(0x91, 0x78, 0xa6), QColor(0x4e, 0x3b, 0x66), QColor(0x37, 0x29, 0x4a)};
    p.green = {QColor(0x74, 0xa0, 0x84), QColor(0x33, 0x5a, 0x44), QColor(0x23, 0x40, 0x30)};
    p.teal = {QColor(0x66, 0xa2, 0xa0), QColor(0x2b, 0x5a, 0x5c), QColor(0x1d, 0x40, 0x42)};
    p.orange = {QColor(0xaa, 0x6c, 0x34), QColor(0x78, 0x40, 0x14), QColor(0x58, 0x2e, 0x0e)};
    p.coral = {QColor(0xcf, 0x80, 0x74), QColor(0x86, 0x3a, 0x36), QColor(0x5e, 0x28, 0x26)};
    p.slate = {QColor(0x86, 0x8f, 0xa0), QColor(0x45, 0x4c, 0x5c), QColor(0x31, 0x36, 0x42)};

    // A 1040 x 736 window; the column is wider and the main menu is a column of bars.
    SkinLayout& l = s.layout;
    // The card spans x 32 to 660 and the column spans 688 to 1008. Both end at y 697, inside the
    // 736-high window.
    l.window = {1040, 736};
    l.minScreenWidth = 1152;
    l.minScreenHeight = 864;
    l.gameArea = {32, 96, 628, 601};
    l.column = {688, 96, 320, 601};
    l.columnContentLeft = 703;
    l.nameTab = {290, 60};
    l.nameTabTop = 110;
    l.menuLeft = 726;
    l.menuTop = 290;
    l.levelLeft = 726;
    l.levelTop = 500;
    l.optionsTop = 639;
    l.optionSize = 44;
    l.optionStep = 48;
    // In Bars mode the four bars take 4·104+3·22 = 482 px. They are centred at x 32+(628−560)/2 =
    // 66, and bar i starts at y 155+126·i.
    l.menuShape = SkinLayout::MenuShape::Bars;
    l.menuButton = {560, 104};
    l.menuCaptionY = 36;
    l.menuGap = 22;
    // Three tiles across use 15+3·186+2·20 = 613 of the card's 628 px.
    l.gameTile = {186, 118};
    l.gameTileCaptionY = 80;
    l.gameGap = 20;
    l.gameRowStep = 166;
    l.gameLeft = 15;
    l.gameTop = 24;

    s.scene.stars = 90;
    s.scene.crescent = true;
    s.scene.blossomCount = 46;
    s.scene.blossoms = {QColor(0xff, 0xd9, 0x8a), QColor(0xf6, 0xc2, 0x6a),
                        QColor(0xff, 0xea, 0xb4)};
    s.scene.blossomGlow = 0.35;
    s.scene.cloudOpacity = 0.22;
    s.scene.badge = Emblem::Star;

    s.fonts.title = QStringLiteral("DejaVu Serif");
    s.fonts.menu = QStringLiteral("DejaVu Serif,19,DCEBF6,B");
    s.fonts.tiles = QStringLiteral("DejaVu Sans,12,DCEBF6,B");
    // Because these colours are set, Evening's Skin.ini gets both PanelColour and MenuColour as
    // "C6E7F4".
    s.fonts.panelText = QColor(0xf4, 0xe7, 0xc6);
    s.fonts.menuText = QColor(0xf4, 0xe7, 0xc6);

    // The chart on the paper card: warm paper, soft grid, muted series, dark ink.
    s.chart = {
        {QStringLiteral("Background"), QColor(0xf4, 0xef, 0xe6)},
        {QStringLiteral("Grid"), QColor(0xc4, 0xb8, 0xa4)},
        {QStringLiteral("Daily"), QColor(0x3b, 0x5b, 0x86)},
        {QStringLiteral("Level1"), QColor(0x3b, 0x5b, 0x86)},
        {QStringLiteral("Level2"), QColor(0xb8, 0x6a, 0x24)},
        {QStringLiteral("Level3"), QColor(0x3f, 0x78, 0x56)},
        {QStringLiteral("Level4"), QColor(0x9e, 0x3e, 0x52)},
        {QStringLiteral("Level5"), QColor(0x62, 0x4e, 0x8e)},
        {QStringLiteral("Text"), QColor(0x23, 0x29, 0x38)},
    };
    return s;
}

} // namespace

const QList<SkinStyle>& SkinStyles()
{
    // The list is built once, on the first call, and lives until exit. This is what keeps the
    // pointers returned by FindSkinStyle valid.
    static const QList<SkinStyle> styles = {meadow(), evening()};
    return styles;
}

// The name match ignores case, so "evening" finds Evening, and the first match wins. The function
// returns nullptr for an unknown name, which the generator reports as an error.
const SkinStyle* FindSkinStyle(const QString& name)
{
    for (const SkinStyle& style : SkinStyles())
        if (style.name.compare(name, Qt::CaseInsensitive) == 0)
            return &style;
    return nullptr;
}
