#include "skin/controls/zor_button.h"

#include "skin/controls/picture_provider.h"

#include <QPainter>
#include <QStyleOptionButton>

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
    update();
}

void ZorButton::setDownPicture(const QImage& picture)
{
    m_down = picture;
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
    const QImage& picture = pressed && !m_down.isNull() ? m_down : m_up;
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
