#pragma once

#include "hosting/game_screens.h"
#include "screens/draggable_dialog.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class CResource;
class CSkin;
class ScreenInfo;
class TransLabel;
class ZorButton;
class cTransPictureBox;
class colSound;

// The score dialog shown when a game ends, 312 x 179 as designed, over the skin's dialog
// picture: the heading lblGameOver (string 304 after an award, 305 without), four lines of a
// caption and a value (points 4600, time bonus 4601, level bonus 4602 with "<x>" replaced by the
// level, total 4603, the total in bold), the award star picStar and the OK button butOK (string 1)
// drawn from the skin's wide or very wide button pictures.
//
// At first only the heading and the points line show, with a "shortbeep". Each tick of tmrShow
// reveals the next line with a "shortbeep"; the tick that reveals the total also shows OK and,
// with an award, the star, and plays "ding" instead. OK (or Enter, Escape or Space once it
// shows) closes the dialog. Dragging the dialog or its heading moves it.
class frmScore : public DraggableDialog {
    Q_OBJECT
public:
    static constexpr int kShowIntervalMs = 1000;

    // screen decides the display-density scaling (none: the primary screen); showIntervalMs is
    // tmrShow's interval.
    frmScore(CSkin& skin, colSound& sounds, const CResource& strings,
             const ScreenInfo* screen = nullptr, int showIntervalMs = kShowIntervalMs);

    // Fills the dialog and shows it modally over parent, centred on its window (on the screen
    // without one); returns once the player has closed it. Timers and other events go on
    // meanwhile. timeLeft is not shown.
    void ShowScore(QWidget* parent, int points, int timeLeft, int timeBonus, int level,
                   int levelBonus, int total, bool award);

    // The controls, by their names.
    TransLabel* lblGameOver() const { return m_lblGameOver; }
    TransLabel* capPoints() const { return m_capPoints; }
    TransLabel* lblPoints() const { return m_lblPoints; }
    TransLabel* capTimeBonus() const { return m_capTimeBonus; }
    TransLabel* lblTimeBonus() const { return m_lblTimeBonus; }
    TransLabel* capLevelBonus() const { return m_capLevelBonus; }
    TransLabel* lblLevelBonus() const { return m_lblLevelBonus; }
    TransLabel* capTotal() const { return m_capTotal; }
    TransLabel* lblTotal() const { return m_lblTotal; }
    cTransPictureBox* picStar() const { return m_picStar; }
    ZorButton* butOK() const { return m_butOK; }
    QTimer& tmrShow() { return m_tmrShow; }
    bool Award() const { return m_Award; }

    // The designed size.
    static constexpr int kWidth = 312;
    static constexpr int kHeight = 179;

public slots:
    // Escape and the window being closed: the same as OK once OK shows, else nothing.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void skinUp();
    void tick();
    void close();
    void playSound(const QString& name);
    void setLineShown(TransLabel* caption, TransLabel* value, bool shown);

    CSkin& m_skin;
    colSound& m_sounds;
    const CResource& m_strings;

    TransLabel* m_lblGameOver;
    TransLabel* m_capPoints;
    TransLabel* m_lblPoints;
    TransLabel* m_capTimeBonus;
    TransLabel* m_lblTimeBonus;
    TransLabel* m_capLevelBonus;
    TransLabel* m_lblLevelBonus;
    TransLabel* m_capTotal;
    TransLabel* m_lblTotal;
    cTransPictureBox* m_picStar;
    ZorButton* m_butOK;
    QTimer m_tmrShow;

    QImage m_background;
    bool m_Award = false;
    bool m_open = false;
};

// The score display of the game lifecycle: one frmScore for each ShowScore, with the skin,
// sounds and strings it was made with.
class ScoreDialogs final : public ScoreDisplay {
public:
    ScoreDialogs(CSkin& skin, colSound& sounds, const CResource& strings,
                 const ScreenInfo* screen = nullptr,
                 int showIntervalMs = frmScore::kShowIntervalMs);

    void ShowScore(QWidget* parent, const GameScore& score) override;

    // The dialog being shown, or none.
    frmScore* currentDialog() const { return m_current.data(); }

private:
    CSkin& m_skin;
    colSound& m_sounds;
    const CResource& m_strings;
    const ScreenInfo* m_screen;
    int m_showIntervalMs;
    QPointer<frmScore> m_current;
};
