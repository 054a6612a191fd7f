#include "skin/controls/zor_button.h"

#include "skin/controls/picture_provider.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

// A picture without an alpha channel (a GIF button of a skin) has its key colour, the colour of
// its top-left pixel, in the corners around its rounded shape: those pixels are left out, so that
// what lies under the button shows there. A picture with an alpha channel, or one whose middle
// has that colour too (a plain fill), is drawn as it is.
QImage drawnPicture(const QImage& picture)
{
    if (picture.isNull() || picture.hasAlphaChannel())
        return picture;
    QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = drawn.pixel(0, 0);
    if (drawn.pixel(drawn.width() / 2, drawn.height() / 2) == key)
        return picture;
    for (int y = 0; y < drawn.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return drawn;
}

} // namespace

ZorButton::ZorButton(QWidget* parent, PictureProvider* pictures)
    : QAbstractButton(parent), m_pictures(pictures)
{
    connect(this, &QAbstractButton::clicked, this, &ZorButton::Click);
}

QImage ZorButton::named(const QString& name) const
{
    return m_pictures && !name.isEmpty() ? m_pictures->NamedPicture(name) : QImage();
}

void ZorButton::setPictureUp(const QString& name)
{
    m_upName = name;
    setUpPicture(named(name));
}

void ZorButton::setPictureDown(const QString& name)
{
    m_downName = name;
    setDownPicture(named(name));
}

void ZorButton::setUpPicture(const QImage& picture)
{
    m_up = picture;
    m_upDrawn = drawnPicture(picture);
    update();
}

void ZorButton::setDownPicture(const QImage& picture)
{
    m_down = picture;
    m_downDrawn = drawnPicture(picture);
    update();
}

QSize ZorButton::sizeHint() const
{
    if (!m_up.isNull())
        return m_up.size();
    return fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(24, 12);
}

void ZorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool pressed = isDown();
    const QImage& picture = pressed && !m_downDrawn.isNull() ? m_downDrawn : m_upDrawn;
    if (!picture.isNull()) {
        painter.drawImage(rect(), picture);
    } else {
        QStyleOptionButton option;
        option.initFrom(this);
        option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().translated(pressed ? 1 : 0, pressed ? 1 : 0),
                     Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
