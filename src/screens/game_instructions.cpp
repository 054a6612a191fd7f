#include "screens/game_instructions.h"

#include "app/app_error.h"
#include "app/paths.h"
#include "data/game.h"
#include "hosting/remote_game.h"
#include "movie/movie_player.h"
#include "movie/movie_watchdog.h"
#include "screens/logging.h"
#include "skin/controls/picture_provider.h"

#include <QDir>
#include <QFileInfo>
#include <QHideEvent>

namespace {
constexpr int kFileNotFound = 53;
const QString kSource = QStringLiteral("ctlGameInstructions.ShowInstructions");
} // namespace

ctlGameInstructions::ctlGameInstructions(const QString& programFolder, PictureProvider* skin,
                                         QWidget* parent, MovieWatchdog* watchdog)
    : QWidget(parent), m_programFolder(FolderPath(programFolder)), m_skin(skin),
      m_watchdog(watchdog)
{
    setObjectName(QStringLiteral("ctlGameInstructions"));
}

void ctlGameInstructions::SetLanguage(const QString& code)
{
    m_language = code;
}

QString ctlGameInstructions::MoviePath(const QString& gameId) const
{
    return JoinPath(m_programFolder, QStringLiteral("Instructions"),
                    gameId + QStringLiteral(".swf"));
}

void ctlGameInstructions::endMovie()
{
    if (m_flashInstructions) {
        m_flashInstructions->unload();
        m_flashInstructions->hide();
        m_flashInstructions->deleteLater();
    }
    m_flashInstructions = nullptr;
}

void ctlGameInstructions::ShowInstructions(const CGame& game, int /*level*/)
{
    const QString movie = MoviePath(game.ID());
    const QString file = MoviePlayer::MovieFile(movie);
    endMovie();
    if (!FileExists(file))
        throw AppError(kFileNotFound, kSource,
                       QStringLiteral("The instructions movie %1 is missing.")
                           .arg(QDir::toNativeSeparators(file)));
    auto* remote = new RemoteGame(this);
    remote->setObjectName(QStringLiteral("flashInstructions"));
    remote->setGeometry(rect());
    connect(remote, &RemoteGame::gameCall, this,
            [this](const QString& member, const QVariantList& args, GameCallAnswer& answer) {
                // Instructions only show pictures; their other calls get nothing.
                if (member == QLatin1String("SkinPicture") && m_skin)
                    answer.value = m_skin->NamedPicture(args.value(0).toString());
            });
    // The file as found here: the confined runner may not list the folders above it.
    QVariantMap request{{QStringLiteral("kind"), QStringLiteral("instructions")},
                        {QStringLiteral("file"), file},
                        {QStringLiteral("folder"), QFileInfo(file).absolutePath()},
                        {QStringLiteral("programFolder"), m_programFolder},
                        {QStringLiteral("language"), m_language}};
    if (m_watchdog)
        request.insert(QStringLiteral("watchdogMs"), qint64(m_watchdog->bound().count()));
    try {
        remote->load(request);
    } catch (const std::exception&) {
        delete remote;
        throw AppError(kFileNotFound, kSource,
                       QStringLiteral("The instructions movie %1 could not be played.")
                           .arg(QDir::toNativeSeparators(file)));
    }
    m_flashInstructions = remote;
    remote->show();
    qCDebug(lcScreens) << "instructions" << file;
}

void ctlGameInstructions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_flashInstructions)
        m_flashInstructions->setGeometry(rect());
}

// Closed: its runner ends; the next showing starts another. A minimised window keeps it.
void ctlGameInstructions::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        endMovie();
}
