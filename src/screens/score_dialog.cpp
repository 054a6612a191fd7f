/*
 * Shows a game's score as a frameless modal dialog whose lines appear one at a time: the heading
 * and points line first, then one more line on each timer tick until the total, the award star and
 * OK show. ShowScore fills the captions, starts the timer and waits in exec(). close(), reached by
 * OK, Enter, or Escape once OK shows, stops the timer and accepts. ScoreDialogs makes a new dialog
 * for each score and deletes it afterwards, guarding with a QPointer against a dialog destroyed
 * with its parent while waiting.
 */
#include "screens/score_dialog.h"

#include "app/app_error.h"
#include "app/resources.h"
#include "screens/game_pictures.h"
#include "screens/logging.h"
#include "skin/controls/trans_label.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/controls/zor_button.h"
#include "skin/cskin.h"
#include "skin/dpi.h"
#include "skin/screen_info.h"
#include "skin/skin_values.h"
#include "sound/sound_collection.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {

// Identifiers of texts in the string library; the level bonus text may hold "<x>" for the level.
enum Text {
    kOk = 1,
    kHeading = 304,        // a play that earned an award
    kHeadingNoAward = 305, // any other
    kPoints = 4600,
    kTimeBonus = 4601,
    kLevelBonus = 4602,
    kTotal = 4603,
};

// The face that stands for the dialog's designed face on this platform (as the message box).
const QString kFace = QStringLiteral("DejaVu Sans");

QFont dialogFont(double points, bool bold)
{
    QFont font(kFace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The designed places.
constexpr QRect kHeadingRect(10, 8, 292, 30);
constexpr int kCaptionLeft = 40;
constexpr int kCaptionWidth = 150;
constexpr int kValueLeft = 190;
constexpr int kValueWidth = 64;
constexpr int kLineHeight = 20;
// Tops of the points, time bonus, level bonus and total lines; the total is set a little further
// down, 26 pixels below the line before instead of 22.
constexpr int kLineTops[] = {46, 68, 90, 116};
constexpr QRect kStarRect(254, 6, 46, 46);
// OK stays inside the dialog picture's inner frame (drawn 6.5 pixels in).
constexpr QRect kOkRect(96, 138, 120, 32);
// A button wider than this takes the very wide pictures.
constexpr int kWideLimit = 60;

// The OK caption over the skin's blue button pictures.
const QColor kButtonText(Qt::white);

TransLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, double points,
                      bool bold, int align)
{
    auto* label = new TransLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(dialogFont(points, bold));
    label->setAlign(align);
    // A press there is a press on the dialog, which moves it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The skin's picture of a button without a picture name: a button wider than kWideLimit takes
// the very wide pictures, any other the wide ones. A picture that does not load is left out.
void skinButton(ZorButton& button, CSkin& skin)
{
    // Measured on the current width, after any scaling for the screen's DPI.
    const bool veryWide = button.width() > kWideLimit;
    try {
        // The up and down pictures are tried apart, so one failing picture does not keep the other
        // from loading.
        button.setUpPicture(veryWide ? skin.VeryWideButton() : skin.WideButton());
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "score dialog button:" << error.description();
    }
    try {
        button.setDownPicture(veryWide ? skin.VeryWideButtonPressed() : skin.WideButtonPressed());
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "score dialog button:" << error.description();
    }
}

} // namespace

frmScore::frmScore(CSkin& skin, colSound& sounds, const CResource& strings,
                   const ScreenInfo* screen, int showIntervalMs)
    : DraggableDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_skin(skin),
      m_sounds(sounds), m_strings(strings)
{
    setObjectName(QStringLiteral("frmScore"));
    // Text 100 of the string library is the window title.
    setWindowTitle(m_strings.GetString(100));
    resize(kWidth, kHeight);

    m_lblGameOver = makeLabel(this, "lblGameOver", kHeadingRect, 15.75, true, 1);
    const auto line = [this](const char* caption, const char* value, int row, bool bold,
                             TransLabel*& cap, TransLabel*& lbl) {
        const int top = kLineTops[row];
        cap = makeLabel(this, caption, QRect(kCaptionLeft, top, kCaptionWidth, kLineHeight), 11.25,
                        bold, 0);
        lbl = makeLabel(this, value, QRect(kValueLeft, top, kValueWidth, kLineHeight), 11.25, bold,
                        2);
    };
    line("capPoints", "lblPoints", 0, false, m_capPoints, m_lblPoints);
    line("capTimeBonus", "lblTimeBonus", 1, false, m_capTimeBonus, m_lblTimeBonus);
    line("capLevelBonus", "lblLevelBonus", 2, false, m_capLevelBonus, m_lblLevelBonus);
    line("capTotal", "lblTotal", 3, true, m_capTotal, m_lblTotal);

    m_picStar = new cTransPictureBox(this);
    m_picStar->setObjectName(QStringLiteral("picStar"));
    m_picStar->setGeometry(kStarRect);
    m_picStar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picStar->hide();

    m_butOK = new ZorButton(this);
    m_butOK->setObjectName(QStringLiteral("butOK"));
    m_butOK->setGeometry(kOkRect);
    m_butOK->setFont(dialogFont(9.75, true));
    QPalette buttonColours = m_butOK->palette();
    buttonColours.setColor(QPalette::ButtonText, kButtonText);
    m_butOK->setPalette(buttonColours);
    m_butOK->setCursor(Qt::PointingHandCursor);
    m_butOK->hide();
    connect(m_butOK, &ZorButton::Click, this, &frmScore::close);

    // The interval sets the pace of the reveal: at 500 ms the total shows 1.5 seconds after the
    // dialog opens.
    m_tmrShow.setInterval(showIntervalMs);
    connect(&m_tmrShow, &QTimer::timeout, this, &frmScore::tick);

    const QtScreenInfo primary;
    // Scaled for the given screen, or the primary one when none is given; the size is then fixed
    // so the dialog cannot be resized.
    ScaleForDpi(this, screen ? *screen : primary);
    setFixedSize(size());
}

void frmScore::ShowScore(QWidget* parent, int points, int /*timeLeft*/, int timeBonus, int level,
                         int levelBonus, int total, bool award)
{
    skinUp();

    m_capLevelBonus->setCaption(
        m_strings.GetString(kLevelBonus).replace(QStringLiteral("<x>"), QString::number(level)));
    m_capPoints->setCaption(m_strings.GetString(kPoints));
    m_capTimeBonus->setCaption(m_strings.GetString(kTimeBonus));
    m_lblGameOver->setCaption(m_strings.GetString(award ? kHeading : kHeadingNoAward));
    m_capTotal->setCaption(m_strings.GetString(kTotal));
    m_butOK->setCaption(m_strings.GetString(kOk));

    m_lblPoints->setCaption(QString::number(points));
    m_lblTimeBonus->setCaption(QString::number(timeBonus));
    m_lblLevelBonus->setCaption(QString::number(levelBonus));
    m_lblTotal->setCaption(QString::number(total));

    // At first only the heading and the points line.
    setLineShown(m_capPoints, m_lblPoints, true);
    setLineShown(m_capTimeBonus, m_lblTimeBonus, false);
    setLineShown(m_capLevelBonus, m_lblLevelBonus, false);
    setLineShown(m_capTotal, m_lblTotal, false);
    m_picStar->hide();
    m_butOK->hide();

    // Read by tick() when the total shows, to choose the star and the closing sound.
    m_Award = award;
    m_tmrShow.start();
    playSound(QStringLiteral("shortbeep"));

    // Passing the current flags keeps the dialog a frameless top-level window over its new parent.
    setParent(parent, windowFlags());
    placeOver(parent);
    m_open = true;
    const QPointer<frmScore> self(this);
    exec(); // a nested event loop: timers and other events go on while the dialog waits
    // If the dialog was deleted during the nested loop, no member may be touched any more.
    if (!self)
        return;
    m_open = false;
    m_tmrShow.stop();
}

void frmScore::skinUp()
{
    try {
        m_background = m_skin.DialogPicture();
    } catch (const AppError& error) {
        qCWarning(lcScreens) << "score dialog background:" << error.description();
        m_background = QImage();
    }
    skinButton(*m_butOK, m_skin);
    const QColor ink = ColourFromNumber(m_skin.FontColour());
    for (TransLabel* label :
         {m_lblGameOver, m_capPoints, m_lblPoints, m_capTimeBonus, m_lblTimeBonus, m_capLevelBonus,
          m_lblLevelBonus, m_capTotal, m_lblTotal})
        label->setForecolor(ink);
    m_picStar->setPicture(
        GamePictures::AwardStar(std::min(m_picStar->width(), m_picStar->height())));
    update();
}

void frmScore::setLineShown(TransLabel* caption, TransLabel* value, bool shown)
{
    caption->setVisible(shown);
    value->setVisible(shown);
}

void frmScore::tick()
{
    // Each tick reveals the first hidden line in order; once the total shows, further ticks change
    // nothing.
    if (m_capTimeBonus->isHidden()) {
        setLineShown(m_capTimeBonus, m_lblTimeBonus, true);
        playSound(QStringLiteral("shortbeep"));
    } else if (m_capLevelBonus->isHidden()) {
        setLineShown(m_capLevelBonus, m_lblLevelBonus, true);
        playSound(QStringLiteral("shortbeep"));
    } else if (m_capTotal->isHidden()) {
        setLineShown(m_capTotal, m_lblTotal, true);
        // The star shows only for an award, which also rings "ding" instead of the short beep.
        m_picStar->setVisible(m_Award);
        m_butOK->show();
        m_butOK->setFocus();
        playSound(m_Award ? QStringLiteral("ding") : QStringLiteral("shortbeep"));
        update(); // the rule over the total
    }
}

void frmScore::close()
{
    // m_open keeps a second close, say Enter right after the OK click, from stopping and accepting
    // twice.
    if (!m_open)
        return;
    m_open = false;
    m_tmrShow.stop();
    stopDragging();
    accept();
}

void frmScore::reject()
{
    // Escape, which QDialog turns into reject(), closes the dialog only once OK is visible, so the
    // score cannot be dismissed before the total shows.
    if (!m_butOK->isHidden())
        close();
}

void frmScore::playSound(const QString& name)
{
    m_sounds.Item(name).Play(CSound::kOnce);
}

void frmScore::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window colour is filled first so a background picture with transparent parts does not
    // show stale pixels.
    painter.fillRect(rect(), palette().window());
    if (!m_background.isNull()) {
        painter.drawImage(0, 0, m_background);
    } else {
        // Without a dialog picture, a one-pixel frame in the palette's mid colour outlines the
        // dialog.
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // A fine rule over the total once it shows.
    if (!m_capTotal->isHidden()) {
        QColor rule = m_capTotal->forecolor();
        // The rule takes the total caption's colour at 35% opacity, 3 pixels above it, from the
        // caption's left edge to the value's right edge.
        rule.setAlphaF(0.35f);
        painter.setPen(QPen(rule, 1));
        const int y = m_capTotal->y() - 3;
        painter.drawLine(m_capTotal->x(), y, m_lblTotal->geometry().right(), y);
    }
}

void frmScore::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_butOK->isHidden())
            close();
        // Enter is always consumed, so it never reaches QDialog's default-button handling, even
        // before OK shows.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event); // Escape: reject
    }
}

ScoreDialogs::ScoreDialogs(CSkin& skin, colSound& sounds, const CResource& strings,
                           const ScreenInfo* screen, int showIntervalMs)
    : m_skin(skin), m_sounds(sounds), m_strings(strings), m_screen(screen),
      m_showIntervalMs(showIntervalMs)
{}

void ScoreDialogs::ShowScore(QWidget* parent, const GameScore& score)
{
    // The dialog may go with its owner while it waits; what is left of it goes here.
    QPointer<frmScore> dialog =
        new frmScore(m_skin, m_sounds, m_strings, m_screen, m_showIntervalMs);
    // m_current points at the dialog only while it waits, and is cleared when ShowScore returns.
    m_current = dialog;
    dialog->ShowScore(parent, score.points, score.timeLeft, score.timeBonus, score.level,
                      score.levelBonus, score.total, score.award);
    m_current = nullptr;
    // Deleting the null pointer left by a dialog already gone does nothing.
    delete dialog.data();
}
