#pragma once

#include "app/resources.h"
#include "app/settings.h"

#include <QString>
#include <functional>
#include <memory>

class CSound;
class MessagePresenter;
class SoundDevice;
class colSound;

// The start-up sequence: settings, string library, sound device and the program's sounds.
// Holds the shared objects it creates for the life of the program. Each step has the number
// that the start-up error message reports.
class Startup {
public:
    using DeviceOpener = std::function<std::unique_ptr<SoundDevice>(MessagePresenter&)>;

    // programFolder ends with "/" or not; openDevice defaults to the system's sound output.
    Startup(QString programFolder, MessagePresenter& presenter, DeviceOpener openDevice = {});
    ~Startup();

    // Runs the sequence. On an error the user is told "Error starting program @" + step + CR LF
    // + the description and false is returned: the program then ends.
    bool run();

    // Lets the event loop run until the sound has finished playing, at most maxMs.
    static void waitUntilFinished(const CSound& sound, int maxMs);

    const QString& programFolder() const { return m_folder; }
    AppSettings& settings() { return m_settings; }
    CResource& resources() { return m_resources; }
    const QString& appTitle() const { return m_appTitle; }
    SoundDevice* soundDevice() const { return m_device.get(); }
    colSound* sounds() const { return m_sounds.get(); }

private:
    QString m_folder;
    MessagePresenter& m_presenter;
    DeviceOpener m_openDevice;
    CResource m_resources;
    AppSettings m_settings;
    QString m_appTitle;
    std::unique_ptr<SoundDevice> m_device;
    std::unique_ptr<colSound> m_sounds;
};
