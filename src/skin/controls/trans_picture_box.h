#pragma once

#include "controls_export.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class PictureProvider;

// A caption or picture drawn over whatever lies below it (it has no background of its own):
// the picture at its top-left corner, then the caption in its font and colour, placed by align
// (0 left, 1 centre, 2 right) and centred vertically. borderstyle 1 draws a thin border.
class TRELLIS_CONTROLS_EXPORT cTransPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit cTransPictureBox(QWidget* parent = nullptr, PictureProvider* pictures = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QColor forecolor() const { return m_foreColor; }
    void setForecolor(const QColor& colour);
    int align() const { return m_align; }
    void setAlign(int align);
    int borderstyle() const { return m_borderStyle; }
    void setBorderstyle(int style);
    // Sets only the font's face name; size and style stay.
    void setFontName(const QString& face);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage& picture);
    // The named picture of the picture provider (none without a provider or picture).
    QString PictureFile() const { return m_pictureFile; }
    void setPictureFile(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureProvider* m_pictures;
    QString m_caption;
    QColor m_foreColor = Qt::black;
    int m_align = 0;
    int m_borderStyle = 0;
    QImage m_picture;
    QString m_pictureFile;
};
