#pragma once

#include "glossy.h"
#include "icons.h"
#include "skin_style.h"

#include <QList>
#include <QRect>
#include <QString>

// The buttons of a skin's button sections, and the Skin.ini text made from them.
struct MenuButtonSpec {
    QString id;
    QRect place;
    QString caption;
    ButtonColours colours;
    Emblem emblem;
};

// Buttons with their own frame sets, per section.
QList<MenuButtonSpec> MainMenuButtons(const SkinStyle& style);
QList<MenuButtonSpec> CommonOptionButtons(const SkinStyle& style);

// The sample games' categories; each gets a section of game-tile places.
QList<QString> GameCategories();

// The whole Skin.ini of the skin.
QString SkinIniText(const SkinStyle& style);
