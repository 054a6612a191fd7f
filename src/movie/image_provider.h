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
//
// Names come from movies, other people's code: a name that leaves its folder (a skin name that
// is not a plain file name, "..", an absolute path, a symbolic link leading out) gives an empty
// picture, logged. So does a program picture whose header claims more than
// kMaxMoviePictureSide pixels on a side; it is not decoded. The providers keep no pictures.

// The largest side of a program picture a movie is given.
inline constexpr int kMaxMoviePictureSide = 4096;

class SkinImageProvider : public QQuickImageProvider {
public:
    // skin must outlive the engine this provider is given to. It is only ever asked on the
    // thread that makes the provider; an asynchronous Image waits for that thread's answer.
    explicit SkinImageProvider(PictureProvider& skin);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    // On the skin's thread.
    QImage namedPicture(const QString& name);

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
