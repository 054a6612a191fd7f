#include "scenery.h"

#include "glossy.h"
#include "icons.h"
#include "image_writer.h"
#include "palette.h"
#include "skin_layout.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

using namespace SkinLayout;

namespace {

QColor alpha(QColor colour, qreal a)
{
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

QPainterPath hill(qreal baseY, qreal amplitude, qreal phase, qreal width, qreal height)
{
    QPainterPath path;
    path.moveTo(0, height);
    path.lineTo(0, baseY);
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        const qreal x0 = width * i / steps;
        const qreal x1 = width * (i + 1) / steps;
        const qreal lift = ((i + static_cast<int>(phase)) % 2 == 0 ? -amplitude : amplitude * 0.4);
        path.cubicTo(x0 + (x1 - x0) * 0.35, baseY + lift, x0 + (x1 - x0) * 0.65, baseY + lift, x1,
                     baseY + (i % 3 == 1 ? amplitude * 0.2 : 0));
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

void paintCloud(QPainter& p, QPointF at, qreal scale)
{
    p.setPen(Qt::NoPen);
    const QList<QRectF> puffs = {
        {0, 18, 70, 34}, {16, 2, 44, 40}, {44, 8, 46, 36}, {70, 20, 44, 30}};
    for (int layer = 0; layer < 2; ++layer) {
        p.setBrush(layer == 0 ? alpha(Palette::SkyMiddle.darker(115), 0.18)
                              : alpha(Palette::Cloud, 0.88));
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
    return image
        .scaled(image.width() / factor, image.height() / factor, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void paintSoftShadow(QPainter& p, const QRectF& rect, qreal radius)
{
    p.setPen(Qt::NoPen);
    for (int i = 10; i >= 1; --i) {
        p.setBrush(alpha(Palette::Shadow, 0.035));
        p.drawRoundedRect(rect.adjusted(-i, -i + 4, i, i + 4), radius + i, radius + i);
    }
}

// A rounded panel showing the blurred scene through a tint: frosted glass.
void paintGlass(QPainter& p, const QImage& blurredScene, const QRectF& rect, qreal radius,
                const QColor& tintTop, const QColor& tintBottom, const QColor& border)
{
    paintSoftShadow(p, rect, radius);
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    p.save();
    p.setClipPath(shape);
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
    p.restore();
    p.setPen(QPen(border, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

// Scene, header emblem, side column and the card at the game area with the given opacity.
QImage windowBackground(qreal cardOpacity)
{
    const QImage scene = MeadowScene();
    const QImage soft = blurred(scene, 10);
    QImage picture = scene.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Header badge: a sprout in a sunny disc.
    const QRectF badge(GameArea.left() + 2, 14, 52, 52);
    PaintGlossyBody(p, badge, 26, Palette::Green, {ButtonState::Normal, 0}, 4);
    DrawEmblem(p, Emblem::Sprout, badge.adjusted(10, 9, -10, -11), Palette::Glow);

    QColor top = Palette::CardTop;
    QColor bottom = Palette::CardBottom;
    paintGlass(p, soft, QRectF(GameArea), 18, alpha(top, cardOpacity), alpha(bottom, cardOpacity),
               alpha(Palette::CardBorder, 0.9));
    paintGlass(p, soft, QRectF(Column), 18, alpha(Palette::GlassTint, 0.62),
               alpha(Palette::GlassTint, 0.78), alpha(Qt::white, 0.35));
    p.end();
    return picture;
}

bool writeGifButton(const QString& folder, const QString& name, QSize size,
                    const Palette::ButtonColours& colours, ButtonState state)
{
    // Rounded corners show the card colour; it is also the picture's top-left (key) colour.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Palette::CardBottom);
    QPainter p(&picture);
    const QRectF body = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 1, -2, -3);
    PaintGlossyBody(p, body, body.height() / 2, colours,
                    {state, state == ButtonState::Hover ? 1.0 : 0.0}, 2);
    p.end();
    return ImageWriter::WriteGif(picture, QDir(folder).filePath(name + ".gif"));
}

} // namespace

QImage MeadowScene()
{
    QImage scene(Window, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scene);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = Window.width();
    const qreal h = Window.height();

    QLinearGradient sky(0, 0, 0, h * 0.72);
    sky.setColorAt(0, Palette::SkyTop);
    sky.setColorAt(0.55, Palette::SkyMiddle);
    sky.setColorAt(1, Palette::SkyHorizon);
    p.fillRect(scene.rect(), sky);

    // The sun peeks over the side column.
    const QPointF sun(w - 150, 44);
    QRadialGradient halo(sun, 170);
    halo.setColorAt(0, alpha(Palette::Sun, 0.85));
    halo.setColorAt(0.25, alpha(Palette::Sun, 0.35));
    halo.setColorAt(1, alpha(Palette::Sun, 0.0));
    p.fillRect(scene.rect(), halo);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::Sun.lighter(108));
    p.drawEllipse(sun, 34, 34);

    paintCloud(p, QPointF(120, 24), 0.8);
    paintCloud(p, QPointF(430, 40), 0.65);
    paintCloud(p, QPointF(300, 200), 1.1);
    paintCloud(p, QPointF(40, 300), 0.9);
    paintCloud(p, QPointF(690, 150), 1.0);

    struct Layer {
        qreal base, amplitude, phase;
        QColor top, bottom;
    };
    const Layer layers[] = {
        {h * 0.62, 34, 1, Palette::HillBack, Palette::HillMiddle},
        {h * 0.72, 28, 0, Palette::HillMiddle, Palette::HillFront},
        {h * 0.84, 22, 1, Palette::HillFront, Palette::HillShade},
    };
    for (const Layer& layer : layers) {
        QLinearGradient grass(0, layer.base - layer.amplitude, 0, h);
        grass.setColorAt(0, layer.top);
        grass.setColorAt(1, layer.bottom);
        p.setBrush(grass);
        p.drawPath(hill(layer.base, layer.amplitude, layer.phase, w, h));
    }

    // Flowers on the front hill, always in the same places.
    QRandomGenerator random(20240611);
    const QColor petals[] = {QColor(0xff, 0xff, 0xff), QColor(0xff, 0xd8, 0x6b),
                             QColor(0xff, 0xa6, 0xc9), QColor(0xc9, 0xb6, 0xff)};
    for (int i = 0; i < 140; ++i) {
        const qreal x = random.bounded(w);
        const qreal y = h * 0.84 + 14 + random.bounded(h * 0.16 - 14);
        const qreal r = 1.5 + random.bounded(2.0);
        p.setBrush(petals[random.bounded(4)]);
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.end();
    return scene;
}

QImage MenuBackground()
{
    return windowBackground(0.5);
}

QImage AreaBackground()
{
    return windowBackground(0.94);
}

QImage PauseBackground()
{
    // Only the game area's card darkens: the buttons beside it keep the backgrounds they took
    // from the other screens, so everything outside the card stays as it is there.
    QImage picture = windowBackground(0.6);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(GameArea), 18, 18);
    p.fillPath(card, alpha(Palette::Shadow, 0.35));
    const QPointF centre = QRectF(GameArea).center();
    const QRectF disc(centre.x() - 90, centre.y() - 90, 180, 180);
    PaintGlossyBody(p, disc, 90, Palette::Blue, {ButtonState::Normal, 0}, 10);
    DrawEmblem(p, Emblem::Pause, disc.adjusted(45, 45, -45, -45), Palette::Icon);
    p.end();
    return picture;
}

QImage DialogBackground()
{
    QImage picture(Dialog, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient card(0, 0, 0, Dialog.height());
    card.setColorAt(0, Palette::CardTop);
    card.setColorAt(1, Palette::CardBottom);
    p.fillRect(picture.rect(), card);
    // A faint sprout in the corner and a double frame.
    DrawEmblem(p, Emblem::Sprout, QRectF(Dialog.width() - 70, Dialog.height() - 96, 64, 64),
               alpha(Palette::HillMiddle, 0.14), false);
    p.setPen(QPen(Palette::CardBorder, 2));
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(3, 3, -3, -3), 10, 10);
    p.setPen(QPen(alpha(Palette::Glow.darker(110), 0.6), 1));
    p.drawRoundedRect(QRectF(picture.rect()).adjusted(6.5, 6.5, -6.5, -6.5), 8, 8);
    p.end();
    return picture;
}

bool WriteSkinPictures(const QString& folder)
{
    const QDir dir(folder);
    bool ok = ImageWriter::WriteJpeg(MenuBackground(), dir.filePath("bg.jpg"), 92);
    ok = ImageWriter::WriteJpeg(AreaBackground(), dir.filePath("bgarea.jpg"), 92) && ok;
    ok = ImageWriter::WriteJpeg(PauseBackground(), dir.filePath("BGPause.jpg"), 90) && ok;
    ok = ImageWriter::WriteGif(DialogBackground(), dir.filePath("DialogPicture.gif")) && ok;

    const QSize small(120, 32);
    ok =
        writeGifButton(folder, "ButtonBackground", small, Palette::Blue, ButtonState::Normal) && ok;
    ok = writeGifButton(folder, "ButtonHighlight", small, Palette::Blue, ButtonState::Hover) && ok;
    ok = writeGifButton(folder, "ButtonSelected", small, Palette::Orange, ButtonState::Clicked) &&
         ok;
    ok = writeGifButton(folder, "WideButton", {100, 32}, Palette::Blue, ButtonState::Normal) && ok;
    ok = writeGifButton(folder, "WideButtonPressed", {100, 32}, Palette::Blue,
                        ButtonState::Clicked) &&
         ok;
    ok = writeGifButton(folder, "VeryWideButton", {200, 32}, Palette::Blue, ButtonState::Normal) &&
         ok;
    ok = writeGifButton(folder, "VeryWideButtonPressed", {200, 32}, Palette::Blue,
                        ButtonState::Clicked) &&
         ok;
    return ok;
}
