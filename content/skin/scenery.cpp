/*
 * Builds the skin's large pictures. SkinScene paints the landscape at window size.
 * windowBackground blurs a copy of it and puts frosted glass panels for the game-area card and the
 * side column over the sharp scene, with a glossy header badge. The menu, area and pause
 * backgrounds call windowBackground with different card colours and opacity, and the pause one
 * adds a darkened card and a pause disc. DialogBackground is a separate plain card.
 * WriteSkinPictures renders all of these plus the button GIFs and writes them to disk, continuing
 * past failures. Stars and blossoms use fixed seeds, so they land in the same places on every run.
 */
#include "scenery.h"

#include "glossy.h"
#include "icons.h"
#include "image_writer.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace {

QColor alpha(QColor colour, qreal a)
{
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

QPainterPath hill(qreal baseY, qreal amplitude, qreal phase, qreal width, qreal height)
{
    QPainterPath path;
    // A closed shape: from bottom-left up to baseY, six curved segments across, then down the
    // right edge and back.
    path.moveTo(0, height);
    path.lineTo(0, baseY);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const qreal x0 = width * i / steps;
        const qreal x1 = width * (i + 1) / steps;
        // Y grows downwards, so -amplitude is a crest and 0.4 times amplitude a shallow dip. Even
        // and odd segments alternate, and phase flips which parity crests, so neighbouring layers
        // crest in different places.
        const qreal lift = ((i + static_cast<int>(phase)) % 2 == 0 ? -amplitude : amplitude * 0.4);
        // Control points sit 35% and 65% into each segment, both at the same lift. With width 600
        // the first segment runs from x 0 to 100, with controls at 35 and 65. Segments 1 and 4 end
        // 0.2 amplitude lower.
        path.cubicTo(x0 + (x1 - x0) * 0.35, baseY + lift, x0 + (x1 - x0) * 0.65, baseY + lift, x1,
                     baseY + (i % 3 == 1 ? amplitude * 0.2 : 0));
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

void paintCloud(QPainter& p, const SkinStyle& style, QPointF at, qreal scale)
{
    p.setPen(Qt::NoPen);
    // Puff rectangles are in cloud units from the cloud's top-left and are scaled by scale.
    const QList<QRectF> puffs = {
        {0, 18, 70, 34}, {16, 2, 44, 40}, {44, 8, 46, 36}, {70, 20, 44, 30}};
    for (int layer = 0; layer < 2; ++layer) {
        // The first pass is a faint, darker sky-coloured copy 4 px lower, which acts as the
        // cloud's shadow. The second pass is the cloud itself at the skin's cloud opacity.
        p.setBrush(layer == 0 ? alpha(style.palette.skyMiddle.darker(115), 0.18)
                              : alpha(style.palette.cloud, style.scene.cloudOpacity));
        for (QRectF puff : puffs) {
            puff = QRectF(at.x() + puff.x() * scale, at.y() + puff.y() * scale + (layer ? 0 : 4),
                          puff.width() * scale, puff.height() * scale);
            p.drawEllipse(puff);
        }
    }
}

// A soft blur: shrink and enlarge again with smoothing.
QImage blurred(const QImage& image, int factor)
{
    // With factor 10, an image is cut to a tenth of its size and smoothed back up, which spreads
    // each sampled pixel over about 10 px.
    return image
        .scaled(image.width() / factor, image.height() / factor, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void paintSoftShadow(QPainter& p, const QColor& shadow, const QRectF& rect, qreal radius)
{
    p.setPen(Qt::NoPen);
    // Ten rings from 10 px out down to 1 px, all shifted 4 px down. Each ring adds alpha 0.035, so
    // the shadow right next to the panel builds up to about 0.30 while its outer edge stays at
    // 0.035.
    for (int i = 10; i >= 1; --i) {
        p.setBrush(alpha(shadow, 0.035));
        p.drawRoundedRect(rect.adjusted(-i, -i + 4, i, i + 4), radius + i, radius + i);
    }
}

// A rounded panel showing the blurred scene through a tint: frosted glass.
void paintGlass(QPainter& p, const QColor& shadow, const QImage& blurredScene, const QRectF& rect,
                qreal radius, const QColor& tintTop, const QColor& tintBottom, const QColor& border)
{
    paintSoftShadow(p, shadow, rect, radius);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    p.save();
    p.setClipPath(shape);
    // Draws the same region of the blurred scene that lies under the panel, so the glass shows a
    // blurred view of what is behind it.
    p.drawImage(rect.topLeft(), blurredScene, rect);
    QLinearGradient tint(rect.topLeft(), rect.bottomLeft());
    tint.setColorAt(0, tintTop);
    tint.setColorAt(1, tintBottom);
    p.fillRect(rect, tint);
    // A faint sheen along the top.
    QLinearGradient sheen(rect.topLeft(), QPointF(rect.left(), rect.top() + 60));
    sheen.setColorAt(0, alpha(Qt::white, 0.22));
    sheen.setColorAt(1, alpha(Qt::white, 0.0));
    p.fillRect(rect, sheen);
    // Clipping is undone before the border, so the 1.5 px pen is not cut in half along the rounded
    // edge.
    p.restore();
    p.setPen(QPen(border, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// Scene, header emblem, side column and the card at the game area with the given colours and
// opacity.
QImage windowBackground(const SkinStyle& style, const QColor& cardTop, const QColor& cardBottom,
                        qreal cardOpacity)
{
    const SkinPalette& c = style.palette;
    const SkinLayout& l = style.layout;
    const QImage scene = SkinScene(style);
    // Blurred from the bare scene before the badge and panels are painted, so the glass shows only
    // the landscape.
    const QImage soft = blurred(scene, 10);
    // A copy in a format QPainter can paint on, which leaves the scene image itself unchanged.
    QImage picture = scene.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Header badge: the skin's emblem in a glossy disc.
    const QRectF badge(l.gameArea.left() + 2, l.gameArea.top() - 66, 52, 52);
    // A 52 px square with radius 26 is a round disc, 66 px above the game area, with 4 px of
    // margin for its shadow.
    PaintGlossyBody(p, badge, 26, c.green, {ButtonState::Normal, 0}, 4, c.tone());
    // The emblem box is 32 x 32, sitting one pixel higher in the disc than centred, and drawn in
    // the glow colour.
    DrawEmblem(p, style.scene.badge, badge.adjusted(10, 9, -10, -11), c.glow);

    // The game-area card first, then the side column in the skin's glass tint, both with 18 px
    // corners.
    paintGlass(p, c.shadow, soft, QRectF(l.gameArea), 18, alpha(cardTop, cardOpacity),
               alpha(cardBottom, cardOpacity), alpha(c.cardBorder, 0.9));
    paintGlass(p, c.shadow, soft, QRectF(l.column), 18, alpha(c.glassTint, 0.62),
               alpha(c.glassTint, 0.78), alpha(Qt::white, 0.35));
    p.end();
    return picture;
}

bool writeGifButton(const QString& folder, const SkinPalette& palette, const QString& name,
                    QSize size, const ButtonColours& colours, ButtonState state)
{
    // Rounded corners show the card colour; it is also the picture's top-left (key) colour.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // Filled with the card colour rather than transparency, so the pixels outside the rounded body
    // match the card the button sits on.
    picture.fill(palette.cardBottom);
    QPainter p(&picture);
    // The body is inset 2 px at the sides, 1 px at the top and 3 px at the bottom to leave room
    // for the shadow that falls below it. A 120 x 32 picture gets a 116 x 28 body.
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 1, -2, -3);
    // A radius of half the height makes a pill shape. Hover buttons are drawn at full glow, and
    // every other state at none.
    PaintGlossyBody(p, body, body.height() / 2, colours,
                    {state, state == ButtonState::Hover ? 1.0 : 0.0}, 2, palette.tone());
    p.end();
    return ImageWriter::WriteGif(picture, QDir(folder).filePath(name + ".gif"));
}

} // namespace

QImage SkinScene(const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    const SceneLook& look = style.scene;
    // The scene is the window's size. The sky gradient fills every pixel before anything else is
    // drawn.
    QImage scene(style.layout.window, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = scene.width();
    const qreal h = scene.height();

    // The sky gradient ends at 72% of the height, and below that the horizon colour continues
    // unchanged.
    QLinearGradient sky(0, 0, 0, h * 0.72);
    sky.setColorAt(0, c.skyTop);
    sky.setColorAt(0.55, c.skyMiddle);
    sky.setColorAt(1, c.skyHorizon);
    p.fillRect(scene.rect(), sky);

    // Stars in the upper sky, always in the same places, fainter towards the horizon.
    QRandomGenerator starry(19991231);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < look.stars; ++i) {
        const qreal x = starry.bounded(w);
        const qreal y = starry.bounded(h * 0.5);
        const qreal r = 0.6 + starry.bounded(1.1);
        // Alpha falls from 0.9 at the top to 0.3 at half height. A star at a quarter of the height
        // gets 0.6.
        p.setBrush(alpha(QColor(0xff, 0xf6, 0xe2), 0.9 - y / (h * 0.5) * 0.6));
        p.drawEllipse(QPointF(x, y), r, r);
    }

    // The sun (or the moon) peeks over the side column.
    const QPointF sun(w - 150, 44);
    // The moon's halo is 45% as strong as the sun's.
    const qreal haloStrength = look.crescent ? 0.45 : 1.0;
    QRadialGradient halo(sun, 170);
    halo.setColorAt(0, alpha(c.sun, 0.85 * haloStrength));
    halo.setColorAt(0.25, alpha(c.sun, 0.35 * haloStrength));
    halo.setColorAt(1, alpha(c.sun, 0.0));
    p.fillRect(scene.rect(), halo);
    p.setPen(Qt::NoPen);
    if (look.crescent) {
        // A crescent: the disc less a disc moved up and right.
        QPainterPath moon;
        moon.addEllipse(sun, 30, 30);
        QPainterPath bite;
        // The biting disc is 13 px right, 9 px up and slightly smaller, leaving a crescent open
        // towards the lower left.
        bite.addEllipse(sun + QPointF(13, -9), 27, 27);
        p.setBrush(c.sun);
        p.drawPath(moon.subtracted(bite));
    } else {
        p.setBrush(c.sun.lighter(108));
        p.drawEllipse(sun, 34, 34);
    }

    paintCloud(p, style, QPointF(120, 24), 0.8);
    paintCloud(p, style, QPointF(430, 40), 0.65);
    paintCloud(p, style, QPointF(300, 200), 1.1);
    paintCloud(p, style, QPointF(40, 300), 0.9);
    paintCloud(p, style, QPointF(690, 150), 1.0);

    struct Layer {
        qreal base, amplitude, phase;
        QColor top, bottom;
    };
    // Back to front: bases at 62%, 72% and 84% of the height, each later layer covering the one
    // before.
    const Layer layers[] = {
        {h * 0.62, 34, 1, c.hillBack, c.hillMiddle},
        {h * 0.72, 28, 0, c.hillMiddle, c.hillFront},
        {h * 0.84, 22, 1, c.hillFront, c.hillShade},
    };
    for (const Layer& layer : layers) {
        // The gradient starts at the layer's highest crest and ends at the picture's bottom.
        QLinearGradient grass(0, layer.base - layer.amplitude, 0, h);
        grass.setColorAt(0, layer.top);
        grass.setColorAt(1, layer.bottom);
        p.setBrush(grass);
        p.drawPath(hill(layer.base, layer.amplitude, layer.phase, w, h));
    }

    // Flowers (or fireflies) on the front hill, always in the same places.
    QRandomGenerator random(20240611);
    const auto colours = static_cast<int>(look.blossoms.size());
    // With an empty blossom list the loop never runs, so bounded(0) is never called.
    for (int i = 0; i < look.blossomCount && colours > 0; ++i) {
        const qreal x = random.bounded(w);
        // Blossoms lie between 14 px below the front hill's base and the bottom edge. Their radius
        // runs from 1.5 to 3.5.
        const qreal y = h * 0.84 + 14 + random.bounded(h * 0.16 - 14);
        const qreal r = 1.5 + random.bounded(2.0);
        const QColor colour = look.blossoms[random.bounded(colours)];
        if (look.blossomGlow > 0) {
            // The glow reaches five times the blossom's radius and fades to nothing at its edge.
            QRadialGradient glow(QPointF(x, y), r * 5);
            glow.setColorAt(0, alpha(colour, look.blossomGlow));
            glow.setColorAt(1, alpha(colour, 0.0));
            p.setBrush(glow);
            p.drawEllipse(QPointF(x, y), r * 5, r * 5);
        }
        p.setBrush(colour);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.end();
    return scene;
}

QImage MenuBackground(const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    return windowBackground(style, c.menuCardTop, c.menuCardBottom, c.menuCardOpacity);
}

QImage AreaBackground(const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    return windowBackground(style, c.cardTop, c.cardBottom, c.areaCardOpacity);
}

QImage PauseBackground(const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    const QRect gameArea = style.layout.gameArea;
    // Only the game area's card darkens: the buttons beside it keep the backgrounds they took
    // from the other screens, so everything outside the card stays as it is there.
    QImage picture = windowBackground(style, c.menuCardTop, c.menuCardBottom, c.pauseCardOpacity);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(gameArea), 18, 18);
    // Darkens only the rounded game-area card, using the same 18 px radius as the glass so the
    // edges line up.
    p.fillPath(card, alpha(c.shadow, 0.35));
    const QPointF centre = QRectF(gameArea).center();
    // A 180 px disc at the card's centre, with radius 90 and 10 px of margin for its halos. Its
    // emblem box is the middle 90 x 90.
    const QRectF disc(centre.x() - 90, centre.y() - 90, 180, 180);
    PaintGlossyBody(p, disc, 90, c.blue, {ButtonState::Normal, 0}, 10, c.tone());
    DrawEmblem(p, Emblem::Pause, disc.adjusted(45, 45, -45, -45), c.icon);
    p.end();
    return picture;
}

QImage DialogBackground(const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    const QSize Dialog = style.layout.dialog;
    QImage picture(Dialog, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient card(0, 0, 0, Dialog.height());
    card.setColorAt(0, c.cardTop);
    card.setColorAt(1, c.cardBottom);
    p.fillRect(picture.rect(), card);
    // The skin's emblem, faint in the corner, and a double frame.
    DrawEmblem(p, style.scene.badge, QRectF(Dialog.width() - 70, Dialog.height() - 96, 64, 64),
               alpha(c.dialogEmblem, 0.14), false);
    p.setPen(QPen(c.cardBorder, 2));
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(3, 3, -3, -3), 10, 10);
    p.setPen(QPen(alpha(c.glow.darker(110), 0.6), 1));
    // An inset of 6.5 puts the 1 px antialiased pen exactly on one column of pixels, so the inner
    // frame line stays crisp.
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(6.5, 6.5, -6.5, -6.5), 8, 8);
    p.end();
    return picture;
}

bool WriteSkinPictures(const QString& folder, const SkinStyle& style)
{
    const SkinPalette& c = style.palette;
    const QDir dir(folder);
    bool ok = ImageWriter::WriteJpeg(MenuBackground(style), dir.filePath("bg.jpg"), 92);
    // The call comes before "&& ok", so each file is still written after an earlier failure, while
    // ok keeps track of whether any failed.
    ok = ImageWriter::WriteJpeg(AreaBackground(style), dir.filePath("bgarea.jpg"), 92) && ok;
    ok = ImageWriter::WriteJpeg(PauseBackground(style), dir.filePath("BGPause.jpg"), 90) && ok;
    ok = ImageWriter::WriteGif(DialogBackground(style), dir.filePath("DialogPicture.gif")) && ok;

    const QSize small(120, 32);
    // ok is captured by reference, so every button write is added to the same result.
    const auto gif = [&](const char* name, QSize size, const ButtonColours& colours,
                         ButtonState state) {
        ok = writeGifButton(folder, c, QLatin1String(name), size, colours, state) && ok;
    };
    gif("ButtonBackground", small, c.blue, ButtonState::Normal);
    gif("ButtonHighlight", small, c.blue, ButtonState::Hover);
    gif("ButtonSelected", small, c.orange, ButtonState::Clicked);
    gif("WideButton", {100, 32}, c.blue, ButtonState::Normal);
    gif("WideButtonPressed", {100, 32}, c.blue, ButtonState::Clicked);
    gif("VeryWideButton", {200, 32}, c.blue, ButtonState::Normal);
    gif("VeryWideButtonPressed", {200, 32}, c.blue, ButtonState::Clicked);
    return ok;
}
