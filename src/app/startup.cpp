/*
 * Runs start-up in a fixed order: settings, the string library named by Language (its string 100
 * becomes the application name), the sound device, the sound collection on that device, then the
 * start sound, which is waited for. The objects it creates stay owned by Startup.
 */
#include "app/startup.h"

#include "app/app_error.h"
#include "app/logging.h"
#include "app/message_presenter.h"
#include "app/paths.h"
#include "sound/open_sound_device.h"
#include "sound/sound_collection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {
constexpr int kStartSoundMaxMs = 5000;
}

// With no opener given, OpenSoundDevice is used.
Startup::Startup(QString programFolder, MessagePresenter& presenter, DeviceOpener openDevice)
    : m_folder(FolderPath(programFolder)), m_presenter(presenter),
      m_openDevice(openDevice ? std::move(openDevice) : DeviceOpener([](MessagePresenter& p) {
          return OpenSoundDevice(p);
      }))
{}

Startup::~Startup() = default;

bool Startup::run()
{
    int step = 8;
    try {
        m_settings.Path = m_folder + QStringLiteral("Settings.ini");
        step = 9;
        ReadSettings(m_settings);

        step = 10;
        // Language "0" opens <folder>0.dll; with no such file the library stays closed and the
        // title is empty.
        m_resources.SetLibraryFilePath(m_folder + m_settings.Language + QStringLiteral(".dll"));
        m_appTitle = m_resources.GetString(100);
        QCoreApplication::setApplicationName(m_appTitle);
        QGuiApplication::setApplicationDisplayName(m_appTitle);

        step = 13;
        m_device = m_openDevice(m_presenter);
        step = 14;
        // The collection gets the device's raw pointer, so the device must outlive it; members are
        // destroyed in reverse order, so m_sounds goes before m_device.
        m_sounds = std::make_unique<colSound>(m_device.get());
        step = 15;
        m_sounds->setPath(m_folder);
        step = 16;
        m_sounds->setSoundOn(m_settings.SoundOn);
        step = 17;
        CSound& start = m_sounds->Item(QStringLiteral("start"));
        start.Play(CSound::kOnce);
        waitUntilFinished(start, kStartSoundMaxMs);
    } catch (const AppError& error) {
        // Only an AppError logs its source; other exceptions are just shown to the user.
        qCWarning(lcApp) << "start-up failed at step" << step << error.source();
        m_presenter.Ask(QStringLiteral("Error starting program @") + QString::number(step) +
                            QStringLiteral("\r\n") + error.description(),
                        MsgBoxOption::OkOnly);
        return false;
    } catch (const std::exception& error) {
        m_presenter.Ask(QStringLiteral("Error starting program @") + QString::number(step) +
                            QStringLiteral("\r\n") + QString::fromLocal8Bit(error.what()),
                        MsgBoxOption::OkOnly);
        return false;
    }
    return true;
}

void Startup::waitUntilFinished(const CSound& sound, int maxMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!sound.IsPlaying() || elapsed.elapsed() >= maxMs)
            loop.quit();
    });
    // A sound that has already finished returns at once, without entering the loop.
    if (!sound.IsPlaying())
        return;
    // The check runs every 20 ms, so the wait can pass maxMs by about one tick.
    poll.start(20);
    loop.exec();
}
