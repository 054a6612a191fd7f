#pragma once

#include <QQuickImageProvider>
#include <QString>

class PictureProvider;
class QQmlEngine;

// Pictures for movies, decoded by the program's FreeImage loader:
//   image://skin/<name>     the skin's picture of that name (name + ".tif", ".gif" or ".jpg",
//                           as the skin finds it), e.g. image://skin/dialog
//   image://images/<file>   that file of the program's Images folder, e.g.
//                           image://images/right.tif
// Letter case of names does not matter. A picture that is missing or does not decode is empty:
// the movie's Image shows nothing and reports an error. When the movie gives a sourceSize, the
// picture is scaled into it, keeping its proportions.

class SkinImageProvider : public QQuickImageProvider {
public:
    // skin must outlive the engine this provider is given to. It is only ever asked on the
    // thread that makes the provider; an asynchronous Image waits for that thread's answer.
    explicit SkinImageProvider(PictureProvider& skin);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    PictureProvider& m_skin;
};

class FolderImageProvider : public QQuickImageProvider {
public:
    explicit FolderImageProvider(QString folder);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QString m_folder;
};

// Gives engine the provider "skin" (when skin is given) and "images" (the folder "Images" of
// programFolder).
void InstallMoviePictures(QQmlEngine& engine, PictureProvider* skin, const QString& programFolder);
