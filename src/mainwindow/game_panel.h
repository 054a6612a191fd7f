#pragma once

#include "hosting/screen_mode.h"
#include "skin/anim_button.h"
#include "skin/frame_set.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class CResource;
class CSkin;

// The in-game panel: a column of 244 x 44 buttons at the skin's menu place, 50 pixels apart,
// whose captions and commands follow the screen mode (play and instructions on a ready screen,
// pause, abandon and instructions while playing, ...). Element 0 lives as long as the window;
// further buttons are made and removed as the panel grows and shrinks.
class GamePanel : public QObject {
    Q_OBJECT
public:
    static constexpr int kWidth = 244;
    static constexpr int kHeight = 44;
    static constexpr int kSpacing = 50;

    GamePanel(QWidget* window, const CResource& strings);

    // Takes the skin's "Button244" frame set and the panel's place.
    void SetSkin(CSkin& skin);

    // Rebuilds the panel for mode; previousMode is the mode the instructions were opened from.
    // Modes without a panel of their own leave it as it is. surface is what the window shows,
    // from which a new button takes its background.
    void MakePanel(ScreenMode mode, ScreenMode previousMode, const QImage& surface);

    void PlaceMenuButton(int index, const QString& caption, const QString& buttonId,
                         const QImage& surface);
    // Ends the buttons from first on; every one but element 0 is removed.
    void HideMenuButtonsFrom(int first);
    void ShowMenuButtons(bool visible);

    int Count() const { return static_cast<int>(m_buttons.size()); }
    AnimButton* Button(int index) const { return m_buttons.value(index); }

signals:
    void StartClick(int index, const QString& buttonId);
    void Click(int index, const QString& buttonId);

private:
    AnimButton* element(int index);

    QWidget* m_window;
    const CResource& m_strings;
    FrameSet m_frames; // imlMenu
    int m_left = 0;
    int m_top = 0;
    QList<QPointer<AnimButton>> m_buttons;
};
