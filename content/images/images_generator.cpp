// Build-time tool: draws the program's own pictures into the images folder given as its one
// argument: right.tif (the tick over played games) and scores.tif (the sheet under the best
// scores tables). Both are 32-bit TIFF pictures with premultiplied alpha.

#include "glossy.h"
#include "icons.h"
#include "image_writer.h"
#include "palette.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QColor alpha(QColor colour, qreal a)
{
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// A green glossy disc with a white tick.
QImage tick()
{
    QImage picture = TransparentPicture({44, 44});
    QPainter p(&picture);
    const QRectF body(4, 3, 36, 36);
    PaintGlossyBody(p, body, 18, Palette::Green, {ButtonState::Normal, 0}, 4);
    DrawEmblem(p, Emblem::Tick, body.adjusted(7, 7, -7, -7), Palette::Icon);
    return picture;
}

// The best-scores screen draws this sheet at (40, 42) and writes its tables over it: titles
// at 60 and 340, header rows at 90 and 370, rows every 20 pixels below them (positions in the
// screen). The sheet gives them a light page, header bands, row stripes and a trophy.
QImage scoresSheet()
{
    const QPoint origin(40, 42);
    QImage picture = TransparentPicture({548, 540});
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(6, 4, 536, 528);

    p.setPen(Qt::NoPen);
    for (int i = 6; i >= 1; --i) {
        p.setBrush(alpha(Palette::Shadow, 0.04));
        p.drawRoundedRect(page.adjusted(-i + 2, -i + 4, i - 2, i), 16 + i, 16 + i);
    }
    QLinearGradient paper(page.topLeft(), page.bottomLeft());
    paper.setColorAt(0, alpha(Palette::CardTop, 0.97));
    paper.setColorAt(1, alpha(Palette::CardBottom, 0.97));
    p.setBrush(paper);
    p.setPen(QPen(Palette::CardBorder, 1.5));
    p.drawRoundedRect(page, 16, 16);

    const auto y = [&](int screenY) { return qreal(screenY - origin.y()); };
    const qreal left = 70 - origin.x();
    const qreal right = 500 - origin.x();
    const auto table = [&](int titleTop, int rows) {
        // Title ribbon.
        QLinearGradient ribbon(0, y(titleTop), 0, y(titleTop + 30));
        ribbon.setColorAt(0, alpha(Palette::Glow.lighter(112), 0.9));
        ribbon.setColorAt(1, alpha(Palette::Glow, 0.55));
        p.setPen(Qt::NoPen);
        p.setBrush(ribbon);
        p.drawRoundedRect(QRectF(page.left() + 14, y(titleTop) + 1, page.width() - 28, 28), 10, 10);
        // Header band and stripes on every other row.
        p.setBrush(alpha(Palette::SkyMiddle, 0.28));
        p.drawRoundedRect(QRectF(left, y(titleTop + 30), right - left, 20), 5, 5);
        p.setBrush(alpha(Palette::CardStripe, 0.9));
        for (int row = 1; row < rows; row += 2)
            p.drawRect(QRectF(left, y(titleTop + 50 + row * 20), right - left, 20));
    };
    table(60, 10);
    table(340, 8);

    DrawEmblem(p, Emblem::Trophy, QRectF(page.right() - 62, y(60) + 34, 48, 48),
               QColor(0xf2, 0xb1, 0x2c));
    DrawEmblem(p, Emblem::Star, QRectF(page.right() - 58, y(340) + 34, 40, 40),
               QColor(0x8c, 0x6c, 0xe8));
    return picture;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    const bool ok =
        ImageWriter::WriteTiff(tick(), dir.filePath(QStringLiteral("right.tif"))) &&
        ImageWriter::WriteTiff(scoresSheet(), dir.filePath(QStringLiteral("scores.tif")));
    if (!ok) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
