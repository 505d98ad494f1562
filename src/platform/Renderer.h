#pragma once
// Draws the display tree with cairo: art from rasters cached per display
// scale (a plain blit in the common case), text fields with Pango.
#include <cairo.h>

#include <memory>
#include <string>

#include "clips/Display.h"
#include "clips/Stage.h"
#include "platform/SvgArt.h"

namespace platform {

class Renderer {
 public:
  explicit Renderer(SvgArt& art);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the stage at `scale` with its top-left corner at (offsetX,
  // offsetY) of cr's device space; everything around it is letterbox.
  // cr's own transform is ignored.
  void draw(cairo_t* cr, const clips::Clip& root, double scale, double offsetX, double offsetY);

  // Whether the stage would draw differently from the last time this was
  // asked, so that an unchanged frame need not be drawn again.
  bool changed(const clips::Clip& root, double scale, double offsetX, double offsetY);

  // Caret positions from the same layouts that are drawn.
  clips::TextMeasure& measure();

  SvgArt& art() { return art_; }

 private:
  struct Impl;
  SvgArt& art_;
  std::unique_ptr<Impl> impl_;
};

// The current tree as a PNG of the stage's size times `scale`.
bool writePng(Renderer& renderer, const clips::Clip& root, const std::string& path, double scale = 1.0);

}  // namespace platform
