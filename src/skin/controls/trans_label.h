#pragma once

#include "controls_export.h"

#include <QColor>
#include <QString>
#include <QWidget>

// A transparent label: its caption drawn in its font and colour over what lies below it,
// placed by align (0 left, 1 centre, 2 right) from the top, breaking between words when
// wordwrap is on. A press is reported with MouseDown so that the form can act on it.
class TRELLIS_CONTROLS_EXPORT TransLabel : public QWidget {
    Q_OBJECT
public:
    explicit TransLabel(QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // A number shown as its shortest decimal text ("12", "2.5").
    void setCaption(double number);
    QColor forecolor() const { return m_foreColor; }
    void setForecolor(const QColor& colour);
    int align() const { return m_align; }
    void setAlign(int align);
    bool wordwrap() const { return m_wordWrap; }
    void setWordwrap(bool wrap);
    void setFontSize(double points);

signals:
    // button is the Qt mouse button, shift the keyboard modifiers, x and y in the label.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    QColor m_foreColor = Qt::black;
    int m_align = 0;
    bool m_wordWrap = false;
};
