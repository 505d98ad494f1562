// rendericon SVG SIZE OUT.png: draws the icon for one size of the icon theme.
#include <cairo.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/Icon.h"

// Exit status 2 means wrong usage, 1 a failed read, drawing or write, and 0 a written PNG.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: rendericon SVG SIZE OUT.png\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream svg;
  svg << in.rdbuf();
  int size = std::atoi(argv[2]);
  // An unopened file takes the same error path as a failed drawing; an empty one still reaches
  // rasteriseSvg, as an empty string.
  cairo_surface_t* s = in ? platform::rasteriseSvg(svg.str(), size) : nullptr;
  if (!s) {
    std::cerr << "rendericon: cannot draw " << argv[1] << " at " << argv[2] << " px\n";
    return 1;
  }
  bool ok = cairo_surface_write_to_png(s, argv[3]) == CAIRO_STATUS_SUCCESS;
  // The surface is released here whether or not the write succeeded.
  cairo_surface_destroy(s);
  if (!ok) std::cerr << "rendericon: cannot write " << argv[3] << "\n";
  return ok ? 0 : 1;
}
