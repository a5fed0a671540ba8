#include "platform/host/sdl/tone.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

namespace sdl {

namespace {

// Samples of a sine at the frequency, faded in and out over a few milliseconds so that the
// tone starts and stops without a click.
std::vector<int16_t> sineSamples(ULONG frequency, ULONG durationMs, int sampleRate) {
  size_t count = static_cast<size_t>(sampleRate) * durationMs / 1000;
  size_t fade = std::min<size_t>(count / 2, static_cast<size_t>(sampleRate) * 3 / 1000);
  std::vector<int16_t> samples(count);
  const double step = 2.0 * std::numbers::pi * frequency / sampleRate;
  for (size_t i = 0; i < count; ++i) {
    double gain = 1.0;
    if (fade > 0) gain = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
    samples[i] = static_cast<int16_t>(std::sin(step * double(i)) * gain * 8000.0);
  }
  return samples;
}

// Whether there may be something to play on: sound hardware, or a sound server's socket.
// Without either, asking the audio libraries only fills stderr with their complaints.
bool audioMayExist() {
  const auto exists = [](const std::string& path) { return access(path.c_str(), F_OK) == 0; };
  if (exists("/dev/snd") || std::getenv("PULSE_SERVER")) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  const std::string dir = runtime;
  return exists(dir + "/pulse/native") || exists(dir + "/pipewire-0");
}

}  // namespace

Tone::~Tone() { close(); }

void Tone::close() {
  std::lock_guard<std::mutex> guard(lock);
  if (device) SDL_CloseAudioDevice(device);
  if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device = 0;
  audioStarted = false;
  tried = false;
}

bool Tone::openDevice() {
  if (tried) return device != 0;
  tried = true;
  if (!audioMayExist() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioStarted = true;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec got{};
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device == 0) return false;
  sampleRate = got.freq;
  return true;
}

void Tone::play(ULONG frequency, ULONG durationMs) {
  std::lock_guard<std::mutex> guard(lock);
  // Frequencies beyond hearing, or a device that will not open, give silence of the same length.
  if (frequency < 20 || frequency > 20000 || !openDevice()) {
    SDL_Delay(durationMs);
    return;
  }
  std::vector<int16_t> samples = sineSamples(frequency, durationMs, sampleRate);
  SDL_ClearQueuedAudio(device);
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  SDL_PauseAudioDevice(device, 0);
  SDL_Delay(durationMs);
  // The device plays behind the clock by up to one buffer; a stuck device must not hang us.
  for (int i = 0; i < 20 && SDL_GetQueuedAudioSize(device) > 0; ++i) SDL_Delay(5);
  SDL_PauseAudioDevice(device, 1);
}

}  // namespace sdl
