/*
 * Shrinks forms and their controls by the screen's density ratio so they keep their 96-dpi pixel
 * sizes. ScaleForDpi resizes the form, then hands all its descendants to ScaleControlsForDpi. That
 * function moves and resizes each control, then scales the fonts it read beforehand. Both return
 * at once when the ratio is one.
 */
#include "skin/dpi.h"

#include "app/rounding.h"
#include "skin/screen_info.h"

#include <QWidget>
#include <utility>

namespace {
// For example, a width of 100 at 144 dpi (ratio 1.5) gives 66.67, which RoundToInt turns into a
// whole number.
int divided(int value, double ratio)
{
    return RoundToInt(value / ratio);
}
} // namespace

DensityRatio DensityOf(const ScreenInfo& screen)
{
    return {screen.logicalDpiX() / 96.0, screen.logicalDpiY() / 96.0};
}

void ScaleForDpi(QWidget* form, const ScreenInfo& screen)
{
    const DensityRatio ratio = DensityOf(screen);
    if (!form || ratio.isOne())
        return;
    form->resize(divided(form->width(), ratio.rx), divided(form->height(), ratio.ry));
    // findChildren returns every descendant, not only direct children, so nested controls are
    // scaled here too.
    ScaleControlsForDpi(form->findChildren<QWidget*>(), screen);
}

void ScaleControlsForDpi(const QList<QWidget*>& controls, const ScreenInfo& screen)
{
    const DensityRatio ratio = DensityOf(screen);
    if (ratio.isOne())
        return;
    // Fonts are read before any is changed: a child inherits its container's font, and
    // scaling the container first would scale the child's twice.
    QList<std::pair<QWidget*, QFont>> fonts;
    for (QWidget* control : controls)
        if (control)
            fonts.append({control, control->font()});
    for (QWidget* control : controls) {
        if (!control)
            continue;
        QRect place = control->geometry();
        place.moveTo(divided(place.x(), ratio.rx), divided(place.y(), ratio.ry));
        if (!control->property("AutoSize").toBool())
            place.setSize(
                QSize(divided(place.width(), ratio.rx), divided(place.height(), ratio.ry)));
        control->setGeometry(place);
    }
    for (auto& [control, font] : fonts) {
        // A font set in pixels reports a point size of -1, so it is skipped.
        if (font.pointSizeF() <= 0)
            continue;
        font.setPointSizeF(font.pointSizeF() / ratio.rx);
        control->setFont(font);
    }
}
