#pragma once

#include <QFont>
#include <QString>

// Fonts of the screens. The screens were laid out with Windows faces at 96 dots per inch; each
// face is mapped to an installed face of about the same width, and sizes given in points are
// turned into the pixel sizes they had there, so that texts keep their designed pixel size on
// any display:
//   Tahoma, Arial Narrow    -> DejaVu Sans Condensed (DejaVu Sans at condensed width)
//   Times New Roman         -> DejaVu Serif Condensed
//   Arial, Verdana          -> DejaVu Sans
// Any other face is used as it is (the font system substitutes a face it lacks).
QFont ScreenFont(const QString& face, double points, bool bold);

// The same face mapping applied to a font's family (the size and style stay).
void SetScreenFace(QFont& font, const QString& face);

// The pixel size of points at 96 dots per inch.
int PixelsOfPoints(double points);

// The font made smaller, one pixel at a time, until text fits width, but not below
// minimumPixels; a text that fits keeps the font as it is.
QFont FittedFont(QFont font, const QString& text, int width, int minimumPixels);
