#pragma once

#include <QImage>
#include <QWidget>
#include <array>

class AnimButton;
class Backdrop;
class CSkin;

// The level chooser of the ready screen: five level lamps on a strip, lit from the first up to
// the chosen level. Pressing lamp i chooses level i + 1 at once and reports it. Only the first
// MaxLevel lamps show.
//
// The strip and lamps are the control's own pictures; a skin may replace the lamps with a
// frame set "LevelButton" (34 x 34, alpha-blended). The strip is drawn over the part of the
// main window's background behind the control, taken again whenever it is shown or moved.
class ctlLevelSelector : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLevels = 5;

    ctlLevelSelector(CSkin& skin, const Backdrop& backdrop, QWidget* parent);

    int Level() const { return m_level; }
    // Lights lamps 1 to level and puts out the rest.
    void SetLevel(int level);
    int MaxLevel() const { return m_maxLevel; }
    // Shows lamps 1 to maxLevel and hides the rest; a chosen level above it comes down to it.
    void SetMaxLevel(int maxLevel);
    // The word for a level in the program's language: assistive technology sees the lamps as a
    // group of radio buttons "<word> 1" to "<word> 5", the chosen level checked.
    void SetLevelWord(const QString& word);
    // Stops the lamps' click timers; called when the main window closes.
    void Terminate();

    AnimButton* LevelButton(int index) const { return m_buttons.at(static_cast<size_t>(index)); }

signals:
    void LevelChosen(int level);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void takeBackground();

    CSkin& m_skin;
    const Backdrop& m_backdrop;
    std::array<AnimButton*, kLevels> m_buttons{};
    QImage m_strip;
    QImage m_surface; // the window's background behind the control with the strip over it
    int m_level = 0;
    int m_maxLevel = kLevels;
};
