#pragma once

#include "glossy.h"
#include "icons.h"

#include <QList>
#include <QRect>
#include <QString>

// The buttons of the default skin's button sections, and the Skin.ini text made from them.
struct MenuButtonSpec {
    QString id;
    QRect place;
    QString caption;
    Palette::ButtonColours colours;
    Emblem emblem;
};

// Buttons with their own frame sets, per section.
QList<MenuButtonSpec> MainMenuButtons();
QList<MenuButtonSpec> CommonOptionButtons();

// The sample games' categories; each gets a section of game-tile places.
QList<QString> GameCategories();

// The whole Skin.ini of the default skin.
QString SkinIniText();
