#pragma once

#include <QList>

class QWidget;
class ScreenInfo;

// Display-density scaling: forms and controls keep, on any display, the pixel sizes they were
// designed with at 96 dots per inch. rx and ry are the screen's logical dots per inch / 96.
struct DensityRatio {
    double rx = 1;
    double ry = 1;
    bool isOne() const { return rx == 1 && ry == 1; }
};

DensityRatio DensityOf(const ScreenInfo& screen);

// Divides the form's width by rx and its height by ry, then scales its controls (every
// descendant widget).
void ScaleForDpi(QWidget* form, const ScreenInfo& screen);

// For each control: unless its "AutoSize" property is true, its width is divided by rx and its
// height by ry; its left by rx and top by ry; its font's point size by rx (fonts given in
// pixels are left alone). Nothing changes on a 96 dpi display.
void ScaleControlsForDpi(const QList<QWidget*>& controls, const ScreenInfo& screen);
