/*
 * Builds frame painters, which are closures that capture their size, colours and tone by value and
 * draw one button look into a QPainter. WriteFrameSet runs a painter once per look: four state
 * pictures, then numbered hover animation frames, each written as a 32-bit TIFF.
 * WriteSkinFrameSets takes the style's palette and layout, writes the sets the screens load by
 * fixed names, then writes one set per main menu and common option button through
 * writeButtonSpecs. A failed file never stops the run; an ok flag collects the result.
 */
#include "frame_sets.h"

#include "icons.h"
#include "image_writer.h"
#include "skin_ini.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <optional>

namespace {

// With 3 frames, the sets get anim01 to anim03, with glow 0.25, 0.5 and 0.75.
constexpr int AnimFrames = 3;

// A pill-shaped button filling the picture but for margin pixels of room for glow and shadow.
FramePainter pill(const GlossTone& tone, QSize size, ButtonColours colours, qreal margin,
                  std::optional<ButtonColours> clickedColours = std::nullopt)
{
    return [=](QPainter& p, const ButtonLook& look) {
        // The adjusted body sits one pixel higher than centred, leaving one extra pixel below it.
        // For example, size 244 x 44 with margin 4 gives left 4, top 3, right 240, bottom 39: a
        // body of 236 x 36 whose radius of 18 makes fully round ends.
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        // The alternate colours are used only in the clicked state, and only when some were given.
        const auto& c =
            look.state == ButtonState::Clicked && clickedColours ? *clickedColours : colours;
        PaintGlossyBody(p, body, body.height() / 2, c, look, margin, tone);
    };
}

// A round button with an emblem.
FramePainter roundIcon(const GlossTone& tone, QSize size, ButtonColours colours, Emblem emblem,
                       qreal margin)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        PaintGlossyBody(p, body, body.height() / 2, colours, look, margin, tone);
        // An inset of 24% on each side makes the emblem 52% as wide as the body.
        const qreal inset = body.width() * 0.24;
        DrawEmblem(p, emblem,
                   body.adjusted(inset, inset, -inset, -inset).translated(0, PressOffset(look)),
                   IconColour(look, tone));
    };
}

// A rounded tile with an emblem above a caption band; the emblem lifts a little on hover.
FramePainter tile(const GlossTone& tone, QSize size, ButtonColours colours, Emblem emblem,
                  qreal margin, int captionY, qreal emblemSize)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        // The corner radius is 16% of the body height, capped at 22.
        const qreal radius = std::min(22.0, body.height() * 0.16);
        PaintGlossyBody(p, body, radius, colours, look, margin, tone);

        // A darker band behind the caption keeps white text readable.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The reduced opacity lasts only until restore, so it dims the band but not the emblem.
        if (look.state == ButtonState::Disabled)
            p.setOpacity(0.62);
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        p.setClipPath(shape);
        QColor band = tone.shadow;
        band.setAlphaF(0.5f);
        // The band runs from 6 pixels above captionY down to the body's bottom, clipped to the
        // rounded body.
        p.fillRect(QRectF(body.left(), captionY - 6, body.width(), body.bottom() - captionY + 6),
                   band);
        p.restore();

        // Full hover glow lifts the emblem 4 pixels; the anim frames' glows of 0.25 to 0.75 lift
        // it 1 to 3 pixels.
        const qreal lift = look.state == ButtonState::Hover ? 4 * look.glow : 0;
        // This centres the emblem vertically between the body top and the band top. For example,
        // top 4, captionY 100 and emblemSize 50 give 4 + (94 - 4 - 50) / 2 = 24.
        const qreal top = body.top() + (captionY - 6 - body.top() - emblemSize) / 2;
        const QRectF emblemBox(body.center().x() - emblemSize / 2, top - lift + PressOffset(look),
                               emblemSize, emblemSize);
        DrawEmblem(p, emblem, emblemBox, IconColour(look, tone));
    };
}

// A wide bar with its emblem in a ring at the left end; the caption lies across the bar. The
// emblem lifts a little on hover.
FramePainter bar(const GlossTone& tone, QSize size, ButtonColours colours, Emblem emblem,
                 qreal margin)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        const qreal radius = std::min(20.0, body.height() * 0.2);
        PaintGlossyBody(p, body, radius, colours, look, margin, tone);

        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (look.state == ButtonState::Disabled)
            p.setOpacity(0.62);
        // A shade over the bar keeps the caption across it readable.
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        QColor shade = tone.shadow;
        shade.setAlphaF(0.5f);
        p.fillPath(shape, shade);
        // The ring is 26 pixels shorter than the body, leaving 13 pixels above and below it, and
        // sits 16 pixels in from the body's left edge.
        const qreal ringSize = body.height() - 26;
        const QRectF ring(body.left() + 16, body.center().y() - ringSize / 2, ringSize, ringSize);
        QColor well = tone.shadow;
        well.setAlphaF(0.28f);
        p.setPen(QPen(look.state == ButtonState::Disabled ? IconColour(look, tone)
                                                          : tone.glow.lighter(105),
                      1.6));
        p.setBrush(well);
        p.drawEllipse(ring);
        p.restore();

        // The bar lifts less than the tile does: 3 pixels at full glow.
        const qreal lift = look.state == ButtonState::Hover ? 3 * look.glow : 0;
        const qreal inset = ringSize * 0.2;
        DrawEmblem(
            p, emblem,
            ring.adjusted(inset, inset, -inset, -inset).translated(0, PressOffset(look) - lift),
            IconColour(look, tone));
    };
}

// The player name tab: a rounded card with a small person emblem at its left end.
FramePainter nameTab(const SkinPalette& palette, QSize size)
{
    // These values are taken out before the lambda is built, so the closure holds only them and
    // not the whole palette.
    const GlossTone tone = palette.tone();
    const ButtonColours colours = palette.violet;
    const QColor glow = palette.glow;
    return [=](QPainter& p, const ButtonLook& look) {
        // The name tab has a fixed margin of 4 and a corner radius of 14, whatever the size.
        const qreal margin = 4;
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        PaintGlossyBody(p, body, 14, colours, look, margin, tone);
        QColor badge = glow;
        if (look.state == ButtonState::Disabled)
            badge = IconColour(look, tone);
        DrawEmblem(p, Emblem::Person, QRectF(body.left() + 10, body.center().y() - 13, 26, 26),
                   badge);
    };
}

// Each spec is written at its own place's size. The write call comes before && ok, so a failure
// does not short-circuit the sets that follow.
bool writeButtonSpecs(const QString& folder, const QList<MenuButtonSpec>& buttons,
                      const std::function<FramePainter(const MenuButtonSpec&)>& painter)
{
    bool ok = true;
    for (const MenuButtonSpec& button : buttons)
        ok = WriteFrameSet(folder, button.id, button.place.size(), AnimFrames, painter(button)) &&
             ok;
    return ok;
}

} // namespace

bool WriteFrameSet(const QString& folder, const QString& base, QSize size, int animFrames,
                   const FramePainter& paint)
{
    // Each look gets a fresh transparent picture, and painter.end() finishes the drawing before
    // the file is written.
    const auto write = [&](const QString& suffix, const ButtonLook& look) {
        QImage picture = TransparentPicture(size);
        QPainter painter(&picture);
        paint(painter, look);
        painter.end();
        return ImageWriter::WriteTiff(picture, QDir(folder).filePath(base + suffix + ".tif"));
    };
    // The hover picture uses full glow, 1, while the other states use none.
    bool ok = write("normal", {ButtonState::Normal, 0});
    ok = write("hover", {ButtonState::Hover, 1}) && ok;
    ok = write("clicked", {ButtonState::Clicked, 0}) && ok;
    ok = write("disabled", {ButtonState::Disabled, 0}) && ok;
    // Names are zero-padded to two digits, such as anim01. The glow, frame / (animFrames + 1),
    // lies strictly between 0 and 1, so no frame repeats the normal or hover picture.
    for (int frame = 1; frame <= animFrames; ++frame)
        ok = write(QStringLiteral("anim%1").arg(frame, 2, 10, QLatin1Char('0')),
                   {ButtonState::Hover, static_cast<qreal>(frame) / (animFrames + 1)}) &&
             ok;
    return ok;
}

bool WriteSkinFrameSets(const QString& folder, const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    const SkinLayout& l = style.layout;
    const GlossTone tone = c.tone();
    bool ok = true;
    // Like writeButtonSpecs, each set is written even after an earlier failure.
    const auto set = [&](const char* base, QSize size, const FramePainter& paint) {
        ok = WriteFrameSet(folder, QLatin1String(base), size, AnimFrames, paint) && ok;
    };
    // Sets the program's screens load by name.
    set("Button244", l.panelButton, pill(tone, l.panelButton, c.green, 4));
    set("PlayerNameSideTab", l.nameTab, nameTab(c, l.nameTab));
    set("PlayerTab", l.playerTab, pill(tone, l.playerTab, c.indigo, 4));
    set("PlayerEdit", l.rowIcon, roundIcon(tone, l.rowIcon, c.teal, Emblem::Pencil, 3));
    set("PlayerDelete", l.rowIcon, roundIcon(tone, l.rowIcon, c.coral, Emblem::Cross, 3));
    set("ArrowLeft", l.arrow, roundIcon(tone, l.arrow, c.blue, Emblem::ArrowLeft, 4));
    set("ArrowRight", l.arrow, roundIcon(tone, l.arrow, c.blue, Emblem::ArrowRight, 4));
    // Sticky choosers show their choice as the clicked picture: it turns to the warm accent.
    set("Button120", l.smallButton, pill(tone, l.smallButton, c.blue, 2, c.orange));
    set("DefaultGame", l.gameTile,
        tile(tone, l.gameTile, c.teal, Emblem::Puzzle, 5, l.gameTileCaptionY,
             l.gameTile.height() * 0.45));

    // Sets of the Skin.ini buttons.
    const bool bars = l.menuShape == SkinLayout::MenuShape::Bars;
    // The bar layout draws every main menu button as a bar with margin 6. Otherwise each is a tile
    // with margin 7, a caption band at menuCaptionY and a 104-pixel emblem.
    ok = writeButtonSpecs(folder, MainMenuButtons(style),
                          [&](const MenuButtonSpec& b) {
                              return bars ? bar(tone, b.place.size(), b.colours, b.emblem, 6)
                                          : tile(tone, b.place.size(), b.colours, b.emblem, 7,
                                                 l.menuCaptionY, 104);
                          }) &&
         ok;
    // Common option buttons are always round icons with margin 3.
    ok = writeButtonSpecs(folder, CommonOptionButtons(style),
                          [&](const MenuButtonSpec& b) {
                              return roundIcon(tone, b.place.size(), b.colours, b.emblem, 3);
                          }) &&
         ok;
    return ok;
}
