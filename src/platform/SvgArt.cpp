/*
 * Loads SVG files on first use and turns them into cairo surfaces kept for reuse. Measuring and
 * drawing both go through handle(), which tries each path once; raster() draws through
 * drawVector() and caches the result by path and scale. The hit test reads its pixels from the
 * raster at scale 1, which is why dropRasters() spares that one.
 */
#include "platform/SvgArt.h"

#include <librsvg/rsvg.h>

#include <cmath>

namespace platform {

struct SvgArt::Handle {
  RsvgHandle* svg = nullptr;
  double w = 0, h = 0;
  ~Handle() {
    if (svg) g_object_unref(svg);
  }
};

SvgArt::SvgArt(std::string assetDir) : dir_(std::move(assetDir)) {}

SvgArt::~SvgArt() {
  for (auto& [k, s] : rasters_) cairo_surface_destroy(s);
}

SvgArt::Handle* SvgArt::handle(const std::string& relPath) {
  auto& slot = handles_[relPath];
  if (slot) return slot->svg ? slot.get() : nullptr;
  // The slot is filled before loading, so a file that fails leaves an entry with a null svg and is
  // not tried again.
  slot = std::make_unique<Handle>();
  GError* err = nullptr;
  std::string full = dir_ + "/" + relPath;
  slot->svg = rsvg_handle_new_from_file(full.c_str(), &err);
  if (!slot->svg) {
    if (err) g_error_free(err);
    return nullptr;
  }
  gdouble w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(slot->svg, &w, &h)) {
    // No width and height: fall back to the view box.
    gboolean hasW, hasH, hasVb;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(slot->svg, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
    if (hasVb) {
      w = vb.width;
      h = vb.height;
    }
  }
  // Without a positive size there is no viewport to draw into, so this counts as a failed load.
  if (w <= 0 || h <= 0) {
    g_object_unref(slot->svg);
    slot->svg = nullptr;
    return nullptr;
  }
  slot->w = w;
  slot->h = h;
  return slot.get();
}

std::optional<std::pair<double, double>> SvgArt::measure(const std::string& relPath) {
  Handle* h = handle(relPath);
  if (!h) return std::nullopt;
  return std::make_pair(h->w, h->h);
}

void SvgArt::drawVector(cairo_t* cr, const clips::ArtDef& art) {
  Handle* h = handle(art.path);
  if (!h) return;
  RsvgRectangle vp{0, 0, h->w, h->h};
  rsvg_handle_render_document(h->svg, cr, &vp, nullptr);
}

cairo_surface_t* SvgArt::raster(const clips::ArtDef& art, double scale) {
  // Scales are told apart to a thousandth: 1.875 gives 1875, and 1.8751 shares that raster.
  auto key = std::make_pair(art.path, static_cast<int>(std::lround(scale * 1000)));
  if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
  // Rounded up so that a partial last pixel fits: width 33 at scale 1.5 is 49.5, so 50 pixels. Art
  // that fails to load leaves a clear surface, cached like any other.
  int w = std::max(1, static_cast<int>(std::ceil(art.width * scale)));
  int h = std::max(1, static_cast<int>(std::ceil(art.height * scale)));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, scale, scale);
  drawVector(cr, art);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  rasters_[key] = s;
  return s;
}

bool SvgArt::opaqueAt(const clips::ArtDef& art, double x, double y) {
  cairo_surface_t* s = raster(art, 1.0);
  int px = static_cast<int>(x), py = static_cast<int>(y);
  if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(s) || py >= cairo_image_surface_get_height(s))
    return false;
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // ARGB32 is a 32-bit word in native order with alpha in the top byte; 26 of 255 is about a
  // tenth.
  uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + py * stride + px * 4);
  // A faint glow is not part of the shape.
  return (pixel >> 24) >= 26;
}

void SvgArt::dropRasters() {
  for (auto it = rasters_.begin(); it != rasters_.end();) {
    if (it->first.second != 1000) {
      cairo_surface_destroy(it->second);
      it = rasters_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
