#include "screens/level_selector.h"

#include "screens/backdrop.h"
#include "screens/built_in_pictures.h"
#include "skin/anim_button.h"
#include "skin/cskin.h"
#include "skin/frame_set.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kButtonLefts[] = {16, 60, 104, 148, 192};
constexpr int kButtonTop = 5;
constexpr int kButtonSize = 34;
} // namespace

namespace {

// The lamps are a group of choices to assistive technology.
QAccessibleInterface* accessibleGroup(const QString& className, QObject* object)
{
    if (className == QLatin1String("ctlLevelSelector") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

ctlLevelSelector::ctlLevelSelector(CSkin& skin, const Backdrop& backdrop, QWidget* parent)
    : QWidget(parent), m_skin(skin), m_backdrop(backdrop), m_strip(BuiltInPictures::LevelStrip())
{
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleGroup);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    resize(m_strip.size());
    FrameSet lamps;
    LoadFrameSet(lamps, m_skin.Folder(), QStringLiteral("LevelButton"), &m_skin.Pictures());
    if (lamps.Count() < 4)
        lamps = BuiltInPictures::LevelLamp();
    for (int i = 0; i < kLevels; ++i) {
        auto* button = new AnimButton(this);
        button->setGeometry(kButtonLefts[i], kButtonTop, kButtonSize, kButtonSize);
        button->SetButtonID(QString::number(i + 1));
        button->SetShowCaption(false);
        button->SetSticky(true);
        button->SetToggle(true);
        button->SetUseAlphaBlend(true);
        button->SetFrameDelay(0);
        button->SetPics(lamps);
        connect(button, &AnimButton::StartClick, this, [this, i] {
            SetLevel(i + 1);
            emit LevelChosen(m_level);
        });
        button->SetRadioChoice(false);
        m_buttons[static_cast<size_t>(i)] = button;
    }
    SetLevelWord(QStringLiteral("Level"));
}

void ctlLevelSelector::SetLevel(int level)
{
    m_level = level;
    for (int i = 0; i < kLevels; ++i) {
        m_buttons[static_cast<size_t>(i)]->SetClicked(i < level);
        m_buttons[static_cast<size_t>(i)]->SetRadioChoice(i + 1 == level);
    }
}

void ctlLevelSelector::SetLevelWord(const QString& word)
{
    setAccessibleName(word);
    for (int i = 0; i < kLevels; ++i)
        m_buttons[static_cast<size_t>(i)]->setAccessibleName(word + QLatin1Char(' ') +
                                                             QString::number(i + 1));
}

void ctlLevelSelector::SetMaxLevel(int maxLevel)
{
    m_maxLevel = maxLevel;
    for (int i = 0; i < kLevels; ++i)
        m_buttons[static_cast<size_t>(i)]->setVisible(i < maxLevel);
    if (m_level > m_maxLevel)
        SetLevel(m_maxLevel);
}

void ctlLevelSelector::Terminate()
{
    for (AnimButton* button : m_buttons)
        button->Terminate();
}

void ctlLevelSelector::takeBackground()
{
    m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_surface.fill(Qt::transparent);
    {
        QPainter painter(&m_surface);
        painter.drawImage(0, 0, m_backdrop.WindowSurface(geometry()));
        painter.drawImage(0, 0, m_strip);
    }
    update();
}

// The lamps draw over the control's own painting, so the background follows the control
// wherever the main window shows it.
void ctlLevelSelector::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeBackground();
}

void ctlLevelSelector::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        takeBackground();
}

void ctlLevelSelector::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_surface.isNull())
        painter.drawImage(0, 0, m_strip);
    else
        painter.drawImage(0, 0, m_surface);
}
