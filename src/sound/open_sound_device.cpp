/*
 * Opens the sound device on the default audio output, or warns the user and returns null when the
 * system lists no output.
 */
#include "sound/open_sound_device.h"

#include "app/message_presenter.h"
#include "app/program_texts.h"
#include "sound/logging.h"
#include "sound/qt_sound_device.h"

#include <QMediaDevices>

bool AudioOutputAvailable()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter)
{
    return OpenSoundDevice(presenter, AudioOutputAvailable());
}

// The availability is taken as given here; the one-argument form asks QMediaDevices for it.
std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter, bool outputAvailable)
{
    if (!outputAvailable) {
        qCInfo(lcSound) << "no audio output; sound effects disabled";
        presenter.Ask(presenter.Text(ProgramText::NoSoundOutput), MsgBoxOption::Warning);
        return nullptr;
    }
    return std::make_unique<QtSoundDevice>(QMediaDevices::defaultAudioOutput());
}
