#pragma once
// The game's icon: one SVG, drawn for the window and for the desktop's
// icon theme.
#include <cairo.h>

#include <string_view>

namespace platform {

// The icon's SVG text, built into the program.
std::string_view iconSvg();

// An SVG fitted into a size x size ARGB32 surface (cairo's premultiplied
// alpha), or null when it does not parse. The caller destroys it.
cairo_surface_t* rasteriseSvg(std::string_view svg, int size);

}  // namespace platform
