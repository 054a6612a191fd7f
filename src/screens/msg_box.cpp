#include "screens/msg_box.h"

#include "app/app_error.h"
#include "app/message_presenter.h"
#include "app/resources.h"
#include "screens/logging.h"
#include "skin/anim_button.h"
#include "skin/controls/trans_label.h"
#include "skin/cskin.h"
#include "skin/dpi.h"
#include "skin/frame_set.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"
#include "sound/sound_collection.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>

namespace {

// The face that stands for the dialog's designed face on this platform.
const QString kFace = QStringLiteral("DejaVu Sans");

QFont dialogFont(double points, bool bold)
{
    QFont font(kFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Texts use CR LF for a line break; Qt draws "\n".
QString displayText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The answer field: one line of at most 12 characters that takes every key a name needs and
// refuses pasted text (from the keyboard, its menu, the middle button or a drop).
class AnswerField final : public QLineEdit {
public:
    explicit AnswerField(QWidget* parent) : QLineEdit(parent)
    {
        setMaxLength(12);
        setContextMenuPolicy(Qt::NoContextMenu);
        setDragEnabled(false);
        setAcceptDrops(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton) { // pastes the selection on X11
            event->accept();
            return;
        }
        QLineEdit::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton) {
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }
};

// Buttons drawn in code for a skin without a usable "Button120" set, so that the dialog can
// still be answered: normal, hover, clicked, disabled.
FrameSet plainButtonFrames()
{
    FrameSet frames;
    const QColor fills[] = {QColor(52, 72, 120), QColor(78, 104, 168), QColor(30, 44, 80),
                            QColor(128, 128, 128)};
    for (const QColor& fill : fills) {
        QImage picture(120, 24, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(fill.darker(150));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(0.5, 0.5, 119, 23), 6, 6);
        frames.Add(picture);
    }
    return frames;
}

} // namespace

frmMsgBox::frmMsgBox(CSkin& skin, colSound& sounds, const CResource& resources,
                     const ScreenInfo* screen)
    : DraggableDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_skin(skin),
      m_sounds(sounds), m_resources(resources)
{
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(m_resources.GetString(100));
    resize(kWidth, kHeight);

    m_label = new TransLabel(this);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setGeometry(kLabelPlace);
    m_label->setFont(dialogFont(15.75, false));
    m_label->setAlign(1);
    m_label->setWordwrap(true);
    m_label->installEventFilter(this); // a press there moves the dialog too

    m_bigLabel = new TransLabel(this);
    m_bigLabel->setObjectName(QStringLiteral("bigLabel"));
    m_bigLabel->setGeometry(8, 39, 302, 46);
    m_bigLabel->setFont(dialogFont(20.25, true));
    m_bigLabel->setAlign(1);
    m_bigLabel->setWordwrap(true);
    m_bigLabel->hide();

    m_detailLabel = new TransLabel(this);
    m_detailLabel->setObjectName(QStringLiteral("lblDetail"));
    m_detailLabel->setGeometry(kDetailPlace);
    m_detailLabel->setFont(dialogFont(15.75, false));
    m_detailLabel->setAlign(1);
    m_detailLabel->setWordwrap(true);
    m_detailLabel->setAttribute(Qt::WA_TransparentForMouseEvents); // a press moves the dialog
    m_detailLabel->hide();

    m_txtAnswer = new AnswerField(this);
    m_txtAnswer->setObjectName(QStringLiteral("txtAnswer"));
    m_txtAnswer->setGeometry(21, 89, 267, 25);
    m_txtAnswer->setFont(dialogFont(9.75, true));
    m_txtAnswer->hide();
    connect(m_txtAnswer, &QLineEdit::returnPressed, this, [this] {
        if (m_cmd1->Enabled())
            firstButton();
    });

    const auto makeButton = [this](const QString& name, int left) {
        auto* button = new AnimButton(this);
        button->setObjectName(name);
        button->SetButtonID(name);
        button->setGeometry(left, kButtonTop, 120, 24);
        button->SetFont(dialogFont(9.75, true));
        button->SetForeColor(QColor(224, 224, 255));
        button->SetVAlign(4);
        button->SetUseAlphaBlend(true);
        return button;
    };
    m_cmd1 = makeButton(QStringLiteral("cmd1"), 20);
    m_cmd2 = makeButton(QStringLiteral("cmd2"), 170);
    connect(m_cmd1, &AnimButton::Click, this, &frmMsgBox::firstButton);
    connect(m_cmd2, &AnimButton::Click, this, &frmMsgBox::secondButton);

    const QtScreenInfo primary;
    const ScreenInfo& display = screen ? *screen : primary;
    ScaleForDpi(this, display);
    m_fontScale = DensityOf(display).rx;
    setFixedSize(size());
}

frmMsgBox::~frmMsgBox()
{
    m_cmd1->Terminate();
    m_cmd2->Terminate();
}

namespace {

// The largest size, from the label's own down to 8 points, at which text fits label: wrapped at
// word boundaries, within its height; with oneLine, each paragraph on a line of its own, as long
// as that takes no less than 10 points (below that, wrapping is better than tiny letters).
QFont fittedFont(const TransLabel& label, const QString& text, bool oneLine)
{
    constexpr double kSmallest = 8;
    constexpr double kSmallestOneLine = 10;
    const QRectF room(QPointF(0, 0), QSizeF(label.size()));
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QFont font = label.font();
    while (font.pointSizeF() > kSmallest) {
        const QFontMetricsF metrics(font);
        bool fits =
            metrics.boundingRect(room, Qt::AlignHCenter | Qt::TextWordWrap, text).height() <=
            room.height();
        if (fits && oneLine && font.pointSizeF() > kSmallestOneLine)
            fits = std::all_of(paragraphs.cbegin(), paragraphs.cend(), [&](const QString& line) {
                return metrics.horizontalAdvance(line) <= room.width();
            });
        if (fits)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    return font;
}

} // namespace

// A message longer than the designed text allows (a longer translation, a wider font) is drawn
// smaller until it fits its label. With a large line, the message's first paragraph stays on the
// one line above it and the rest goes under it, each paragraph on a line of its own where the
// letters can stay readable.
void frmMsgBox::fitMessage(bool bigLine)
{
    m_label->setFont(fittedFont(*m_label, m_label->caption(), bigLine));
    if (bigLine)
        m_detailLabel->setFont(fittedFont(*m_detailLabel, m_detailLabel->caption(), true));
}

int frmMsgBox::ShowMsgBox(QWidget* parent, const QString& message, int options, int fontSize,
                          const QString& answer, const QString& disallowed,
                          const QString& bigMessage)
{
    m_options = options;
    m_txtAnswer->hide();
    // The caller's size is a designed one, scaled as the other fonts were.
    m_label->setFontSize(fontSize / m_fontScale);
    m_detailLabel->setFont(m_label->font());
    const QColor textColour = ColourFromNumber(m_skin.FontColour());
    m_label->setForecolor(textColour);
    m_bigLabel->setForecolor(textColour);
    m_detailLabel->setForecolor(textColour);

    setUpButtons();
    m_disallowed.clear();
    if ((options & MsgBoxOption::OkCancel) && (options & MsgBoxOption::Answer)) {
        m_txtAnswer->setText(answer);
        m_txtAnswer->show();
        m_disallowed = disallowed.split(QLatin1Char(','));
    }

    loadSkin();
    // With a large line: the first paragraph above it, the rest (after the empty lines that
    // made room for it) under it.
    const QString text = displayText(message);
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    const bool split = !bigMessage.isEmpty() && firstBreak >= 0;
    m_label->setCaption(split ? text.left(firstBreak) : text);
    m_detailLabel->setCaption(
        split ? text.mid(firstBreak).remove(QRegularExpression(QStringLiteral("^\\n+")))
              : QString());
    m_detailLabel->setVisible(split);
    m_bigLabel->setCaption(displayText(bigMessage));
    m_bigLabel->setVisible(!bigMessage.isEmpty());
    fitMessage(!bigMessage.isEmpty());

    setParent(parent, windowFlags());
    placeOver(parent);
    m_cmd1->GetBackground(this);
    m_cmd2->GetBackground(this);
    if (!m_txtAnswer->isHidden())
        m_txtAnswer->setFocus();
    else if (m_cmd1->isHidden() || (options & MsgBoxOption::DefaultSecond))
        m_cmd2->TakeFocus();
    else
        m_cmd1->TakeFocus();

    // A dialog closed any other way (its owner going away) answers as its second button.
    m_returnCode = (options & MsgBoxOption::OkCancel) ? MsgBoxResult::Cancel
                   : (options & MsgBoxOption::YesNo)  ? MsgBoxResult::No
                                                      : MsgBoxResult::Ok;
    const int dismissed = m_returnCode;
    m_open = true;
    const QPointer<frmMsgBox> self(this);
    exec(); // a nested event loop: timers and other events go on while the dialog waits
    if (!self)
        return dismissed;
    m_open = false;
    return m_returnCode;
}

void frmMsgBox::setUpButtons()
{
    if (m_options & MsgBoxOption::OkCancel) {
        m_cmd1->SetCaption(m_resources.GetString(1));
        m_cmd2->SetCaption(m_resources.GetString(2));
        m_cmd1->show();
    } else if (m_options & MsgBoxOption::YesNo) {
        m_cmd1->SetCaption(m_resources.GetString(3));
        m_cmd2->SetCaption(m_resources.GetString(4));
        m_cmd1->show();
    } else {
        m_cmd1->hide();
        m_cmd2->SetCaption(m_resources.GetString(1));
    }
}

void frmMsgBox::loadSkin()
{
    FrameSet frames;
    try {
        LoadFrameSet(frames, m_skin.Folder(), QStringLiteral("Button120"), &m_skin.Pictures());
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "message box buttons:" << error.description();
        frames.Clear();
    }
    if (frames.Count() < 4) {
        qCWarning(lcScreens) << "skin" << m_skin.Name() << "has no Button120 set; plain buttons";
        frames = plainButtonFrames();
    }
    m_cmd1->SetPics(frames);
    m_cmd2->SetPics(frames);
    try {
        m_background = m_skin.DialogPicture();
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "message box background:" << error.description();
        m_background = QImage();
    }
    update();
}

void frmMsgBox::firstButton()
{
    if (!m_open)
        return;
    m_answer = m_txtAnswer->text().trimmed();
    if (!m_txtAnswer->isHidden()) {
        const bool refused =
            m_answer.isEmpty() ||
            std::any_of(m_disallowed.cbegin(), m_disallowed.cend(),
                        [this](const QString& disallowed) {
                            return m_answer.compare(disallowed, Qt::CaseInsensitive) == 0;
                        });
        if (refused) {
            playSound(QStringLiteral("lowbeep"));
            return;
        }
    }
    playSound(QStringLiteral("highbeep"));
    if (m_options & MsgBoxOption::OkCancel)
        closeWith(MsgBoxResult::Ok);
    else if (m_options & MsgBoxOption::YesNo)
        closeWith(MsgBoxResult::Yes);
    else
        closeWith(m_returnCode);
}

void frmMsgBox::secondButton()
{
    if (!m_open)
        return;
    playSound(QStringLiteral("highbeep"));
    if (m_options & MsgBoxOption::OkCancel)
        closeWith(MsgBoxResult::Cancel);
    else if (m_options & MsgBoxOption::YesNo)
        closeWith(MsgBoxResult::No);
    else
        closeWith(MsgBoxResult::Ok);
}

void frmMsgBox::CancelDialog(int retCode)
{
    m_returnCode = retCode;
    if (m_open)
        closeWith(retCode);
}

void frmMsgBox::reject()
{
    secondButton();
}

void frmMsgBox::closeWith(int returnCode)
{
    // Only the first way out counts: a second button's click may still be on its way.
    m_open = false;
    m_returnCode = returnCode;
    stopDragging();
    done(returnCode);
}

void frmMsgBox::playSound(const QString& name)
{
    m_sounds.Item(name).Play(0);
}

void frmMsgBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_background.isNull())
        painter.drawImage(0, 0, m_background);
}

void frmMsgBox::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_txtAnswer->isHidden())
        m_txtAnswer->setFocus();
}

bool frmMsgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            startDrag(static_cast<QMouseEvent*>(event));
            break; // the label still reports the press
        case QEvent::MouseMove:
            if (drag(static_cast<QMouseEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            endDrag(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
