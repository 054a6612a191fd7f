#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class AnimButton;
class QLabel;
class QWidget;
class TransLabel;

// What the game menu shows on and under its game buttons: a tick on a game already played (or
// done in today's daily test) and a caption under a button (the daily test's result, how many
// daily tests open a reward game). The labels are children of the window, made when first
// needed and reused.
class GameButtonMarks {
public:
    // The tick is read from tickFile when the first tick is shown.
    GameButtonMarks(QWidget* window, QString tickFile);

    // The colour of the captions made from now on and of those made before.
    void setCaptionColour(const QColor& colour);

    void showTick(const AnimButton& button);
    void hideTicks();
    // The caption under button, the index-th game button of the list shown. A caption wider than
    // its button is set smaller, down to 8 points, then wrapped onto a second line.
    void showCaption(const AnimButton& button, int index, const QString& caption);
    void hideCaptions();

    QList<QWidget*> visibleTicks() const;
    const QList<TransLabel*>& captions() const { return m_captions; }

private:
    QWidget* m_window;
    QString m_tickFile;
    QImage m_tickPicture; // decoded with the first tick, for every tick
    QColor m_captionColour;
    QList<QLabel*> m_ticks;
    QList<TransLabel*> m_captions;
};
