#pragma once
// Library sounds through SDL_mixer. Without an audio device it stays
// silent but still hands out channels, so the game cannot tell.
#include <map>
#include <string>
#include <vector>

#include "clips/Library.h"
#include "clips/Services.h"

struct Mix_Chunk;

namespace platform {

class MixerSound : public clips::SoundOut {
 public:
  MixerSound() = default;
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  // Opens the device and loads every library sound (WAV or OGG). False with
  // a message when the device or some file failed; what did load plays.
  bool open(const clips::Library& lib, const std::string& assetDir, std::string& error);

  // loops is the number of times the sound plays in all (0 and 1: once).
  // offsetMs is not supported and is ignored.
  int play(const std::string& soundId, double offsetMs, int loops) override;
  void stop(int channel) override;
  void stopAll() override;

  bool silent() const { return !audio_; }

 private:
  bool audio_ = false;
  bool audioStarted_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> starts_;  // per mixer channel: the handle of what it plays
  int channels_ = 0;
  int next_ = 1;
};

}  // namespace platform
