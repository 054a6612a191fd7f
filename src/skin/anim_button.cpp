#include "skin/anim_button.h"

#include "app/rounding.h"
#include "skin/drawing.h"
#include "skin/logging.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QThread>

AnimButton::AnimButton(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    m_foreColor = palette().color(QPalette::ButtonText);
    m_clickTimer.setSingleShot(true);
    m_clickTimer.setTimerType(Qt::PreciseTimer);
    m_clickTimer.setInterval(kClickDelayMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &AnimButton::clickDelayOver);
}

void AnimButton::SetPics(const FrameSet& frames)
{
    m_frames = frames;
    m_animFrameCount = m_frames.Count() - 4;
    m_opaque = QVector<QRegion>(m_frames.Count());
    m_opaqueMade = QVector<bool>(m_frames.Count(), false);
    m_pictureLeft = RoundToInt((width() - m_frames.FrameSize().width()) / 2.0);
}

void AnimButton::GetBackground(QWidget* container)
{
    if (m_backgroundTaken || !container)
        return;
    const QRect area =
        container->isAncestorOf(this) ? QRect(mapTo(container, QPoint(0, 0)), size()) : geometry();
    QImage background(size(), QImage::Format_ARGB32_Premultiplied);
    if (background.isNull())
        return;
    background.fill(Qt::transparent);
    // Only the container's own painting: its other children (and this button) stay out.
    container->render(&background, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
    m_background = background;
    m_backgroundTaken = true;
    Draw();
}

void AnimButton::GetBackground(const QImage& containerSurface)
{
    if (m_backgroundTaken || containerSurface.isNull())
        return;
    m_background = containerSurface.copy(QRect(pos(), size()))
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_backgroundTaken = true;
    Draw();
}

void AnimButton::Terminate()
{
    m_clickTimer.stop();
    m_clickPending = false;
}

void AnimButton::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    setStateAndDraw(enabled ? DrawState::Normal : DrawState::Disabled);
}

void AnimButton::SetClicked(bool clicked)
{
    m_clicked = clicked;
    setStateAndDraw(clicked ? DrawState::Clicked : DrawState::Normal);
}

void AnimButton::setStateAndDraw(DrawState state)
{
    m_state = state;
    Draw();
}

int AnimButton::pictureOfState() const
{
    switch (m_state) {
    case DrawState::Normal:
        return 1;
    case DrawState::Hover:
        return 2;
    case DrawState::Clicked:
        return 3;
    case DrawState::Disabled:
        return 4;
    case DrawState::AnimatingIn:
    case DrawState::AnimatingOut:
        return 4 + m_currentFrame;
    }
    return 1;
}

void AnimButton::Draw()
{
    if (!hasPictures())
        return;
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    if (m_surface.isNull())
        return;
    m_surface.fill(Qt::transparent);
    const int position = pictureOfState();
    m_pictureLeft = RoundToInt((width() - m_frames.FrameSize().width()) / 2.0);
    {
        QPainter painter(&m_surface);
        if (m_backgroundTaken) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, m_background);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        drawPicture(painter, position);
        drawCaption(painter);
    }
    m_drawnPicture = position;
    if (isVisible())
        repaint();
    emit Drawn(position);
}

void AnimButton::drawPicture(QPainter& painter, int position)
{
    const QImage picture = m_frames.Picture(position);
    if (picture.isNull())
        return;
    if (m_useAlphaBlend) {
        if (AlphaBlend(painter, m_pictureLeft, 0, picture))
            return;
        qCDebug(lcSkin) << "button" << m_buttonId << "cannot blend; drawing with its key colour";
        m_useAlphaBlend = false;
    }
    const int index = position - 1;
    if (!m_opaqueMade[index]) {
        m_opaque[index] = OpaqueRegion(picture, picture.pixel(0, 0));
        m_opaqueMade[index] = true;
    }
    TransparentBlt(painter, m_pictureLeft, 0, picture, m_opaque[index]);
}

void AnimButton::drawCaption(QPainter& painter)
{
    if (m_caption.isEmpty() || !m_showCaption)
        return;
    const int top = m_wordWrap ? m_captionY : 0;
    const QRect box(0, top, width(), height() - top);
    int flags = Qt::TextShowMnemonic;
    flags |= m_align == 1 ? Qt::AlignHCenter : m_align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    else
        flags |= Qt::TextSingleLine | (m_valign == 4   ? Qt::AlignVCenter
                                       : m_valign == 8 ? Qt::AlignBottom
                                                       : Qt::AlignTop);
    painter.setFont(font());
    painter.setPen(m_foreColor);
    painter.drawText(box, flags, m_caption);
}

bool AnimButton::HitTest(const QPoint& point) const
{
    if (!hasPictures())
        return false;
    const int left = RoundToInt((width() - m_frames.FrameSize().width()) / 2.0);
    const int px = point.x() - left;
    const QSize frame = m_frames.FrameSize();
    if (px < 0 || px >= frame.width() || point.y() < 0 || point.y() >= frame.height())
        return false;
    int position = 0;
    switch (m_state) {
    case DrawState::Normal:
        position = 1;
        break;
    case DrawState::Hover:
        position = 2;
        break;
    case DrawState::Clicked:
        position = 3;
        break;
    default:
        return false;
    }
    const QImage picture = m_frames.Picture(position);
    if (!picture.valid(px, point.y()))
        return false;
    return picture.pixel(px, point.y()) != picture.pixel(0, 0);
}

void AnimButton::pause() const
{
    if (m_frameDelay > 0)
        QThread::msleep(static_cast<unsigned long>(m_frameDelay));
}

void AnimButton::hoverIn()
{
    const QPointer<AnimButton> self(this);
    emit StartHover(m_buttonId);
    if (!self)
        return;
    if (m_animFrameCount > 0) {
        m_state = DrawState::AnimatingIn;
        for (m_currentFrame = 1; m_currentFrame <= m_animFrameCount; ++m_currentFrame) {
            Draw();
            pause();
        }
    }
    setStateAndDraw(DrawState::Hover);
}

void AnimButton::hoverOut()
{
    const QPointer<AnimButton> self(this);
    emit EndHover(m_buttonId);
    if (!self)
        return;
    if (m_clicked) {
        m_state = DrawState::Clicked;
    } else {
        if (m_animFrameCount > 0) {
            m_state = DrawState::AnimatingOut;
            for (m_currentFrame = m_animFrameCount; m_currentFrame >= 1; --m_currentFrame) {
                Draw();
                pause();
            }
        }
        m_state = DrawState::Normal;
    }
    Draw();
}

void AnimButton::mousePressEvent(QMouseEvent* event)
{
    // A disabled button ignores the pointer even while the owner shows it clicked or normal.
    if (!m_enabled || !HitTest(event->position().toPoint())) {
        event->ignore();
        return;
    }
    if (m_clickPending)
        return;
    m_clickPending = true;
    const QPointer<AnimButton> self(this);
    emit StartClick(m_buttonId);
    if (!self)
        return;
    setStateAndDraw(DrawState::Clicked);
    m_clickTimer.start();
}

void AnimButton::clickDelayOver()
{
    m_clickTimer.stop();
    const QPointer<AnimButton> self(this);
    emit Click(m_buttonId);
    if (!self)
        return;
    if (!m_sticky)
        setStateAndDraw(m_enabled ? DrawState::Normal : DrawState::Disabled);
    m_clickPending = false;
}

void AnimButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_enabled)
        return;
    const bool hit = HitTest(event->position().toPoint());
    if (m_state == DrawState::Normal && hit)
        hoverIn();
    else if (m_state == DrawState::Hover && !hit)
        hoverOut();
    else if (m_state == DrawState::Clicked && hit && m_toggle)
        hoverIn();
}

void AnimButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_state == DrawState::Hover)
        hoverOut();
}

void AnimButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_backgroundTaken && m_background.size() != size())
        m_background = m_background.copy(QRect(QPoint(0, 0), size()));
    Draw();
}

void AnimButton::paintEvent(QPaintEvent*)
{
    if (m_surface.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
