#pragma once

#include "skin_check.h"

#include <QImage>

class CSkin;

// Draws the preview picture of a skin with the program's own skin code: the window
// backgrounds with the menu buttons in place, and every button set with its pictures side by
// side as the animated button draws them (normal, hover, clicked, disabled, animation frames).
// Failures while building the Skin.ini sections are added to report.
QImage RenderPreview(CSkin& skin, const QList<SectionInfo>& sections, SkinReport& report);
