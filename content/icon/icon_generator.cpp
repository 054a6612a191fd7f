// Build-time tool: draws the program's desktop icon, the green shield with its white lattice
// that the window icon shows, at each size a desktop asks for, into
// <folder>/<size>x<size>/apps/<name>.png (the layout of an icon theme). Arguments: the folder
// and the icon's name.

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The window icon's colours.
const QColor kBorder(0x2e, 0x7d, 0x32);
const QColor kLower(0x43, 0xa0, 0x47);
const QColor kUpper(0x66, 0xbb, 0x6a);
const QColor kLattice(0xff, 0xf8, 0xe1);

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QImage drawIcon(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // The shield: a square with generous round corners, light above and darker below.
    const QRectF body(0.75, 0.75, 30.5, 30.5);
    QPainterPath shape;
    shape.addRoundedRect(body, 7, 7);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, kUpper.lighter(108));
    fill.setColorAt(0.49, kUpper);
    fill.setColorAt(0.51, kLower);
    fill.setColorAt(1, kLower.darker(110));
    p.fillPath(shape, fill);

    // The lattice: crossing diagonal laths, three crossings a row, inside the shield.
    p.save();
    p.setClipPath(shape);
    QPen lath(kLattice, size <= 16 ? 2.2 : 1.8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(lath);
    for (int i = -4; i <= 4; ++i) {
        const qreal x = 16 + i * 10.0;
        p.drawLine(QPointF(x - 16, 0), QPointF(x + 16, 32));
        p.drawLine(QPointF(x + 16, 0), QPointF(x - 16, 32));
    }
    p.restore();

    // A soft sheen on the upper half and the dark rim.
    QLinearGradient sheen(body.topLeft(), QPointF(body.left(), body.center().y()));
    sheen.setColorAt(0, QColor(255, 255, 255, 90));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath upper;
    upper.addRoundedRect(body.adjusted(1.5, 1.5, -1.5, -body.height() / 2), 6, 6);
    p.fillPath(upper, sheen);
    p.setPen(QPen(kBorder, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    return picture;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <icon folder> <icon name>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : kSizes) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString path = QStringLiteral("%1/%2.png").arg(dir, name);
        if (!QDir().mkpath(dir) || !drawIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
