#pragma once

#include "sound/sound_device.h"

class MessagePresenter;

// True when the system offers at least one audio output.
bool AudioOutputAvailable();

// The program's sound device on the default output. Without an output the user is warned once
// through presenter (ProgramText::NoSoundOutput) and nothing is returned: the program then runs
// silent.
std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter);
std::unique_ptr<SoundDevice> OpenSoundDevice(MessagePresenter& presenter, bool outputAvailable);
