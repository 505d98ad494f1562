/*
 * Passes web addresses to the system browser and text to and from the clipboard, through SDL. An
 * address is first checked for its scheme and characters; a refusal or an SDL failure goes to the
 * trace, not to the caller.
 */
#include "platform/Links.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform {

bool SdlLinks::allowed(const std::string& url) {
  auto startsWith = [&](const std::string& prefix) {
    return url.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), url.begin(),
                      [](char p, char c) { return p == std::tolower(static_cast<unsigned char>(c)); });
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // No spaces or control characters: what is opened is exactly what was asked.
  return std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
}

void SdlLinks::open(const std::string& url, const std::string& /*window*/) {
  if (!allowed(url)) {
    trace_.line("link refused (only http and https addresses open): " + url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) trace_.line("link " + url + " could not be opened: " + SDL_GetError());
}

std::string SdlClipboard::get() {
  if (!SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  // SDL hands over ownership of the string, so it is freed once copied.
  SDL_free(text);
  return out;
}

void SdlClipboard::set(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace platform
