#pragma once
#include <QString>

namespace sound {

// Plays a wave file in the background and returns at once. Silent when the file
// is missing, no player is installed or the machine has no audio device.
void playAsync(const QString &waveFile);

} // namespace sound
