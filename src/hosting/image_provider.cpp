#include "hosting/image_provider.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "hosting/logging.h"
#include "skin/controls/picture_provider.h"
#include "skin/picture.h"

#include <QQmlEngine>
#include <QSemaphore>
#include <QThread>
#include <memory>

namespace {

// A picture that a thread other than the skin's is waiting for.
struct Pending {
    QImage picture;
    QSemaphore done;
};

// Long enough for any decode; short enough that an engine shutting down while a loader thread
// waits here is not held up for long.
constexpr int kWaitMs = 5000;

QImage fitted(QImage picture, QSize* size, const QSize& requestedSize)
{
    if (!picture.isNull() && (requestedSize.width() > 0 || requestedSize.height() > 0)) {
        if (requestedSize.width() <= 0)
            picture = picture.scaledToHeight(requestedSize.height(), Qt::SmoothTransformation);
        else if (requestedSize.height() <= 0)
            picture = picture.scaledToWidth(requestedSize.width(), Qt::SmoothTransformation);
        else
            picture = picture.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (size)
        *size = picture.size();
    return picture;
}

} // namespace

SkinImageProvider::SkinImageProvider(PictureProvider& skin)
    : QQuickImageProvider(QQuickImageProvider::Image), m_skin(skin)
{}

QImage SkinImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage picture;
    if (QThread::currentThread() == thread()) {
        picture = m_skin.NamedPicture(id);
    } else {
        // The skin keeps its pictures for the run and is not shared between threads.
        auto pending = std::make_shared<Pending>();
        QMetaObject::invokeMethod(
            this,
            [this, pending, id] {
                pending->picture = m_skin.NamedPicture(id);
                pending->done.release();
            },
            Qt::QueuedConnection);
        if (!pending->done.tryAcquire(1, kWaitMs))
            qCWarning(lcHosting) << "No answer for the skin picture" << id;
        else
            picture = pending->picture;
    }
    if (picture.isNull())
        qCWarning(lcHosting) << "The skin has no picture" << id;
    return fitted(picture, size, requestedSize);
}

FolderImageProvider::FolderImageProvider(QString folder)
    : QQuickImageProvider(QQuickImageProvider::Image), m_folder(std::move(folder))
{}

QImage FolderImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage picture;
    if (id.split(QLatin1Char('/')).contains(QLatin1String(".."))) {
        qCWarning(lcHosting) << "A picture outside the folder is refused:" << id;
    } else {
        try {
            picture = LoadPictureFile(ResolvePath(JoinPath(m_folder, id)));
        } catch (const AppError& error) {
            qCWarning(lcHosting) << "The picture" << id << "does not load:" << error.description();
        }
    }
    return fitted(picture, size, requestedSize);
}

void InstallMoviePictures(QQmlEngine& engine, PictureProvider* skin, const QString& programFolder)
{
    if (skin)
        engine.addImageProvider(QStringLiteral("skin"), new SkinImageProvider(*skin));
    engine.addImageProvider(
        QStringLiteral("images"),
        new FolderImageProvider(JoinPath(programFolder, QStringLiteral("Images"))));
}
