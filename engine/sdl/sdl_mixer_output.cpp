/*
 * Plays clips on mixer channels and hands out voice numbers in place of channel numbers. Play
 * converts a clip on first use, lets SDL_mixer pick a free channel and notes a new voice for it in
 * channelVoices_. The other calls look the voice up there, so a voice whose channel has been
 * reused is no longer found and is ignored.
 */
#include "engine/sdl/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
// Clamping also keeps negatives from Mix_Volume, which takes them as a query; 0.5 gives 64 of 128.
int MixerVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

struct SdlMixerOutput::Converted {
  std::vector<Uint8> bytes;  // owned here: the chunk points into them
  Mix_Chunk* chunk = nullptr;
  // Mix_QuickLoad_RAW marks the samples as not the chunk's own, so this frees the chunk alone and
  // the vector frees the bytes.
  ~Converted() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("No sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerOutput> output(new SdlMixerOutput());
  output->channelVoices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  return output;
}

SdlMixerOutput::~SdlMixerOutput() {
  // Playback stops before the chunks go, and they are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const SdlMixerOutput::Converted* SdlMixerOutput::ChunkOf(const AudioClip& clip) {
  auto& slot = chunks_[clip.id()];
  if (slot) return slot.get();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The chunk gets no further conversion when played, so the samples must match what the device
  // really runs at, which can differ from what Open asked for.
  Mix_QuerySpec(&frequency, &format, &channels);
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), format,
                                               static_cast<Uint8>(channels), frequency);
  if (!stream) {
    Log::Warning("Cannot convert the sound " + clip.name() + ": " + SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  const auto& samples = clip.samples();
  SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float)));
  // Without the flush the resampler would hold back the clip's last samples.
  SDL_AudioStreamFlush(stream);
  converted->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
  const int got = SDL_AudioStreamGet(stream, converted->bytes.data(), static_cast<int>(converted->bytes.size()));
  SDL_FreeAudioStream(stream);
  converted->bytes.resize(static_cast<std::size_t>(std::max(0, got)));
  // Taken after the last resize, which could have moved the bytes. An empty clip is kept with a
  // null chunk, and Play returns 0 for it.
  if (!converted->bytes.empty())
    converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
  slot = std::move(converted);
  return slot.get();
}

int SdlMixerOutput::ChannelOf(int voice) const {
  // Zero marks a channel without a voice, so searching for it would match an idle one.
  if (voice == 0) return -1;
  for (std::size_t ch = 0; ch < channelVoices_.size(); ++ch)
    if (channelVoices_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

int SdlMixerOutput::Play(const AudioClip& clip, float volume, bool loop) {
  const Converted* c = ChunkOf(clip);
  if (!c || !c->chunk) return 0;
  const int channel = Mix_PlayChannel(-1, c->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoices_.size())) return 0;  // every channel busy
  Mix_Volume(channel, MixerVolume(volume));
  channelVoices_[static_cast<std::size_t>(channel)] = ++nextVoice_;
  return nextVoice_;
}

void SdlMixerOutput::SetVolume(int voice, float volume) {
  if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void SdlMixerOutput::Stop(int voice) {
  if (const int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoices_[static_cast<std::size_t>(ch)] = 0;
  }
}

bool SdlMixerOutput::IsPlaying(int voice) const {
  const int ch = ChannelOf(voice);
  // A sound that ends by itself leaves its voice in the table, so the mixer is asked too.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
