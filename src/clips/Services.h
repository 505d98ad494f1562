#pragma once
// What the clip layer needs from the outside world. Each has a real
// implementation in src/platform/ and a recording one here for tests.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "clips/Value.h"

namespace clips {

using StoreData = std::map<std::string, Value>;

// Sound: library sounds by id, each start returns its channel (0 = idle).
class SoundOut {
 public:
  virtual ~SoundOut() = default;
  virtual int play(const std::string& soundId, double offsetMs, int loops) = 0;
  virtual void stop(int channel) = 0;
  virtual void stopAll() = 0;
};

class LinkOut {
 public:
  virtual ~LinkOut() = default;
  // window is "_blank" or empty for the browser's default.
  virtual void open(const std::string& url, const std::string& window) = 0;
};

class TraceOut {
 public:
  virtual ~TraceOut() = default;
  virtual void line(const std::string& text) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual std::string get() = 0;
  virtual void set(const std::string& text) = 0;
};

// Where the store lives between runs.
class StoreFile {
 public:
  virtual ~StoreFile() = default;
  // The stored values, or empty for none. A file that cannot be read is the
  // implementation's to move aside and report through the trace.
  virtual StoreData load(const std::string& name) = 0;
  // False when the write failed; the game plays on. The stage calls it from
  // its writer thread, one write at a time.
  virtual bool save(const std::string& name, const StoreData& data) = 0;
  // Why the last save failed, for the trace.
  virtual std::string lastError() const { return ""; }
};

// Recording implementations, for tests and for the script driver's output.
struct SoundEvent {
  std::string event;  // "play", "stop", "stopAll"
  std::string sound;
  int loops = 0;
};

class RecordingSound : public SoundOut {
 public:
  explicit RecordingSound(SoundOut* forward = nullptr) : forward_(forward) {}
  int play(const std::string& soundId, double offsetMs, int loops) override;
  void stop(int channel) override;
  void stopAll() override;
  std::vector<SoundEvent> take();
  const std::vector<SoundEvent>& events() const { return events_; }
  // Ids of channels started and not stopped since (an approximation of what
  // is audible, for tests).
  std::vector<std::string> sounding() const;

 private:
  SoundOut* forward_;
  std::vector<SoundEvent> events_;
  std::map<int, std::string> channels_;   // our channel -> sound
  std::map<int, int> forwarded_;          // our channel -> forward channel
  std::map<int, bool> live_;
  int next_ = 1;
};

struct LinkEvent {
  std::string url;
  std::string window;
};

class RecordingLinks : public LinkOut {
 public:
  explicit RecordingLinks(LinkOut* forward = nullptr) : forward_(forward) {}
  void open(const std::string& url, const std::string& window) override;
  std::vector<LinkEvent> take();

 private:
  LinkOut* forward_;
  std::vector<LinkEvent> events_;
};

class RecordingTrace : public TraceOut {
 public:
  explicit RecordingTrace(TraceOut* forward = nullptr) : forward_(forward) {}
  void line(const std::string& text) override;
  std::vector<std::string> take();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  TraceOut* forward_;
  std::vector<std::string> lines_;
};

class MemoryClipboard : public Clipboard {
 public:
  std::string get() override { return text_; }
  void set(const std::string& t) override { text_ = t; }

 private:
  std::string text_;
};

class MemoryStoreFile : public StoreFile {
 public:
  StoreData load(const std::string& name) override { return files[name]; }
  bool save(const std::string& name, const StoreData& d) override {
    ++saves;
    if (failWrites) return false;
    files[name] = d;
    return true;
  }
  std::map<std::string, StoreData> files;
  bool failWrites = false;
  int saves = 0;
};

}  // namespace clips
