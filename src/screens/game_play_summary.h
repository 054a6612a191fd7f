#pragma once

#include "hosting/game_screens.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class CResource;
class cTransPictureBox;

// The in-game summary bar under the game, 573 x 66 as designed: the game's name (lblGame), its
// completion (lblComplete) and time (lblTime), each over a green and red progress strip, and
// the level (lblLevel), in Tahoma 9.75 bold (as screen_fonts.h maps it).
//
// The bar has no background of its own: Init hands it the container's surface, of which it
// shows the part under its own place, and the strips are drawn over that. A strip of a label
// at p percent shows the first p percent of the green strip picture and the rest of the red
// one, copied without their key colour (the top-left pixel), so that the rounded ends show
// the background.
//
// Layout on resize (w = the bar's width): lblComplete ends 3 pixels left of the middle, lblTime
// starts 3 pixels right of it, both keeping their designed widths; lblGame fills the left
// (from 3), lblLevel the right (to w - 3).
class ctlGamePlaySummary : public QWidget, public GameSummary {
    Q_OBJECT
public:
    // strings gives the captions (4007 level, 4500 complete, 4501 time left, 4502 time).
    explicit ctlGamePlaySummary(const CResource& strings, QWidget* parent = nullptr);

    // GameSummary
    void Init(const QImage& behind) override;
    void SetGameName(const QString& name) override;
    void SetLevel(int level) override;
    void SetTimeLimit(int seconds) override { m_timeLimit = seconds; }
    void SetTimeLeft(int seconds) override;
    void SetComplete(int percent) override;
    void SetShown(bool shown) override { setVisible(shown); }

    int TimeLimit() const { return m_timeLimit; }
    // The percentages the two strips show (0 to 100), -1 before the first Complete or TimeLeft.
    int CompletePercent() const { return m_completePercent; }
    int TimePercent() const { return m_timePercent; }

    cTransPictureBox* lblGame() const { return m_lblGame; }
    cTransPictureBox* lblComplete() const { return m_lblComplete; }
    cTransPictureBox* lblTime() const { return m_lblTime; }
    cTransPictureBox* lblLevel() const { return m_lblLevel; }
    // The strip pictures (GamePictures::SummaryStrip), made for the colour behind the bar.
    const QImage& picGreen() const { return m_picGreen; }
    const QImage& PicRed() const { return m_picRed; }

    // The designed size and the designed width of the two middle labels.
    static constexpr int kWidth = 573;
    static constexpr int kHeight = 66;
    static constexpr int kMiddleWidth = 133;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();
    void takeBackground();
    void drawSurface();
    void drawStrip(const cTransPictureBox* label, int percent);

    const CResource& m_strings;
    cTransPictureBox* m_lblGame;
    cTransPictureBox* m_lblComplete;
    cTransPictureBox* m_lblTime;
    cTransPictureBox* m_lblLevel;
    QImage m_picGreen;
    QImage m_picRed;

    QImage m_behind;     // the container's surface, as Init gave it
    QImage m_background; // its part under the bar
    QImage m_surface;    // the background with the strips over it
    QColor m_key;        // the strips' key colour: the colour behind the bar

    int m_timeLimit = 0;
    int m_completePercent = -1;
    int m_timePercent = -1;
    bool m_captionsRead = false;
    QString m_timeLeftCaption;  // string 4501 and a space
    QString m_timeTakenCaption; // string 4502 and a space
};
