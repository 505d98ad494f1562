/*
 * Logs sound, link and trace calls in memory and, when a forward target was given, passes each
 * call on to it. Sounds get channel numbers of their own, mapped to the target's, so callers see
 * the same numbers with or without a target. Taking a log hands over the events so far and leaves
 * it empty, while the channel state stays.
 */
#include "clips/Services.h"

namespace clips {

int RecordingSound::play(const std::string& soundId, double offsetMs, int loops) {
  int ch = next_++;
  channels_[ch] = soundId;
  live_[ch] = true;
  if (forward_) forwarded_[ch] = forward_->play(soundId, offsetMs, loops);
  events_.push_back({"play", soundId, loops});
  return ch;
}

void RecordingSound::stop(int channel) {
  auto it = channels_.find(channel);
  if (it == channels_.end()) return;  // an idle channel: nothing to stop
  live_[channel] = false;
  if (forward_) forward_->stop(forwarded_[channel]);
  events_.push_back({"stop", it->second, 0});
}

void RecordingSound::stopAll() {
  for (auto& [ch, live] : live_) live = false;
  if (forward_) forward_->stopAll();
  events_.push_back({"stopAll", "", 0});
}

// Channels still live before this call are still reported by sounding() after it; the clear() is
// needed because a moved-from vector has no guaranteed contents.
std::vector<SoundEvent> RecordingSound::take() {
  auto out = std::move(events_);
  events_.clear();
  return out;
}

std::vector<std::string> RecordingSound::sounding() const {
  std::vector<std::string> out;
  for (auto& [ch, live] : live_)
    if (live) out.push_back(channels_.at(ch));
  return out;
}

void RecordingLinks::open(const std::string& url, const std::string& window) {
  events_.push_back({url, window});
  if (forward_) forward_->open(url, window);
}

std::vector<LinkEvent> RecordingLinks::take() {
  auto out = std::move(events_);
  events_.clear();
  return out;
}

void RecordingTrace::line(const std::string& text) {
  lines_.push_back(text);
  if (forward_) forward_->line(text);
}

std::vector<std::string> RecordingTrace::take() {
  auto out = std::move(lines_);
  lines_.clear();
  return out;
}

}  // namespace clips
