#include "mainwindow/startup.h"

#include "app/app_error.h"
#include "app/ini.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "app/program_texts.h"
#include "hosting/remote_game.h"
#include "mainwindow/frm_cogwell.h"
#include "mainwindow/logging.h"
#include "platform/single_instance.h"
#include "skin/colskin.h"
#include "skin/plain_message_box.h"
#include "sound/open_sound_device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <QTranslator>

namespace {
// How long a second copy keeps asking the first one to come to the front.
constexpr int kActivateTimeoutMs = 10000;
// The splash's size when the string library holds no picture for it.
constexpr QSize kSplashDesignSize(600, 400);
// "... will be saved when the database is free": results kept while another process holds the
// database.
constexpr int kResultsKeptText = 330;

// Qt's texts of the standard buttons (context QPlatformTheme) taken from the string library:
// the plain boxes of start-up and the system's questions then show OK, Cancel, Yes and No in the
// program's language. Any other text stays Qt's own.
class ButtonTexts final : public QTranslator {
public:
    explicit ButtonTexts(const CResource& strings) : m_strings(strings) {}

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, "QPlatformTheme") != 0 || !sourceText)
            return {};
        const struct {
            const char* qt;
            int id;
            bool mnemonic;
        } buttons[] = {{"OK", 1, false}, {"Cancel", 2, false}, {"&Yes", 3, true}, {"&No", 4, true}};
        for (const auto& button : buttons) {
            if (qstrcmp(sourceText, button.qt) != 0)
                continue;
            const QString text = m_strings.GetString(button.id);
            return text.isEmpty() || !button.mnemonic ? text : QLatin1Char('&') + text;
        }
        return {};
    }

private:
    const CResource& m_strings;
};

} // namespace

Startup::Startup(QString programFolder, MessagePresenter& presenter, PlainMessageBox& plainBox,
                 const Clock& clock, const ScreenInfo& screen, DeviceOpener openDevice)
    : m_state(FolderPath(programFolder), presenter, plainBox, clock, screen),
      m_openDevice(openDevice ? std::move(openDevice) : DeviceOpener([](MessagePresenter& p) {
          return OpenSoundDevice(p);
      }))
{}

Startup::~Startup() = default;

bool Startup::run()
{
    if (!prepareFolders())
        return false;
    int step = 8;
    try {
        m_state.settings.Path = m_state.folders.settingsFile();
        step = 9;
        ReadSettings(m_state.settings);
        RemoteGame::setRunnerMemoryMB(m_state.settings.RunnerMemoryMB);

        step = 10;
        m_state.Resources.SetLibraryFilePath(m_state.programFolder + m_state.settings.Language +
                                             QStringLiteral(".dll"));
        m_state.AppTitle = m_state.Resources.GetString(100);
        // From here on the program's own messages speak the library's language.
        m_state.presenter.SetStrings(&m_state.Resources);
        m_buttonTexts = std::make_unique<ButtonTexts>(m_state.Resources);
        QCoreApplication::installTranslator(m_buttonTexts.get());
        QCoreApplication::setApplicationName(m_state.AppTitle);
        QGuiApplication::setApplicationDisplayName(m_state.AppTitle);
        if (!becomeTheOnlyCopy())
            return false;

        step = 11;
        qCDebug(lcMainWindow) << "step 11: splash";
        showSplash();
        step = 12;
        QCoreApplication::processEvents();

        step = 13;
        qCDebug(lcMainWindow) << "step 13: sounds";
        openSounds();

        step = 18;
        qCDebug(lcMainWindow) << "step 18: skins";
        m_state.Skins = std::make_unique<colSkin>(m_state.programFolder + QStringLiteral("skins"),
                                                  m_state.screen);
        step = 19;
        if (!chooseSkin())
            return false;

        step = 22;
        qCDebug(lcMainWindow) << "step 22: data";
        LoadAllData();
        if (!m_state.database)
            return false; // the database could not be opened: already reported

        step = 23;
        qCDebug(lcMainWindow) << "step 23: main window";
        makeFramework();
        openWindow(m_splash.get());
        m_splash.reset();
        qCDebug(lcMainWindow) << "main window shown";
        m_instance->startListening();
        QObject::connect(m_instance.get(), &SingleInstance::activationRequested,
                         [this] { m_window->bringToFront(); });
    } catch (const std::exception& error) {
        fail(step, ErrorDescription(error));
        return false;
    }
    return true;
}

void Startup::openWindow(QWidget* splash)
{
    m_window = std::make_unique<frmCogwell>(m_state);
    QObject::connect(m_window.get(), &frmCogwell::closed, [this] {
        if (m_onClosed)
            m_onClosed();
    });
    // Deferred: the request comes from inside the window's own settings screen.
    QObject::connect(
        m_window.get(), &frmCogwell::rebuildRequested, m_window.get(),
        [this](const QString& language, const QString& skin) {
            QTimer::singleShot(0, m_window.get(),
                               [this, language, skin] { rebuildWindow(language, skin); });
        },
        Qt::QueuedConnection);
    m_window->Init(splash);
}

void Startup::rebuildWindow(const QString& language, const QString& skin)
{
    QElapsedTimer took;
    took.start();
    m_window.reset();
    if (language != m_state.settings.Language) {
        m_state.settings.Language = language;
        m_state.Resources.SetLibraryFilePath(m_state.programFolder + language +
                                             QStringLiteral(".dll"));
        m_state.context->language = language;
        for (const auto& category : *m_state.Categories)
            category->LanguageChanged();
    }
    if (CSkin* chosen = ChooseSkin(*m_state.Skins, skin))
        m_state.CurrentSkin = chosen;
    openWindow(nullptr);
    if (m_state.selection.CurrentPlayer()) {
        m_window->ShowPlayer(0, 0); // the new window's name tab
        m_window->DoCommand(0, QStringLiteral("MainMenu"));
    }
    qCInfo(lcMainWindow) << "window built again in" << took.elapsed() << "ms";
}

void Startup::fail(int step, const QString& description)
{
    qCWarning(lcMainWindow) << "start-up failed at step" << step << description;
    m_splash.reset();
    m_window.reset();
    m_state.presenter.Ask(
        FillIn(m_state.presenter.Text(ProgramText::StartFailedAt), u"[N]", QString::number(step)) +
            QStringLiteral("\r\n") + description,
        MsgBoxOption::OkOnly);
    m_exitCode = 1;
}

// Decides where the files the program writes live and, for an installed program, makes the
// user's data folder from the installed defaults. False when that failed: the program cannot
// keep anything and ends after saying why.
bool Startup::prepareFolders()
{
    m_state.folders = DecideProgramFolders(
        m_state.programFolder, m_userDataRoot.isEmpty() ? UserDataRoot() : m_userDataRoot);
    try {
        PrepareDataFolder(m_state.folders);
    } catch (const AppError& error) {
        qCWarning(lcMainWindow) << "could not prepare the data folder:" << error.description();
        m_state.presenter.ShowError(ProgramText::DataFolderFailed, error.description());
        m_exitCode = 1;
        return false;
    }
    if (m_state.folders.installed)
        qCInfo(lcMainWindow) << "installed program; the user's files are in"
                             << m_state.folders.data;
    return true;
}

// False when another copy runs: it is asked to come to the front, and this copy ends quietly
// whether it answered or not.
bool Startup::becomeTheOnlyCopy()
{
    QString why;
    const QString folder =
        m_instanceFolder.isEmpty() ? SingleInstance::defaultFolder(&why) : m_instanceFolder;
    auto instance = std::make_unique<SingleInstance>(m_state.AppTitle, folder);
    if (instance->tryBecomePrimary()) {
        m_instance = std::move(instance);
        return true;
    }
    if (!instance->problem().isEmpty()) {
        // Without a usable lock the program cannot know whether it is the only copy: it says so
        // instead of ending as if another copy had been brought to the front.
        qCWarning(lcMainWindow) << "single-copy lock:" << why << instance->problem();
        m_state.plainBox.ShowCritical(nullptr, m_state.presenter.Text(ProgramText::CriticalError),
                                      FillIn(m_state.presenter.Text(ProgramText::CannotStart),
                                             u"<reason>",
                                             why.isEmpty() ? instance->problem() : why));
        m_exitCode = 1;
        return false;
    }
    const bool answered = instance->ActivatePrevInstance(kActivateTimeoutMs);
    qCInfo(lcMainWindow) << "another copy runs; it" << (answered ? "answered" : "did not answer");
    m_exitCode = 0;
    return false;
}

void Startup::showSplash()
{
    QImage picture = m_state.Resources.LoadJPEG(SplashResourceId(m_state.settings));
    QPixmap pixmap;
    if (picture.isNull()) {
        pixmap = QPixmap(kSplashDesignSize);
        pixmap.fill(QGuiApplication::palette().color(QPalette::Window));
    } else {
        pixmap = QPixmap::fromImage(picture);
    }
    m_splash = std::make_unique<QSplashScreen>(pixmap);
    m_splash->show();
    m_state.SplashShownAt = m_state.clock.now();
    m_splash->repaint();
}

// It keeps no state of its own: every answer reads the program's state at the moment of the call.
void Startup::makeFramework()
{
    ProgramState& s = m_state;
    s.watchdog = std::make_unique<MovieWatchdog>();
    s.makeFramework(
        s.settings, s.Resources, *s.Sounds, [&s] { return s.CurrentSkin; }, s.screen);
}

void Startup::openSounds()
{
    m_state.soundDevice = m_openDevice(m_state.presenter);
    m_state.Sounds = std::make_unique<colSound>(m_state.soundDevice.get());
    m_state.Sounds->setPath(m_state.programFolder);
    m_state.Sounds->setSoundOn(m_state.settings.SoundOn);
    m_state.Sounds->Item(QStringLiteral("start")).Play(CSound::kOnce);
}

bool Startup::chooseSkin()
{
    const QString wanted = ReadIni(QString::fromLatin1(kSettingsSection), QStringLiteral("Skin"),
                                   QString(), m_state.settings.Path);
    m_state.CurrentSkin = ChooseSkin(*m_state.Skins, wanted);
    if (m_state.CurrentSkin)
        return true;
    m_splash.reset();
    m_state.plainBox.ShowCritical(nullptr, m_state.presenter.Text(ProgramText::CriticalError),
                                  m_state.presenter.Text(ProgramText::ScreenTooSmall));
    m_exitCode = 1;
    return false;
}

void Startup::LoadAllData()
{
    std::unique_ptr<Database> database =
        OpenProgramDatabase(m_state.folders.data, m_state.presenter);
    if (!database) {
        m_exitCode = 1;
        return;
    }
    database->SetKeptNotice([this] {
        m_state.presenter.Ask(m_state.Resources.GetString(kResultsKeptText), MsgBoxOption::OkOnly);
    });
    m_state.openData(std::move(database), m_state.programFolder, m_state.settings.Language,
                     m_state.presenter, m_state.clock, m_state.soundDevice.get(),
                     m_state.settings.SoundOn,
                     m_state.folders.installed ? m_state.folders.data : QString());
    int step = 1;
    try {
        m_state.loadPlayers(&step);
        m_state.loadCatalogue(&step);
    } catch (const std::exception& error) {
        m_state.presenter.Ask(FillIn(m_state.presenter.Text(ProgramText::LoadDataFailedAt), u"[N]",
                                     QString::number(step)) +
                                  QStringLiteral("\r\n") + ErrorDescription(error),
                              MsgBoxOption::Warning);
    }
    // Whatever failed above, the screens work on lists that exist, empty or not.
    m_state.makeRules([this](int id) { return m_state.Resources.GetString(id); });
}
