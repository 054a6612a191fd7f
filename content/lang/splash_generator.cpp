// Draws the program's title picture (600 x 400) for a string library and writes it as a JPEG
// file. Run by the build: splash_generator <output.jpg> <title> [<subtitle file>]
// The subtitle file holds the line under the title in the library's language (UTF-8, its first
// line that is neither blank nor starts with "#"); without one the line is English.
#include "image_writer.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

void DrawLeaf(QPainter& p, QPointF at, double angle, double size, const QColor& colour)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(size * 0.4, -size * 0.45, size * 0.9, -size * 0.3, size, 0);
    leaf.cubicTo(size * 0.9, size * 0.3, size * 0.4, size * 0.45, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(leaf);
    p.restore();
}

QImage DrawSplash(const QString& title, const QString& subtitle)
{
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A warm sunrise sky.
    QLinearGradient sky(0, 0, 0, 400);
    sky.setColorAt(0.0, QColor(255, 214, 150));
    sky.setColorAt(0.6, QColor(255, 178, 120));
    sky.setColorAt(1.0, QColor(232, 128, 96));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(QPointF(300, 330), 220);
    sun.setColorAt(0.0, QColor(255, 248, 220, 230));
    sun.setColorAt(1.0, QColor(255, 248, 220, 0));
    p.fillRect(image.rect(), sun);

    // A garden trellis with a climbing vine on each side.
    p.setPen(QPen(QColor(150, 92, 60, 150), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = -6; i <= 6; ++i) {
        p.drawLine(QPointF(300 + i * 60 - 200, 400), QPointF(300 + i * 60 + 200, 0));
        p.drawLine(QPointF(300 + i * 60 + 200, 400), QPointF(300 + i * 60 - 200, 0));
    }
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 70 : 530;
        for (int k = 0; k < 11; ++k) {
            const double y = 380 - k * 34;
            const double x = x0 + 22 * std::sin(k * 0.9);
            DrawLeaf(p, QPointF(x, y), (k % 2 ? -35 : 215) + (side ? 180 : 0), 34,
                     QColor(70 + 8 * k, 140 + 4 * k, 70));
            if (k % 3 == 1) {
                p.setBrush(QColor(245, 90, 110));
                p.setPen(Qt::NoPen);
                p.drawEllipse(QPointF(x + (side ? -14 : 14), y - 10), 7, 7);
            }
        }
    }

    // The title on a soft panel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(130, 120, 340, 150), 28, 28);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(72);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(120, 60, 40));
    p.drawText(QRectF(130, 120, 340, 110), Qt::AlignCenter, title);
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(20);
    p.setFont(sub);
    p.setPen(QColor(150, 90, 60));
    // A long line gets smaller letters so that it stays on the panel.
    while (sub.pixelSize() > 12 && QFontMetricsF(sub).horizontalAdvance(subtitle) > 320) {
        sub.setPixelSize(sub.pixelSize() - 1);
        p.setFont(sub);
    }
    p.drawText(QRectF(130, 215, 340, 40), Qt::AlignCenter, subtitle);
    p.end();
    return image;
}

// The subtitle line of a subtitle file; empty when there is none.
QString ReadSubtitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            return trimmed;
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    QString subtitle = QStringLiteral("A little workout for your mind");
    if (args.size() > 3) {
        subtitle = ReadSubtitle(args.at(3));
        if (subtitle.isEmpty())
            return 1;
    }
    return ImageWriter::WriteJpeg(DrawSplash(args.at(2), subtitle), args.at(1)) ? 0 : 1;
}
