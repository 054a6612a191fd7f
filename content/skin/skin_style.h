#pragma once

#include "icons.h"
#include "palette.h"
#include "skin_layout.h"

#include <QColor>
#include <QList>
#include <QString>

// What a night scene adds to the sky and the front hill: stars, a crescent instead of a round
// sun, and small lights (flowers by day, fireflies at dusk) on the front hill.
struct SceneLook {
    int stars = 0;
    bool crescent = false;
    int blossomCount = 140;
    QList<QColor> blossoms;
    qreal blossomGlow = 0; // a soft halo around each light
    qreal cloudOpacity = 0.88;
    Emblem badge = Emblem::Sprout;
};

// The fonts a skin names in Skin.ini.
struct SkinFonts {
    QString title;    // [font] Title: screen titles
    QString menu;     // Font of [MainMenu]: face,size,colour (BBGGRR),style
    QString tiles;    // Font of the game sections and [Categories]
    QColor panelText; // [font] PanelColour: captions on the side column; none writes no key
    QColor menuText;  // [font] MenuColour: result labels on the menu card; none writes no key
};

// One [Chart] colour of the progress chart.
struct ChartColour {
    QString key;
    QColor colour;
};

// Everything the generator needs to draw one skin: its name, comment line, colours, places,
// scene and fonts. The drawing code is the same for every skin.
struct SkinStyle {
    QString name;
    QString comment; // the first line of its Skin.ini
    SkinPalette palette;
    SkinLayout layout;
    SceneLook scene;
    SkinFonts fonts;
    QList<ChartColour> chart; // none: the chart keeps its own colours
    QColor awardKey;          // under the award pictures; invalid: taken from the drawn column
};

// The skins the build stages: "Meadow" (the default) and "Evening".
const QList<SkinStyle>& SkinStyles();

// The style of that name (letter case ignored), or nullptr.
const SkinStyle* FindSkinStyle(const QString& name);
