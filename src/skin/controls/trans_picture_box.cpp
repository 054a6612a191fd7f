#include "skin/controls/trans_picture_box.h"

#include "skin/controls/accessible_captions.h"
#include "skin/controls/caption_style.h"
#include "skin/controls/picture_provider.h"

#include <QPainter>

cTransPictureBox::cTransPictureBox(QWidget* parent, PictureProvider* pictures)
    : QWidget(parent), m_pictures(pictures)
{
    InstallAccessibleCaptions();
}

void cTransPictureBox::setCaption(const QString& caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    update();
    if (changed)
        ReportCaptionChanged(this);
}

void cTransPictureBox::setForecolor(const QColor& colour)
{
    m_foreColor = colour;
    update();
}

void cTransPictureBox::setAlign(int align)
{
    m_align = align;
    update();
}

void cTransPictureBox::setBorderstyle(int style)
{
    m_borderStyle = style;
    update();
}

void cTransPictureBox::setFontName(const QString& face)
{
    QFont captionFont = font();
    captionFont.setFamily(face);
    setFont(captionFont);
    update();
}

void cTransPictureBox::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void cTransPictureBox::setPictureFile(const QString& name)
{
    m_pictureFile = name;
    setPicture(m_pictures ? m_pictures->NamedPicture(name) : QImage());
}

void cTransPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    if (!m_caption.isEmpty()) {
        painter.setPen(m_foreColor);
        painter.setFont(font());
        painter.drawText(rect(), HorizontalAlignment(m_align) | Qt::AlignVCenter, m_caption);
    }
    if (m_borderStyle == 1) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
