/*
 * Loads the library's sounds into memory and plays them on a pool of mixer channels that grows
 * when all are busy. open() fills the chunk table that play() looks in, and starts_ ties each
 * channel to the handle last started on it, which is how stop() finds it. While no device is open,
 * play() only counts up handles.
 */
#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace platform {

namespace {
constexpr int kChannels = 16;
constexpr int kMaxChannels = 64;
}  // namespace

MixerSound::~MixerSound() {
  // Channels are halted before their chunks are freed, and the chunks are freed before the device
  // closes.
  if (audio_) Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  if (audio_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSound::open(const clips::Library& lib, const std::string& assetDir, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio (") + SDL_GetError() + "); playing silently";
    return false;
  }
  audioStarted_ = true;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device (") + Mix_GetError() + "); playing silently";
    Mix_Quit();
    return false;
  }
  audio_ = true;
  channels_ = Mix_AllocateChannels(kChannels);
  starts_.assign(channels_, 0);
  std::string problems;
  for (auto& [id, def] : lib.sounds()) {
    std::string path = assetDir + "/" + def.path;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // A file that fails keeps a null entry and the loop goes on; audio_ stays true, so the other
    // sounds still play.
    if (!chunk) problems += (problems.empty() ? "" : "; ") + std::string("cannot load ") + path + ": " + Mix_GetError();
    chunks_[id] = chunk;
  }
  if (!problems.empty()) {
    error = problems;
    return false;
  }
  return true;
}

int MixerSound::play(const std::string& soundId, double /*offsetMs*/, int loops) {
  int handle = next_++;
  if (!audio_) return handle;
  auto it = chunks_.find(soundId);
  if (it == chunks_.end() || !it->second) return handle;
  // The mixer counts extra repeats, not plays: loops 3 becomes 2, while 0 and 1 both become 0.
  int repeats = loops > 1 ? loops - 1 : 0;
  int ch = Mix_PlayChannel(-1, it->second, repeats);
  if (ch < 0 && channels_ < kMaxChannels) {
    // Every channel busy: make room rather than drop the sound.
    channels_ = Mix_AllocateChannels(std::min(channels_ + kChannels, kMaxChannels));
    starts_.resize(channels_, 0);
    ch = Mix_PlayChannel(-1, it->second, repeats);
  }
  // With no channel free even at 64 the sound is dropped, yet the caller still gets a handle, one
  // that matches no channel.
  if (ch >= 0) {
    if (ch >= static_cast<int>(starts_.size())) starts_.resize(ch + 1, 0);
    starts_[ch] = handle;
  }
  return handle;
}

void MixerSound::stop(int handle) {
  if (!audio_ || handle <= 0) return;
  for (size_t ch = 0; ch < starts_.size(); ++ch) {
    if (starts_[ch] != handle) continue;
    // The channel may have finished and been reused; that start is not ours.
    if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
    starts_[ch] = 0;
  }
}

void MixerSound::stopAll() {
  if (!audio_) return;
  Mix_HaltChannel(-1);
  std::fill(starts_.begin(), starts_.end(), 0);
}

}  // namespace platform
