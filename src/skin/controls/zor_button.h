#pragma once

#include "controls_export.h"

#include <QAbstractButton>
#include <QImage>
#include <QString>

class PictureProvider;

// A push button drawn from two pictures: PictureUp normally, PictureDown while pressed, each
// given directly or by name through the picture provider (a skin). The caption is drawn
// centred over the picture; without pictures a plain raised frame is drawn. A picture without an
// alpha channel is drawn without its key colour (the colour of its top-left pixel). Click is raised
// when a press is released over the button (as QAbstractButton::clicked).
class TRELLIS_CONTROLS_EXPORT ZorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ZorButton(QWidget* parent = nullptr, PictureProvider* pictures = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    QString PictureUp() const { return m_upName; }
    void setPictureUp(const QString& name);
    QString PictureDown() const { return m_downName; }
    void setPictureDown(const QString& name);
    void setUpPicture(const QImage& picture);
    void setDownPicture(const QImage& picture);
    QImage upPicture() const { return m_up; }
    QImage downPicture() const { return m_down; }

    QSize sizeHint() const override;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage named(const QString& name) const;

    PictureProvider* m_pictures;
    QString m_upName;
    QString m_downName;
    QImage m_up;
    QImage m_down;
    QImage m_upDrawn; // as drawn: a picture without alpha leaves out its key colour
    QImage m_downDrawn;
};
