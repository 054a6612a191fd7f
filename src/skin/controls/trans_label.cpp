#include "skin/controls/trans_label.h"

#include "skin/controls/accessible_captions.h"
#include "skin/controls/caption_style.h"

#include <QMouseEvent>
#include <QPainter>

TransLabel::TransLabel(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleCaptions();
}

void TransLabel::setCaption(const QString& caption)
{
    const bool changed = caption != m_caption;
    m_caption = caption;
    update();
    if (changed)
        ReportCaptionChanged(this);
}

void TransLabel::setCaption(double number)
{
    setCaption(QString::number(number, 'g', 15));
}

void TransLabel::setForecolor(const QColor& colour)
{
    m_foreColor = colour;
    update();
}

void TransLabel::setAlign(int align)
{
    m_align = align;
    update();
}

void TransLabel::setWordwrap(bool wrap)
{
    m_wordWrap = wrap;
    update();
}

void TransLabel::setFontSize(double points)
{
    if (points <= 0)
        return;
    QFont labelFont = font();
    labelFont.setPointSizeF(points);
    setFont(labelFont);
    update();
}

void TransLabel::paintEvent(QPaintEvent*)
{
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(m_foreColor);
    painter.setFont(font());
    const int flags = HorizontalAlignment(m_align) | Qt::AlignTop |
                      (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    painter.drawText(rect(), flags, m_caption);
}

void TransLabel::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}
