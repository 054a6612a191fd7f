#include "skin/anim_button.h"

#include "app/rounding.h"
#include "skin/drawing.h"
#include "skin/focus_navigation.h"
#include "skin/logging.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// What assistive technology sees of a button: a push button named by its caption (or its
// tooltip, for a picture without one), which its press action presses.
class AccessibleAnimButton final : public QAccessibleWidget {
public:
    explicit AccessibleAnimButton(AnimButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}
    QString text(QAccessible::Text kind) const override
    {
        const auto* button = static_cast<const AnimButton*>(widget());
        if (kind == QAccessible::Name) {
            if (!button->accessibleName().isEmpty())
                return button->accessibleName();
            if (!button->Caption().isEmpty())
                return QString(button->Caption()).replace(QLatin1Char('&'), QString());
            return button->toolTip();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::Role role() const override
    {
        return static_cast<const AnimButton*>(widget())->IsRadioChoice() ? QAccessible::RadioButton
                                                                         : QAccessible::Button;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = static_cast<const AnimButton*>(widget());
        state.disabled = !button->Enabled() || !button->isEnabled();
        if (button->IsRadioChoice()) {
            state.checkable = true;
            state.checked = button->RadioChecked();
        } else {
            state.pressed = button->Clicked();
        }
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction())
            static_cast<AnimButton*>(widget())->Press();
    }
};

QAccessibleInterface* accessibleButton(const QString& className, QObject* object)
{
    if (className == QLatin1String("AnimButton") && object && object->isWidgetType())
        return new AccessibleAnimButton(static_cast<AnimButton*>(object));
    return nullptr;
}

} // namespace

AnimButton::AnimButton(QWidget* parent) : QWidget(parent)
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleButton);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    m_foreColor = palette().color(QPalette::ButtonText);
    m_clickTimer.setSingleShot(true);
    m_clickTimer.setTimerType(Qt::PreciseTimer);
    m_clickTimer.setInterval(kClickDelayMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &AnimButton::clickDelayOver);
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &AnimButton::nextFrame);
}

void AnimButton::SetPics(const FrameSet& frames)
{
    // The frames of a sequence that is playing may be gone: it ends where it was heading.
    if (m_sequence != Sequence::None) {
        m_state = m_sequence == Sequence::In ? DrawState::Hover : DrawState::Normal;
        stopSequence();
    }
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
    stopSequence();
}

void AnimButton::SetButtonEnabled(bool enabled)
{
    m_enabled = enabled;
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    stopSequence();
    setStateAndDraw(enabled ? DrawState::Normal : DrawState::Disabled);
}

void AnimButton::SetClicked(bool clicked)
{
    m_clicked = clicked;
    stopSequence();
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

void AnimButton::hoverIn()
{
    const QPointer<AnimButton> self(this);
    emit StartHover(m_buttonId);
    if (!self)
        return;
    if (m_animFrameCount > 0) {
        playFrames(Sequence::In);
        return;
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
        setStateAndDraw(DrawState::Clicked);
        return;
    }
    if (m_animFrameCount > 0) {
        playFrames(Sequence::Out);
        return;
    }
    setStateAndDraw(DrawState::Normal);
}

// Draws the first frame of the sequence and waits FrameDelay before each next one; the picture
// the sequence ends on follows the last frame's delay.
void AnimButton::playFrames(Sequence sequence)
{
    m_sequence = sequence;
    m_state = sequence == Sequence::In ? DrawState::AnimatingIn : DrawState::AnimatingOut;
    m_currentFrame = sequence == Sequence::In ? 1 : m_animFrameCount;
    Draw();
    if (m_sequence != sequence) // an owner's change while drawing ended it
        return;
    if (m_frameDelay > 0) {
        m_frameTimer.start(m_frameDelay);
        return;
    }
    // No delay between frames: nothing to wait for.
    while (m_sequence == sequence && !m_frameTimer.isActive())
        nextFrame();
}

void AnimButton::nextFrame()
{
    const Sequence sequence = m_sequence;
    if (sequence == Sequence::None)
        return;
    m_currentFrame += sequence == Sequence::In ? 1 : -1;
    if (m_currentFrame < 1 || m_currentFrame > m_animFrameCount) {
        finishSequence();
        return;
    }
    Draw();
    if (m_sequence == sequence && m_frameDelay > 0)
        m_frameTimer.start(m_frameDelay);
}

void AnimButton::finishSequence()
{
    const bool in = m_sequence == Sequence::In;
    QList<PendingInput> pending;
    pending.swap(m_pendingInput);
    stopSequence();
    m_pendingInput = pending;
    const QPointer<AnimButton> self(this);
    setStateAndDraw(in ? DrawState::Hover : DrawState::Normal);
    if (!self)
        return;
    emit AnimationDone();
    if (self)
        replayInput();
}

void AnimButton::stopSequence()
{
    m_frameTimer.stop();
    m_sequence = Sequence::None;
    m_pendingInput.clear();
}

void AnimButton::queueInput(PendingInput::Kind kind, const QPoint& position)
{
    // Only where the pointer went last matters between other input.
    if (kind == PendingInput::Kind::Move && !m_pendingInput.isEmpty() &&
        m_pendingInput.last().kind == PendingInput::Kind::Move) {
        m_pendingInput.last().position = position;
        return;
    }
    constexpr int kMostPending = 32;
    if (m_pendingInput.size() < kMostPending)
        m_pendingInput.append({kind, position});
}

// Acts on the input that came while a sequence played, in order; input after one that starts
// another sequence waits for that one's end.
void AnimButton::replayInput()
{
    QList<PendingInput> pending;
    pending.swap(m_pendingInput);
    const QPointer<AnimButton> self(this);
    for (qsizetype i = 0; i < pending.size(); ++i) {
        if (m_sequence != Sequence::None) {
            m_pendingInput = pending.mid(i) + m_pendingInput;
            return;
        }
        const PendingInput& input = pending.at(i);
        switch (input.kind) {
        case PendingInput::Kind::Move:
            pointerMoved(input.position);
            break;
        case PendingInput::Kind::Leave:
            pointerLeft();
            break;
        case PendingInput::Kind::Press:
            pointerPressed(input.position);
            break;
        }
        if (!self)
            return;
    }
}

void AnimButton::mousePressEvent(QMouseEvent* event)
{
    if (m_sequence != Sequence::None) {
        queueInput(PendingInput::Kind::Press, event->position().toPoint());
        return;
    }
    if (!pointerPressed(event->position().toPoint()))
        event->ignore();
}

bool AnimButton::pointerPressed(const QPoint& position)
{
    // A disabled button ignores the pointer even while the owner shows it clicked or normal.
    if (!m_enabled || !HitTest(position))
        return false;
    return pressed();
}

void AnimButton::SetRadioChoice(bool checked)
{
    const bool changed = m_radio && m_radioChecked != checked;
    m_radio = true;
    m_radioChecked = checked;
    if (changed && QAccessible::isActive()) {
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(this, state);
        QAccessible::updateAccessibility(&event);
    }
}

bool AnimButton::Press()
{
    if (!m_enabled || !isEnabled() || !isVisible())
        return false;
    // A hover animation that plays ends where it was heading; the press goes on at once.
    if (m_sequence != Sequence::None)
        finishSequence();
    return pressed();
}

bool AnimButton::pressed()
{
    if (m_clickPending)
        return true;
    m_clickPending = true;
    const QPointer<AnimButton> self(this);
    emit StartClick(m_buttonId);
    if (!self)
        return true;
    setStateAndDraw(DrawState::Clicked);
    m_clickTimer.start();
    return true;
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
    if (m_sequence != Sequence::None) {
        queueInput(PendingInput::Kind::Move, event->position().toPoint());
        return;
    }
    pointerMoved(event->position().toPoint());
}

void AnimButton::pointerMoved(const QPoint& position)
{
    if (!m_enabled)
        return;
    const bool hit = HitTest(position);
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
    if (m_sequence != Sequence::None)
        queueInput(PendingInput::Kind::Leave);
    else
        pointerLeft();
}

// While the button is disabled (with its window, from a press until the command has run) the
// pointer may leave without a leave event reaching it, for example into a dialog the command
// opened. Enabled again, it lets go of its hover when the pointer is no longer on it, or it
// would not light up when the pointer comes back.
bool AnimButton::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::EnabledChange && isEnabled() && m_state == DrawState::Hover &&
        !rect().contains(mapFromGlobal(QCursor::pos())))
        leaveEvent(event);
    return handled;
}

void AnimButton::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Press();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusnav::moveFocusByArrow(this, event->key());
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void AnimButton::TakeFocus()
{
    m_focusRing = true;
    setFocus(Qt::OtherFocusReason);
    update();
}

// The ring shows for focus the keyboard moved; going to another window and back keeps it as
// it was.
void AnimButton::focusInEvent(QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        m_focusRing = true;
        break;
    case Qt::MouseFocusReason:
        m_focusRing = false;
        break;
    default:
        break;
    }
    QWidget::focusInEvent(event);
    update();
}

void AnimButton::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_focusRing = false;
    QWidget::focusOutEvent(event);
    update();
}

void AnimButton::pointerLeft()
{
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
    if (!FocusRingShown())
        return;
    // Around the picture (the whole button when it has none), inside the button's own area.
    QRect around =
        hasPictures() ? QRect(QPoint(m_pictureLeft, 0), m_frames.FrameSize()) & rect() : rect();
    if (around.isEmpty())
        around = rect();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(around).adjusted(1, 1, -1, -1), 4, 4);
}
