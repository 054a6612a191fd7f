#include "mainwindow/game_button_marks.h"

#include "app/paths.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/picture.h"

#include <QFontMetrics>
#include <QLabel>

GameButtonMarks::GameButtonMarks(QWidget* window, QString tickFile)
    : m_window(window), m_tickFile(std::move(tickFile))
{}

void GameButtonMarks::setCaptionColour(const QColor& colour)
{
    m_captionColour = colour;
    for (TransLabel* label : std::as_const(m_captions))
        label->setForecolor(colour);
}

void GameButtonMarks::showTick(const AnimButton& button)
{
    QLabel* tick = nullptr;
    for (auto it = m_ticks.crbegin(); it != m_ticks.crend() && !tick; ++it) {
        if ((*it)->isHidden())
            tick = *it;
    }
    if (!tick) {
        tick = new QLabel(m_window);
        tick->setFrameShape(QFrame::NoFrame);
        tick->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (m_ticks.isEmpty())
            m_tickPicture = LoadTiffPicture(ResolvePath(m_tickFile));
        if (!m_tickPicture.isNull()) {
            tick->setPixmap(QPixmap::fromImage(m_tickPicture));
            tick->resize(m_tickPicture.size());
        }
        m_ticks.append(tick);
    }
    const int tickWidth = m_ticks.first()->width();
    tick->move(button.x() + (button.width() - tickWidth) / 2 + 5, button.y() + 15);
    tick->show();
    tick->raise();
}

void GameButtonMarks::hideTicks()
{
    for (QLabel* tick : std::as_const(m_ticks))
        tick->hide();
}

void GameButtonMarks::showCaption(const AnimButton& button, int index, const QString& caption)
{
    while (m_captions.size() <= index) {
        auto* label = new TransLabel(m_window);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        font.setBold(true);
        label->setFont(font);
        label->setAlign(1);
        label->setForecolor(m_captionColour);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        m_captions.append(label);
    }
    TransLabel* label = m_captions[index];
    QFont font = label->font();
    font.setPointSizeF(10);
    while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(caption) > button.width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    const bool wrap = QFontMetrics(font).horizontalAdvance(caption) > button.width();
    label->setFont(font);
    label->setWordwrap(wrap);
    label->setGeometry(button.x(), button.y() + button.height(), button.width(),
                       label->fontMetrics().height() * (wrap ? 2 : 1) + 4);
    label->setCaption(caption);
    label->show();
}

void GameButtonMarks::hideCaptions()
{
    for (TransLabel* label : std::as_const(m_captions))
        label->hide();
}

QList<QWidget*> GameButtonMarks::visibleTicks() const
{
    QList<QWidget*> ticks;
    for (QLabel* tick : m_ticks) {
        if (tick->isVisible())
            ticks.append(tick);
    }
    return ticks;
}
