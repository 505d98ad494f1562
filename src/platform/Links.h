#pragma once
// Outbound pages and the clipboard through SDL.
#include <string>

#include "clips/Services.h"

namespace platform {

// Opens web addresses in the user's browser. Only http and https pass:
// an address is handed to the system as one argument, never to a shell.
class SdlLinks : public clips::LinkOut {
 public:
  explicit SdlLinks(clips::TraceOut& trace) : trace_(trace) {}
  void open(const std::string& url, const std::string& window) override;
  static bool allowed(const std::string& url);

 private:
  clips::TraceOut& trace_;
};

class SdlClipboard : public clips::Clipboard {
 public:
  std::string get() override;
  void set(const std::string& text) override;
};

}  // namespace platform
