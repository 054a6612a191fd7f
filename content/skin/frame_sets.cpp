#include "frame_sets.h"

#include "icons.h"
#include "image_writer.h"
#include "skin_ini.h"
#include "skin_layout.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <optional>

using namespace SkinLayout;

namespace {

constexpr int AnimFrames = 3;

// A pill-shaped button filling the picture but for margin pixels of room for glow and shadow.
FramePainter pill(QSize size, Palette::ButtonColours colours, qreal margin,
                  std::optional<Palette::ButtonColours> clickedColours = std::nullopt)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        const auto& c =
            look.state == ButtonState::Clicked && clickedColours ? *clickedColours : colours;
        PaintGlossyBody(p, body, body.height() / 2, c, look, margin);
    };
}

// A round button with an emblem.
FramePainter roundIcon(QSize size, Palette::ButtonColours colours, Emblem emblem, qreal margin)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        PaintGlossyBody(p, body, body.height() / 2, colours, look, margin);
        const qreal inset = body.width() * 0.24;
        DrawEmblem(p, emblem,
                   body.adjusted(inset, inset, -inset, -inset).translated(0, PressOffset(look)),
                   IconColour(look));
    };
}

// A rounded tile with an emblem above a caption band; the emblem lifts a little on hover.
FramePainter tile(QSize size, Palette::ButtonColours colours, Emblem emblem, qreal margin,
                  int captionY, qreal emblemSize)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        const qreal radius = std::min(22.0, body.height() * 0.16);
        PaintGlossyBody(p, body, radius, colours, look, margin);

        // A darker band behind the caption keeps white text readable.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (look.state == ButtonState::Disabled)
            p.setOpacity(0.62);
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        p.setClipPath(shape);
        QColor band = Palette::Shadow;
        band.setAlphaF(0.22f);
        p.fillRect(QRectF(body.left(), captionY - 6, body.width(), body.bottom() - captionY + 6),
                   band);
        p.restore();

        const qreal lift = look.state == ButtonState::Hover ? 4 * look.glow : 0;
        const qreal top = body.top() + (captionY - 6 - body.top() - emblemSize) / 2;
        const QRectF emblemBox(body.center().x() - emblemSize / 2, top - lift + PressOffset(look),
                               emblemSize, emblemSize);
        DrawEmblem(p, emblem, emblemBox, IconColour(look));
    };
}

// The player name tab: a rounded card with a small person emblem at its left end.
FramePainter nameTab(QSize size)
{
    return [=](QPainter& p, const ButtonLook& look) {
        const qreal margin = 4;
        const QRectF body =
            QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin - 1, -margin, -margin - 1);
        PaintGlossyBody(p, body, 14, Palette::Violet, look, margin);
        QColor badge = Palette::Glow;
        if (look.state == ButtonState::Disabled)
            badge = IconColour(look);
        DrawEmblem(p, Emblem::Person, QRectF(body.left() + 10, body.center().y() - 13, 26, 26),
                   badge);
    };
}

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
    const auto write = [&](const QString& suffix, const ButtonLook& look) {
        QImage picture = TransparentPicture(size);
        QPainter painter(&picture);
        paint(painter, look);
        painter.end();
        return ImageWriter::WriteTiff(picture, QDir(folder).filePath(base + suffix + ".tif"));
    };
    bool ok = write("normal", {ButtonState::Normal, 0});
    ok = write("hover", {ButtonState::Hover, 1}) && ok;
    ok = write("clicked", {ButtonState::Clicked, 0}) && ok;
    ok = write("disabled", {ButtonState::Disabled, 0}) && ok;
    for (int frame = 1; frame <= animFrames; ++frame)
        ok = write(QStringLiteral("anim%1").arg(frame, 2, 10, QLatin1Char('0')),
                   {ButtonState::Hover, static_cast<qreal>(frame) / (animFrames + 1)}) &&
             ok;
    return ok;
}

bool WriteSkinFrameSets(const QString& folder)
{
    bool ok = true;
    // Sets the program's screens load by name.
    ok = WriteFrameSet(folder, "Button244", PanelButton, AnimFrames,
                       pill(PanelButton, Palette::Green, 4)) &&
         ok;
    ok = WriteFrameSet(folder, "PlayerNameSideTab", NameTab, AnimFrames, nameTab(NameTab)) && ok;
    ok = WriteFrameSet(folder, "PlayerTab", PlayerTab, AnimFrames,
                       pill(PlayerTab, Palette::Indigo, 4)) &&
         ok;
    ok = WriteFrameSet(folder, "PlayerEdit", RowIcon, AnimFrames,
                       roundIcon(RowIcon, Palette::Teal, Emblem::Pencil, 3)) &&
         ok;
    ok = WriteFrameSet(folder, "PlayerDelete", RowIcon, AnimFrames,
                       roundIcon(RowIcon, Palette::Coral, Emblem::Cross, 3)) &&
         ok;
    ok = WriteFrameSet(folder, "ArrowLeft", Arrow, AnimFrames,
                       roundIcon(Arrow, Palette::Blue, Emblem::ArrowLeft, 4)) &&
         ok;
    ok = WriteFrameSet(folder, "ArrowRight", Arrow, AnimFrames,
                       roundIcon(Arrow, Palette::Blue, Emblem::ArrowRight, 4)) &&
         ok;
    // Sticky choosers show their choice as the clicked picture: it turns warm orange.
    ok = WriteFrameSet(folder, "Button120", SmallButton, AnimFrames,
                       pill(SmallButton, Palette::Blue, 2, Palette::Orange)) &&
         ok;
    ok = WriteFrameSet(folder, "DefaultGame", GameTile, AnimFrames,
                       tile(GameTile, Palette::Teal, Emblem::Puzzle, 5, GameTileCaptionY, 54)) &&
         ok;

    // Sets of the Skin.ini buttons.
    ok = writeButtonSpecs(folder, MainMenuButtons(),
                          [](const MenuButtonSpec& b) {
                              return tile(b.place.size(), b.colours, b.emblem, 7, MenuTileCaptionY,
                                          104);
                          }) &&
         ok;
    ok = writeButtonSpecs(folder, CommonOptionButtons(),
                          [](const MenuButtonSpec& b) {
                              return roundIcon(b.place.size(), b.colours, b.emblem, 3);
                          }) &&
         ok;
    return ok;
}
