#include "platform/sdl/audio.h"

#include <SDL.h>

#include <cstdio>
#include <new>
#include <system_error>

#include "platform/decode.h"
#include "platform/read_file.h"

namespace plat {

AudioOut::AudioOut(bool open_device) {
  // No sound output is no error: the game simply stays silent.
  if (!open_device || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  subsystem_ = true;
  SDL_AudioSpec want{};
  // A device at the rate of the game's sounds needs no resampling at load,
  // which would cost more than decoding them.
  want.freq = assets::SampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioOut::Fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to the device's own format and channels; only its rate is
  // taken as it is, and the sounds are converted to it once at load.
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev_ == 0) return;
  rate_ = have.freq;
  SDL_PauseAudioDevice(dev_, 0);
}

AudioOut::~AudioOut() {
  // A sound still decoding may be in SDL's resampler, whose tables go when
  // the audio subsystem quits: wait for it first. (A future from
  // std::async waits for its task when it is destroyed.)
  early_.clear();
  Close();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::Close() {
  if (dev_ == 0) return;
  SDL_CloseAudioDevice(dev_);  // waits for the callback to finish
  dev_ = 0;
  mixer_.StopAll();
}

void AudioOut::Fill(void* self, Uint8* stream, int len) {
  auto* out = static_cast<AudioOut*>(self);
  out->mixer_.Mix(reinterpret_cast<float*>(stream),
                  len / static_cast<int>(2 * sizeof(float)));
}

std::optional<MixSound> AudioOut::Prepare(const std::string& path, int rate,
                                          bool audible) {
  try {
    const auto file = ReadFile(path);
    if (!file) return std::nullopt;
    auto pcm = DecodeOgg(file->data(), file->size());
    if (!pcm) return std::nullopt;
    // Without a device the sound only has to exist; its samples are never
    // used.
    if (!audible) return MixSound{};
    // The decoded samples become the stored sound; at the device's own rate
    // they are not copied.
    return ConvertForMixer(std::move(*pcm), rate);
  } catch (const std::bad_alloc&) {
    // A sound too large for the memory left is a broken sound: silence.
    return std::nullopt;
  }
}

void AudioOut::Preload(const std::string& path) {
  if (early_.count(path)) return;
  try {
    auto work = std::async(std::launch::async, &AudioOut::Prepare, path, rate_,
                           dev_ != 0);
    early_.emplace(path, std::move(work));
  } catch (const std::system_error&) {
    // No thread to be had: Load decodes it in its turn instead.
  } catch (const std::bad_alloc&) {
  }
}

Sound AudioOut::Load(const std::string& path) {
  std::optional<MixSound> snd;
  if (auto it = early_.find(path); it != early_.end()) {
    snd = it->second.get();
    early_.erase(it);
  } else {
    snd = Prepare(path, rate_, dev_ != 0);
  }
  if (!snd) return 0;
  // Adding a sound does not touch what the audio thread reads.
  return mixer_.Add(std::move(*snd));
}

Channel AudioOut::Play(Sound snd) {
  if (dev_ == 0) {
    if (snd <= 0) return 0;
    return Mixer::Silent(++silent_plays_);
  }
  SDL_LockAudioDevice(dev_);
  const Channel chn = mixer_.Play(snd);
  SDL_UnlockAudioDevice(dev_);
  return chn;
}

bool AudioOut::Playing(Channel chn) {
  if (dev_ == 0) return false;
  SDL_LockAudioDevice(dev_);
  const bool on = mixer_.Playing(chn);
  SDL_UnlockAudioDevice(dev_);
  return on;
}

void AudioOut::Stop(Channel chn) {
  if (dev_ == 0) return;
  SDL_LockAudioDevice(dev_);
  mixer_.Stop(chn);
  SDL_UnlockAudioDevice(dev_);
}

void AudioOut::DeviceRemoved(SDL_AudioDeviceID which) {
  if (which != dev_ || dev_ == 0) return;
  std::fputs("wingmere2: the sound output went away; playing on silently\n",
             stderr);
  Close();
}

}  // namespace plat
