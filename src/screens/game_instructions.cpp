#include "screens/game_instructions.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "data/game.h"
#include "hosting/image_provider.h"
#include "hosting/movie_player.h"
#include "screens/logging.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>

namespace {
constexpr int kFileNotFound = 53;
const QString kSource = QStringLiteral("ctlGameInstructions.ShowInstructions");
} // namespace

ctlGameInstructions::ctlGameInstructions(const QString& programFolder, PictureProvider* skin,
                                         QWidget* parent, MovieWatchdog* watchdog)
    : QWidget(parent), m_programFolder(FolderPath(programFolder)),
      m_flashInstructions(new MoviePlayer(this, watchdog))
{
    setObjectName(QStringLiteral("ctlGameInstructions"));
    m_flashInstructions->setObjectName(QStringLiteral("flashInstructions"));
    InstallMoviePictures(*m_flashInstructions->engine(), skin, m_programFolder);
    SetLanguage(QString());
    m_flashInstructions->setGeometry(rect());
}

void ctlGameInstructions::SetLanguage(const QString& code)
{
    m_flashInstructions->engine()->rootContext()->setContextProperty(QStringLiteral("language"),
                                                                     code);
}

QString ctlGameInstructions::MoviePath(const QString& gameId) const
{
    return JoinPath(m_programFolder, QStringLiteral("Instructions"),
                    gameId + QStringLiteral(".swf"));
}

void ctlGameInstructions::ShowInstructions(const CGame& game, int /*level*/)
{
    const QString movie = MoviePath(game.ID());
    const QString file = MoviePlayer::MovieFile(movie);
    if (!FileExists(file)) {
        m_flashInstructions->setMovie(QString());
        throw AppError(kFileNotFound, kSource,
                       QStringLiteral("The instructions movie %1 is missing.")
                           .arg(QDir::toNativeSeparators(file)));
    }
    m_flashInstructions->setMovie(movie);
    if (!m_flashInstructions->isLoaded()) {
        m_flashInstructions->setMovie(QString());
        throw AppError(kFileNotFound, kSource,
                       QStringLiteral("The instructions movie %1 could not be played.")
                           .arg(QDir::toNativeSeparators(file)));
    }
    qCDebug(lcScreens) << "instructions" << file;
}

void ctlGameInstructions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_flashInstructions->setGeometry(rect());
}
