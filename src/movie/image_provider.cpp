#include "movie/image_provider.h"

#include "app/app_error.h"
#include "app/contained_path.h"
#include "app/paths.h"
#include "movie/logging.h"
#include "skin/controls/picture_provider.h"
#include "skin/cskin.h"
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

// A skin picture's name is a plain file name: nothing that names another folder.
bool PlainName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

SkinImageProvider::SkinImageProvider(PictureProvider& skin)
    : QQuickImageProvider(QQuickImageProvider::Image), m_skin(skin)
{}

QImage SkinImageProvider::namedPicture(const QString& name)
{
    if (!PlainName(name)) {
        qCWarning(lcMovie) << "A skin picture name that leaves the skin is refused:" << name;
        return {};
    }
    auto* skin = dynamic_cast<CSkin*>(&m_skin);
    if (!skin)
        return m_skin.NamedPicture(name);
    // Only pictures the skin's folder holds are asked for: a name that names no file is not
    // remembered by the skin, and a file that leads out of the folder is not read.
    const QString folder = skin->Folder();
    for (const char* extension : {".tif", ".gif", ".jpg"}) {
        const QString file = ResolvePath(folder + name + QLatin1String(extension));
        if (!FileExists(file))
            continue;
        if (!IsBeneath(folder, file)) {
            qCWarning(lcMovie) << "A skin picture that leads out of the skin is refused:" << name;
            return {};
        }
        return skin->NamedPicture(name);
    }
    return {};
}

QImage SkinImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage picture;
    if (QThread::currentThread() == thread()) {
        picture = namedPicture(id);
    } else {
        // The skin keeps its pictures for the run and is not shared between threads.
        auto pending = std::make_shared<Pending>();
        QMetaObject::invokeMethod(
            this,
            [this, pending, id] {
                pending->picture = namedPicture(id);
                pending->done.release();
            },
            Qt::QueuedConnection);
        if (!pending->done.tryAcquire(1, kWaitMs))
            qCWarning(lcMovie) << "No answer for the skin picture" << id;
        else
            picture = pending->picture;
    }
    if (picture.isNull())
        qCWarning(lcMovie) << "The skin has no picture" << id;
    return fitted(picture, size, requestedSize);
}

FolderImageProvider::FolderImageProvider(QString folder)
    : QQuickImageProvider(QQuickImageProvider::Image), m_folder(std::move(folder))
{}

QImage FolderImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage picture;
    const std::optional<QString> file = PathBeneath(m_folder, id);
    if (!file) {
        qCWarning(lcMovie) << "A picture outside the folder is refused:" << id;
        return fitted(picture, size, requestedSize);
    }
    if (const std::optional<PictureHeader> header = ReadPictureHeader(*file);
        header && (header->width > kMaxMoviePictureSide || header->height > kMaxMoviePictureSide)) {
        qCWarning(lcMovie).noquote()
            << QStringLiteral("The picture %1 is refused: it claims %2 x %3 pixels; movies show "
                              "pictures up to %4 x %4.")
                   .arg(id)
                   .arg(header->width)
                   .arg(header->height)
                   .arg(kMaxMoviePictureSide);
        return fitted(picture, size, requestedSize);
    }
    try {
        picture = LoadPictureFile(*file);
    } catch (const AppError& error) {
        qCWarning(lcMovie) << "The picture" << id << "does not load:" << error.description();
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
