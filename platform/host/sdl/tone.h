// DosBeep on the real machine: a sine tone through the audio device, opened on first use.
// Without an audio device (none present, as under a virtual X server) the tone is silent
// but still takes its time, since callers rely on the beep's duration.
#pragma once

#include <SDL2/SDL_audio.h>

#include <mutex>

#include "platform/pmtypes.h"

namespace sdl {

class Tone {
 public:
  Tone() = default;
  Tone(const Tone&) = delete;
  Tone& operator=(const Tone&) = delete;
  ~Tone();

  // Returns after the tone; any thread. Beeps from two threads play one after the other.
  void play(ULONG frequency, ULONG durationMs);
  // Lets the audio device go; a later tone opens it again.
  void close();

 private:
  bool openDevice();  // needs lock

  std::mutex lock;
  bool tried = false;
  bool audioStarted = false;
  SDL_AudioDeviceID device = 0;
  int sampleRate = 0;
};

}  // namespace sdl
