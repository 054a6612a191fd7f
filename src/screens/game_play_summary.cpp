#include "screens/game_play_summary.h"

#include "app/format.h"
#include "app/resources.h"
#include "app/rounding.h"
#include "screens/game_pictures.h"
#include "screens/screen_fonts.h"
#include "skin/controls/trans_picture_box.h"
#include "skin/drawing.h"

#include <QPainter>
#include <algorithm>

namespace {

enum Text {
    kLevelWord = 4007,
    kComplete = 4500,
    kTimeLeft = 4501,
    kTimeTaken = 4502,
};

constexpr int kGap = 3;
constexpr int kLabelTop = (ctlGamePlaySummary::kHeight - GamePictures::kStripHeight) / 2;
constexpr int kLabelHeight = GamePictures::kStripHeight;
// Names and levels too long for their label are written smaller, down to this size.
constexpr int kSmallestPixels = 10;

// A strip's caption: white over both colours.
const QColor kStripText(Qt::white);
// Texts straight on the background: dark ink on a light one, white on a dark one.
const QColor kDarkInk(0x1c, 0x24, 0x33);
const QColor kLightInk(Qt::white);
// The colour taken as the background before Init gives one.
const QColor kNoBackground(0xe4, 0xec, 0xf2);

QFont labelFont()
{
    return ScreenFont(QStringLiteral("Tahoma"), 9.75, true);
}

cTransPictureBox* makeLabel(QWidget* parent, const char* name, const QColor& ink)
{
    auto* label = new cTransPictureBox(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(labelFont());
    label->setAlign(1);
    label->setBorderstyle(0);
    label->setForecolor(ink);
    return label;
}

// The mean colour of the rows top to top + height of picture (all of it when they are empty).
QColor meanColour(const QImage& picture, int top, int height)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int first = std::clamp(top, 0, rgb.height());
    int last = std::clamp(top + height, 0, rgb.height());
    if (first >= last) {
        first = 0;
        last = rgb.height();
    }
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (int y = first; y < last; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            red += qRed(line[x]);
            green += qGreen(line[x]);
            blue += qBlue(line[x]);
            ++count;
        }
    }
    if (count == 0)
        return kNoBackground;
    return QColor(int(red / count), int(green / count), int(blue / count));
}

// The share of limit that seconds are, in whole percent from 0 to 100 (halves to even).
int timePercent(int seconds, int limit)
{
    const double percent = double(seconds) / limit * 100.0;
    return RoundToInt(std::clamp(percent, 0.0, 100.0));
}

} // namespace

ctlGamePlaySummary::ctlGamePlaySummary(const CResource& strings, QWidget* parent)
    : QWidget(parent), m_strings(strings), m_lblGame(makeLabel(this, "lblGame", kDarkInk)),
      m_lblComplete(makeLabel(this, "lblComplete", kStripText)),
      m_lblTime(makeLabel(this, "lblTime", kStripText)),
      m_lblLevel(makeLabel(this, "lblLevel", kDarkInk)), m_key(kNoBackground)
{
    setObjectName(QStringLiteral("ctlGamePlaySummary"));
    m_picGreen = GamePictures::SummaryStrip(GamePictures::Strip::Green, m_key);
    m_picRed = GamePictures::SummaryStrip(GamePictures::Strip::Red, m_key);
    m_lblComplete->resize(kMiddleWidth, kLabelHeight);
    m_lblTime->resize(kMiddleWidth, kLabelHeight);
    resize(kWidth, kHeight);
    layOut();
    drawSurface();
}

void ctlGamePlaySummary::Init(const QImage& behind)
{
    m_behind = behind;
    takeBackground();
}

void ctlGamePlaySummary::SetGameName(const QString& name)
{
    m_lblGame->setCaption(name);
    m_lblGame->setFont(FittedFont(labelFont(), name, m_lblGame->width(), kSmallestPixels));
}

void ctlGamePlaySummary::SetLevel(int level)
{
    const QString caption = m_strings.GetString(kLevelWord) + u' ' + QString::number(level);
    m_lblLevel->setCaption(caption);
    m_lblLevel->setFont(FittedFont(labelFont(), caption, m_lblLevel->width(), kSmallestPixels));
}

void ctlGamePlaySummary::SetTimeLeft(int seconds)
{
    if (!m_captionsRead) {
        m_timeLeftCaption = m_strings.GetString(kTimeLeft) + u' ';
        m_timeTakenCaption = m_strings.GetString(kTimeTaken) + u' ';
        m_captionsRead = true;
    }
    if (m_timeLimit != 0) {
        m_lblTime->setCaption(m_timeLeftCaption + FormatSeconds(seconds));
        m_timePercent = timePercent(seconds, m_timeLimit);
    } else {
        m_lblTime->setCaption(m_timeTakenCaption + FormatSeconds(seconds));
        m_timePercent = 100;
    }
    drawSurface();
}

void ctlGamePlaySummary::SetComplete(int percent)
{
    percent = std::min(percent, 100);
    m_completePercent = std::max(percent, 0);
    drawSurface();
    m_lblComplete->setCaption(m_strings.GetString(kComplete) + u' ' + QString::number(percent) +
                              u'%');
}

void ctlGamePlaySummary::layOut()
{
    const int w = width();
    m_lblComplete->setGeometry(w / 2 - m_lblComplete->width() - kGap, kLabelTop,
                               m_lblComplete->width(), kLabelHeight);
    m_lblTime->setGeometry(w / 2 + kGap, kLabelTop, m_lblTime->width(), kLabelHeight);
    m_lblGame->setGeometry(kGap, kLabelTop, std::max(0, m_lblComplete->x() - kGap - kGap),
                           kLabelHeight);
    const int levelLeft = m_lblTime->x() + m_lblTime->width() + kGap;
    m_lblLevel->setGeometry(levelLeft, kLabelTop, std::max(0, w - levelLeft - kGap), kLabelHeight);
    // The names refit their new widths.
    SetGameName(m_lblGame->caption());
    const QString level = m_lblLevel->caption();
    m_lblLevel->setFont(FittedFont(labelFont(), level, m_lblLevel->width(), kSmallestPixels));
}

void ctlGamePlaySummary::takeBackground()
{
    if (m_behind.isNull()) {
        m_background = QImage();
    } else {
        // The container's surface under the bar; a bar without a container shows its top left.
        const QRect place = parentWidget() ? geometry() : rect();
        m_background = m_behind.copy(place);
    }
    const QColor key =
        m_background.isNull() ? kNoBackground : meanColour(m_background, kLabelTop, kLabelHeight);
    if (key != m_key) {
        m_key = key;
        m_picGreen = GamePictures::SummaryStrip(GamePictures::Strip::Green, m_key);
        m_picRed = GamePictures::SummaryStrip(GamePictures::Strip::Red, m_key);
    }
    const QColor ink = m_key.lightness() >= 128 ? kDarkInk : kLightInk;
    m_lblGame->setForecolor(ink);
    m_lblLevel->setForecolor(ink);
    drawSurface();
}

void ctlGamePlaySummary::drawSurface()
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    if (!m_background.isNull()) {
        QPainter painter(&m_surface);
        painter.drawImage(0, 0, m_background);
    }
    if (m_completePercent >= 0)
        drawStrip(m_lblComplete, m_completePercent);
    if (m_timePercent >= 0)
        drawStrip(m_lblTime, m_timePercent);
    update();
}

// The first percent of the green strip, then the rest of the red one from the same place, at
// the label's left and top.
void ctlGamePlaySummary::drawStrip(const cTransPictureBox* label, int percent)
{
    const int w = m_picGreen.width();
    const int h = m_picGreen.height();
    const double d = w * percent / 100.0;
    const int green = RoundToInt(d);
    TransparentBlt(m_surface, label->x(), label->y(), green, h, m_picGreen, 0, 0,
                   m_picGreen.pixel(0, 0));
    TransparentBlt(m_surface, label->x() + green, label->y(), RoundToInt(w - d), h, m_picRed, green,
                   0, m_picRed.pixel(0, 0));
}

void ctlGamePlaySummary::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
    takeBackground();
}

void ctlGamePlaySummary::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!m_behind.isNull())
        takeBackground();
}

void ctlGamePlaySummary::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}
