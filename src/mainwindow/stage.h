#pragma once

#include <QImage>
#include <QWidget>

// The skinned layout at the size the skin drew it for. The main window holds it centred and
// fills the rest of a larger window (maximised, full screen) around it; every control of the
// layout is a child of the stage, so their places are the skin's.
class Stage : public QWidget {
    Q_OBJECT
public:
    // picture: what the stage shows behind its controls (the window's current background);
    // it must outlive the stage.
    Stage(const QImage& picture, QWidget* window);

    // Assistive technology sees the stage as a panel named after the screen it shows; a new
    // name is announced as a change of the panel's name.
    void setScreenName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& m_picture;
};

// The window's background around the stage: the skin's picture scaled to cover size, centred,
// and dimmed so that the stage stands out.
QImage SurroundPicture(const QImage& background, const QSize& size);
