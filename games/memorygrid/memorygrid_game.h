#pragma once

#include "memorygrid_rules.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <random>
#include <trellis/game_area.h>
#include <trellis/plugin_game_base.h>

// Memory Grid: cells of a grid light up one after another; the player repeats the sequence by
// clicking the cells, with the number keys 1-9 on the 3 x 3 grid, or with the arrow keys and
// Space or Enter on any grid. Eight rounds; each success makes the next sequence one longer.
class MemoryGridGame : public QWidget, public GameArea, public PluginGameBase {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    explicit MemoryGridGame(QWidget* parent);

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Play begins at "start" with the first round; Intro is no longer entered.
    enum class Phase { Waiting, Intro, Showing, Input, Feedback, Finished };

    void start(int level);
    void beginRound();
    void step();
    void choose(int cell);
    void key(int code);
    void arrow(const QString& name);
    void endRound(bool completed);
    void finish();
    void announceMove();
    int expectedCell() const;
    // A duration of the game at the tempo of the test hook.
    int ms(int duration) const { return qMax(1, duration * m_tempo / 100); }

    QRectF boardRect() const;
    QRectF cellRect(int cell) const;
    int cellAt(QPointF point) const;

    QImage m_backdrop;
    QTimer m_timer;
    std::mt19937 m_random;

    memorygrid::LevelRules m_rules;
    Phase m_phase = Phase::Waiting;
    Phase m_pausedFrom = Phase::Waiting;
    bool m_paused = false;
    bool m_solver = false;
    int m_tempo = 100; // percent of the normal durations
    int m_level = 1;
    int m_round = 0;
    int m_length = 3;
    int m_points = 0;
    int m_roundPoints = 0;
    QList<int> m_sequence;
    int m_shown = 0;      // cells of the sequence shown so far
    bool m_lit = false;   // the cell m_sequence[m_shown] is lit now
    int m_entered = 0;    // cells the player repeated correctly this round
    int m_cursor = 0;     // the keyboard's cell
    int m_flashCell = -1; // a cell answered just now
    bool m_flashGood = true;
    int m_hintCell = -1; // the cell that was expected after a mistake
    bool m_lastCompleted = false;
};

class MemoryGridFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& className, QWidget* parent) override;
};
