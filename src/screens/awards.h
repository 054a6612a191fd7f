#pragma once

#include "skin/award_pictures.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>

class Backdrop;
class CSkin;
class cTransPictureBox;

// How a count of awards is shown: a crown stands for 27 awards, a trophy for 9, a medal for 3
// and a star for 1, so that no picture but the crown appears more than twice.
struct AwardCounts {
    int crowns = 0;
    int trophies = 0;
    int medals = 0;
    int stars = 0;
    int total() const { return crowns + trophies + medals + stars; }
};
AwardCounts SplitAwards(int awards);

struct AwardPlacement {
    Award award;
    QPoint at;
};

// Where the pictures of a count go: crowns, then trophies, medals and stars, numAcross to a
// row, each step the crown's size (pictureSize) plus one pixel across and three down. A single
// short row is centred in the width of a full row; later rows start at offset. Only pictures
// whose top lies above bottom are placed, so that a huge count stays cheap.
QList<AwardPlacement> PlaceAwards(int awards, int numAcross, int offset, int top, QSize pictureSize,
                                  int bottom);

// The awards display: a caption over rows of award pictures, drawn over the part of the main
// window's background that lies behind it.
//
// Pictures come from the skin ("AwardCrown", "AwardTrophy", "AwardMedal", "AwardStar", each
// 20 x 20 and drawn without the colour of its top-left pixel); a skin without them gets the
// same pictures drawn here (skin/award_pictures.h).
class ctlAwards : public QWidget {
    Q_OBJECT
public:
    // Background copied via backdrop.WindowSurface(geometry()): the control sits on the window.
    ctlAwards(CSkin& skin, const Backdrop& backdrop, QWidget* parent);

    void ShowAwards(const QString& caption, int awards, int numAcross, int offset);

    // The control as last drawn, without the caption.
    const QImage& Surface() const { return m_surface; }
    // The caption's height; the pictures start 5 pixels below it.
    static constexpr int kCaptionHeight = 19;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage picture(Award award);

    CSkin& m_skin;
    const Backdrop& m_backdrop;
    cTransPictureBox* m_caption;
    QImage m_surface;
};
