/*
 * Converts an attenuation in hundredths of a decibel to linear gain; -2000 gives 0.1.
 */
#include "sound/sound_device.h"

#include <cmath>

double GainForVolume(int hundredthsOfDb)
{
    if (hundredthsOfDb <= -10000)
        return 0.0;
    if (hundredthsOfDb >= 0)
        return 1.0;
    return std::pow(10.0, hundredthsOfDb / 2000.0);
}
