#pragma once
// Text from outside the game (typing, the clipboard) need not be UTF-8;
// everything past the text fields assumes it is.
#include <string>
#include <string_view>

namespace clips {

// The text with each ill-formed byte sequence replaced by U+FFFD, one for
// each maximal run that could have begun a character; valid text unchanged.
std::string cleanUtf8(std::string_view text);

}  // namespace clips
