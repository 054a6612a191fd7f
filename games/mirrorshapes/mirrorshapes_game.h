#pragma once

#include "mirrorshapes_rules.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <random>
#include <trellis/game_area.h>
#include <trellis/plugin_game_base.h>

class ZorButton;

// Mirror Shapes: is the right figure the left one turned, or its mirror image turned? The player
// answers with the buttons, with S, 1 or the left arrow for "same" and M, 2 or the right arrow
// for "mirror". Twelve figures, each with its own time for the answer.
class MirrorShapesGame : public QWidget, public GameArea, public PluginGameBase {
    Q_OBJECT
    Q_INTERFACES(GameArea)
    Q_PROPERTY(QObject* CogwellFrameWork READ frameworkObject WRITE setFrameworkObject)

public:
    explicit MirrorShapesGame(QWidget* parent);

    QVariant Message(const QString& cmd, const QVariant& info1, const QVariant& info2) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Play begins at "start" with the first shape; Intro is no longer entered.
    enum class Phase { Waiting, Intro, Item, Feedback, Finished };

    void start(int level);
    void nextItem();
    void tick();
    void answer(bool answered, bool mirror);
    void finish();
    void key(int code);
    void arrow(const QString& name);
    void announceMove();
    void setPlaying(bool playing);

    QRectF panelRect(bool right) const;
    void paintFlat(class QPainter& p, const QRectF& panel, bool right) const;
    void paintSolid(class QPainter& p, const QRectF& panel, bool right) const;

    QImage m_backdrop;
    ZorButton* m_sameButton;
    ZorButton* m_mirrorButton;
    QTimer m_timer;
    std::mt19937 m_random;

    mirrorshapes::LevelRules m_rules;
    mirrorshapes::Item m_item;
    Phase m_phase = Phase::Waiting;
    bool m_paused = false;
    bool m_solver = false;
    int m_tempo = 100; // percent of the normal durations
    int m_level = 1;
    int m_index = 0; // items shown so far
    int m_points = 0;
    int m_leftMs = 0; // time left for the answer, or for the feedback
    int m_lastPoints = 0;
    bool m_lastAnswered = false;
    bool m_lastRight = false;
};

class MirrorShapesFactory : public QObject, public GameAreaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TrellisGameAreaFactory_iid)
    Q_INTERFACES(GameAreaFactory)

public:
    QWidget* create(const QString& className, QWidget* parent) override;
};
