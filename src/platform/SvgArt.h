#pragma once
// SVG art through librsvg: sizes, drawn shapes for the hit test, and
// rasters cached per display scale so that drawing is a blit.
#include <cairo.h>

#include <map>
#include <memory>
#include <string>

#include "clips/Library.h"

namespace platform {

class SvgArt : public clips::ArtShapes {
 public:
  explicit SvgArt(std::string assetDir);
  ~SvgArt() override;
  std::optional<std::pair<double, double>> measure(const std::string& relPath) override;
  bool opaqueAt(const clips::ArtDef& art, double x, double y) override;

  // The art rasterised at this scale (owned by the cache).
  cairo_surface_t* raster(const clips::ArtDef& art, double scale);
  // Draws the art straight from its vector form into cr's current transform.
  void drawVector(cairo_t* cr, const clips::ArtDef& art);
  void dropRasters();  // after a change of display scale

 private:
  struct Handle;
  Handle* handle(const std::string& relPath);
  std::string dir_;
  std::map<std::string, std::unique_ptr<Handle>> handles_;
  std::map<std::pair<std::string, int>, cairo_surface_t*> rasters_;  // (path, scale * 1000)
};

}  // namespace platform
