#include "screens/screen_fonts.h"

#include "app/rounding.h"

#include <QFontMetrics>
#include <cmath>

namespace {

struct FaceMapping {
    const char* windowsFace;
    const char* installedFace;
    QFont::Stretch stretch;
};

// The Windows faces are narrower than the DejaVu faces of the same name family; the condensed
// cuts come closest in width, so names and headers fit the cells they were designed for.
constexpr FaceMapping kFaces[] = {
    {"Tahoma", "DejaVu Sans", QFont::Condensed},
    {"Arial Narrow", "DejaVu Sans", QFont::Condensed},
    {"Times New Roman", "DejaVu Serif", QFont::Condensed},
    {"Arial", "DejaVu Sans", QFont::Unstretched},
    {"Verdana", "DejaVu Sans", QFont::Unstretched},
};

} // namespace

void SetScreenFace(QFont& font, const QString& face)
{
    const QString wanted = face.trimmed();
    for (const FaceMapping& mapping : kFaces) {
        if (wanted.compare(QLatin1String(mapping.windowsFace), Qt::CaseInsensitive) == 0) {
            font.setFamily(QLatin1String(mapping.installedFace));
            font.setStretch(mapping.stretch);
            return;
        }
    }
    font.setFamily(wanted);
    font.setStretch(QFont::Unstretched);
}

int PixelsOfPoints(double points)
{
    return std::max(1, RoundToInt(points * 96.0 / 72.0));
}

QFont ScreenFont(const QString& face, double points, bool bold)
{
    QFont font;
    SetScreenFace(font, face);
    font.setPixelSize(PixelsOfPoints(points));
    font.setBold(bold);
    return font;
}

QFont FittedFont(QFont font, const QString& text, int width, int minimumPixels)
{
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : PixelsOfPoints(font.pointSizeF());
    font.setPixelSize(pixels);
    while (pixels > minimumPixels && QFontMetrics(font).horizontalAdvance(text) > width) {
        --pixels;
        font.setPixelSize(pixels);
    }
    return font;
}
