/*
 * Hands out the built-in icon text and turns SVG text into a square cairo surface, releasing what
 * it has made when a step fails.
 */
#include "platform/Icon.h"

#include <librsvg/rsvg.h>

#include "platform/IconSvg.h"

namespace platform {

std::string_view iconSvg() { return kIconSvg; }

cairo_surface_t* rasteriseSvg(std::string_view svg, int size) {
  if (size <= 0) return nullptr;
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!h) {
    if (err) g_error_free(err);
    return nullptr;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  RsvgRectangle vp{0, 0, static_cast<double>(size), static_cast<double>(size)};
  // The viewport is the full square, so librsvg scales the drawing to fit it; a failure here
  // discards the half-drawn surface.
  bool ok = rsvg_handle_render_document(h, cr, &vp, &err);
  cairo_destroy(cr);
  g_object_unref(h);
  if (err) g_error_free(err);
  if (!ok) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  return s;
}

}  // namespace platform
