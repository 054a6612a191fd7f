#include "sound/open_sound_device.h"

#include "app/message_presenter.h"
#include "sound/logging.h"
#include "sound/qt_sound_device.h"

#include <QMediaDevices>

bool AudioOutputAvailable()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

QString NoSoundDeviceMessage()
{
    return QStringLiteral("No sound output was found, sound effects will be disabled.\r\n"
                          "Please connect or enable a sound device\r\n"
                          "You can check the outputs in your system's sound settings.");
}

std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter)
{
    return OpenSoundDevice(presenter, AudioOutputAvailable());
}

std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter, bool outputAvailable)
{
    if (!outputAvailable) {
        qCInfo(lcSound) << "no audio output; sound effects disabled";
        presenter.Ask(NoSoundDeviceMessage(), MsgBoxOption::Warning);
        return nullptr;
    }
    return std::make_unique<QtSoundDevice>(QMediaDevices::defaultAudioOutput());
}
