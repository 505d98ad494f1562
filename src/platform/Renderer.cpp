/*
 * Draws a tree of clips onto a cairo target, and answers text measurements from the same Pango
 * layouts it draws with. A frame goes through Impl::draw: it looks for an opaque picture that
 * hides what lies below, paints the background, walks the tree, then drops surplus pictures and
 * unused layouts. Clips with many or transformed pieces may be drawn from kept pictures, found by
 * a hash of what their look depends on. The walk shares cr, scale, frame and cover as members, so
 * draw must set these before the drawing helpers run.
 */
#include "platform/Renderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace platform {

using clips::DisplayObject;
using clips::Matrix;

namespace {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// Gives -1 for a character that is no hex digit, which makes parseColor give up the whole string.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa"; anything else draws in the default text colour.
Rgba parseColor(const std::string& s) {
  if (s.size() == 7 || s.size() == 9) {
    if (s[0] == '#') {
      // Alpha starts at 255, so the seven-character form comes out opaque: "#ff8000" gives 1,
      // about 0.5, 0 and 1.
      double v[4] = {0, 0, 0, 255};
      bool ok = true;
      // Steps through pairs of digits: i = 0 reads characters 1 and 2 into red, and i = 6, reached
      // only by the nine-character form, reads 7 and 8 into alpha.
      for (size_t i = 0; i + 1 < s.size() && ok; i += 2) {
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        ok = hi >= 0 && lo >= 0;
        v[i / 2] = hi * 16 + lo;
      }
      if (ok) return {v[0] / 255, v[1] / 255, v[2] / 255, v[3] / 255};
    }
  }
  // The comparison ends the recursion: should the default colour itself not parse, the second call
  // falls through to opaque white.
  if (s != clips::TextStyle{}.color) return parseColor(clips::TextStyle{}.color);
  return {1, 1, 1, 1};
}

// cairo takes its values in the order xx, yx, xy, yy, x0, y0, so b lands in yx and c in xy.
cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// Starts inside out, so the first point added sets all four edges. Until then, and when either
// side has no extent, it counts as empty.
struct Box {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  void add(const Matrix& m, double x, double y, double w, double h) {
    // All four corners are mapped, since under a rotation or a flip any one of them can be the
    // outermost.
    const double px[4] = {x, x + w, x, x + w}, py[4] = {y, y, y + h, y + h};
    for (int i = 0; i < 4; ++i) {
      double ox, oy;
      m.apply(px[i], py[i], ox, oy);
      x0 = std::min(x0, ox);
      y0 = std::min(y0, oy);
      x1 = std::max(x1, ox);
      y1 = std::max(y1, oy);
    }
  }
};

}  // namespace

struct Renderer::Impl : clips::TextMeasure {
  // One field's layout with the inputs it was built from, which entry compares to decide on a
  // rebuild. A rebuild leaves the scroll offsets alone, so editing text does not throw the view
  // back to the start.
  struct TextEntry {
    PangoLayout* layout = nullptr;
    unsigned version = 0;
    // Kept to tell a new field from a freed one that had the same address.
    std::string text;
    clips::TextStyle style;
    double boxWidth = 0;
    bool multiline = true;
    double width = 0;    // logical width of the laid-out text
    double wrapWidth = 0;  // the width lines wrap at: the box's, or less when balanced
    double scrollX = 0;  // single-line input fields scroll to keep the caret in view
    double scrollY = 0;  // and multi-line ones scroll up and down
    // The frame that last used this entry; draw releases entries whose number is not the current
    // one.
    unsigned seen = 0;
  };

  explicit Impl(SvgArt& art) : svg(art) {
    PangoFontMap* fonts = pango_cairo_font_map_get_default();
    context = pango_font_map_create_context(fonts);
    // Unhinted metrics keep one layout valid at every display scale; the
    // glyphs themselves are still rendered at device resolution.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(context, FALSE);
  }

  ~Impl() override {
    dropKept();
    // entry is the one place that adds to texts and it sets a layout each time, so no null check
    // is needed.
    for (auto& [f, e] : texts) g_object_unref(e.layout);
    g_object_unref(context);
  }

  // --- text layouts ---

  static bool sameStyle(const clips::TextStyle& a, const clips::TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.color == b.color && a.align == b.align && a.bold == b.bold &&
           a.italic == b.italic && a.middle == b.middle && a.balance == b.balance;
  }

  // Returns the field's layout, building it again only when an input has changed. The reference
  // stays good while other fields are added, as map nodes do not move, but not past the clean-up
  // at the end of draw. A field that is measured but not drawn loses its layout in the next frame.
  TextEntry& entry(const clips::TextField& field) {
    TextEntry& e = texts[&field];
    e.seen = frame;
    if (e.layout && e.version == field.version() && e.text == field.text() && sameStyle(e.style, field.style()) &&
        e.boxWidth == field.boxWidth() && e.multiline == field.multiline())
      return e;
    if (e.layout) g_object_unref(e.layout);
    e.version = field.version();
    e.text = field.text();
    e.style = field.style();
    e.boxWidth = field.boxWidth();
    e.multiline = field.multiline();
    e.layout = pango_layout_new(context);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, e.style.font.c_str());
    // An absolute size is not converted from points, so text keeps to stage units whatever the
    // font resolution. Sizes below 1 are raised to 1.
    pango_font_description_set_absolute_size(font, std::max(1.0, e.style.size) * PANGO_SCALE);
    pango_font_description_set_weight(font, e.style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, e.style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(e.layout, font);
    pango_font_description_free(font);

    pango_layout_set_text(e.layout, e.text.data(), static_cast<int>(e.text.size()));
    // The floor of 1 keeps a negative box width from reaching Pango, where it would turn wrapping
    // off.
    e.wrapWidth = std::max(1.0, e.boxWidth);
    if (e.multiline) {
      pango_layout_set_width(e.layout, static_cast<int>(e.wrapWidth * PANGO_SCALE));
      // Breaks between words where it can, and inside a word that is too long for a line by
      // itself.
      pango_layout_set_wrap(e.layout, PANGO_WRAP_WORD_CHAR);
      pango_layout_set_alignment(e.layout, e.style.align == "center"  ? PANGO_ALIGN_CENTER
                                           : e.style.align == "right" ? PANGO_ALIGN_RIGHT
                                                                      : PANGO_ALIGN_LEFT);
      if (e.style.balance) balance(e);
    } else {
      // One line, byte offsets unchanged; alignment is done by originX.
      pango_layout_set_single_paragraph_mode(e.layout, TRUE);
    }
    PangoRectangle logical;
    pango_layout_get_extents(e.layout, nullptr, &logical);
    // Only the single-line paths read this width, to align the text or to limit its scrolling.
    e.width = static_cast<double>(logical.x + logical.width) / PANGO_SCALE;
    return e;
  }

  // The narrowest wrap width that needs no more lines than the box's own:
  // the lines come out about even instead of a full one and a short rest.
  static void balance(TextEntry& e) {
    // The layout is still at the box's width here, so this count is the limit to keep. A single
    // line has nothing to even out.
    int lines = pango_layout_get_line_count(e.layout);
    if (lines < 2) return;
    double lo = 0, hi = e.wrapWidth;
    // Bisection: hi is a width known to fit in the same number of lines, lo one that is too
    // narrow. A box of 400 takes ten halvings to get the gap below 0.5.
    while (hi - lo > 0.5) {
      double mid = (lo + hi) / 2;
      pango_layout_set_width(e.layout, static_cast<int>(mid * PANGO_SCALE));
      (pango_layout_get_line_count(e.layout) > lines ? lo : hi) = mid;
    }
    e.wrapWidth = hi;
    // The last width tried may have been one that failed, so the layout is set back to the one
    // that fits.
    pango_layout_set_width(e.layout, static_cast<int>(hi * PANGO_SCALE));
  }

  // The index is a byte offset into the text, not a character count, and must not lie past its
  // end; keepCaretInView clamps it before calling.
  static double caretX(const TextEntry& e, size_t index) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(e.layout, static_cast<int>(index), &strong, nullptr);
    return static_cast<double>(strong.x) / PANGO_SCALE;
  }

  // Where the layout's left edge sits in the field's own units.
  static double originX(const TextEntry& e, const clips::TextField& field) {
    double box = field.boxWidth();
    if (e.multiline) {
      // Lines are aligned within the wrap width; a balanced one is narrower than the box.
      if (e.style.align == "center") return (box - e.wrapWidth) / 2;
      // With a box of 300 and lines wrapped at 200, right alignment starts at 100 and centred text
      // at 50; Pango aligns the lines within those 200.
      if (e.style.align == "right") return box - e.wrapWidth;
      return 0;
    }
    // An input field whose text is too long follows its scroll offset and ignores alignment; while
    // the text fits it is aligned like any other.
    if (field.input() && e.width > box) return -e.scrollX;
    // Text wider than its box gets a negative origin and spills equally to both sides: a box of
    // 100 and a text of 140 give -20.
    if (e.style.align == "center") return (box - e.width) / 2;
    if (e.style.align == "right") return box - e.width;
    return 0;
  }

  static double originY(const TextEntry& e, const clips::TextField& field) {
    // A multi-line input field hangs from its top edge and scrolls, so vertical centring does not
    // apply to it.
    if (field.input() && e.multiline) return -e.scrollY;
    if (e.style.middle) {
      PangoRectangle logical;
      pango_layout_get_extents(e.layout, nullptr, &logical);
      // A text 20 high in a box of 60 starts at 20; one taller than the box starts at 0, so its
      // first line is not pushed out at the top.
      return std::max(0.0, (field.boxHeight() - static_cast<double>(logical.height) / PANGO_SCALE) / 2);
    }
    return 0;
  }

  // Moves the scroll offset just far enough to show the caret, so the text stays still while the
  // caret moves within the box. It must run before originX or originY is read for the same
  // drawing.
  static void keepCaretInView(TextEntry& e, const clips::TextField& field) {
    if (!field.input()) return;
    if (e.multiline) {
      PangoRectangle strong;
      pango_layout_get_cursor_pos(e.layout, static_cast<int>(std::min(field.caret(), e.text.size())), &strong, nullptr);
      double y0 = static_cast<double>(strong.y) / PANGO_SCALE;
      double y1 = y0 + std::max(static_cast<double>(strong.height) / PANGO_SCALE, e.style.size * 1.2);
      double box = field.boxHeight();
      // The bottom edge is settled before the top, so a line taller than the box shows its upper
      // part. With a box of 50 and the caret's line from 60 to 80, an offset of 0 becomes 30.
      if (y1 - e.scrollY > box) e.scrollY = y1 - box;
      if (y0 < e.scrollY) e.scrollY = y0;
      e.scrollY = std::max(0.0, e.scrollY);
      return;
    }
    double box = field.boxWidth();
    if (e.width <= box) {
      e.scrollX = 0;
      return;
    }
    double x = caretX(e, std::min(field.caret(), e.text.size()));
    // One unit is left for the caret itself: at x = 150 in a box of 100 the offset becomes 51 and
    // the caret shows at 99.
    if (x - e.scrollX > box - 1) e.scrollX = x - box + 1;
    if (x < e.scrollX) e.scrollX = x;
    // After text is deleted the old offset may be too large; this pulls the remaining text back so
    // that it fills the box again.
    e.scrollX = std::clamp(e.scrollX, 0.0, e.width - box + 1);
  }

  // Finds the byte offset where the caret lands dir lines away. Above the first line it goes to
  // the start of the text, below the last to its end. The column comes from the present caret each
  // time, so a pass through a short line does not remember the old one.
  size_t lineMove(const clips::TextField& field, int dir) override {
    TextEntry& e = entry(field);
    int caret = static_cast<int>(std::min(field.caret(), e.text.size()));
    int line = 0, x = 0;
    pango_layout_index_to_line_x(e.layout, caret, FALSE, &line, &x);
    int target = line + dir;
    if (target < 0) return 0;
    if (target >= pango_layout_get_line_count(e.layout)) return e.text.size();
    PangoLayoutLine* l = pango_layout_get_line_readonly(e.layout, target);
    int index = 0, trailing = 0;
    // Here x counts from the line's own left edge, as it did in the lookup above, so in centred
    // text the caret keeps its distance from the line's start, not its place on screen.
    pango_layout_line_x_to_index(l, x, &index, &trailing);
    const char* begin = e.text.c_str();
    const char* p = begin + std::clamp(index, 0, static_cast<int>(e.text.size()));
    // trailing is a number of characters, so the pointer steps by whole UTF-8 characters. Stopping
    // at a newline keeps the caret on the target line.
    for (int i = 0; i < trailing && *p && *p != '\n'; ++i) p = g_utf8_next_char(p);
    return static_cast<size_t>(p - begin);
  }

  std::vector<clips::Rect> lineBoxes(const clips::TextField& field) override {
    TextEntry& e = entry(field);
    std::vector<clips::Rect> out;
    PangoLayoutIter* it = pango_layout_get_iter(e.layout);
    // Even an empty text has one line, so the body can run before the iterator is first advanced.
    do {
      PangoRectangle ink;
      pango_layout_iter_get_line_extents(it, &ink, nullptr);
      out.push_back({originX(e, field) + double(ink.x) / PANGO_SCALE, originY(e, field) + double(ink.y) / PANGO_SCALE,
                     double(ink.width) / PANGO_SCALE, double(ink.height) / PANGO_SCALE});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return out;
  }

  // Turns a point in the field's units into a byte offset, taking off the same origin that drawing
  // adds, so scrolled and aligned text is hit where it is seen.
  size_t indexAt(const clips::TextField& field, double lx, double ly) override {
    TextEntry& e = entry(field);
    double x = lx - originX(e, field);
    int index = 0, trailing = 0;
    double y = ly - originY(e, field);
    // The result is not checked, because for a point outside the text Pango still fills in the
    // nearest position.
    pango_layout_xy_to_index(e.layout, static_cast<int>(std::lround(x * PANGO_SCALE)),
                             static_cast<int>(std::lround(y * PANGO_SCALE)), &index, &trailing);
    const char* begin = e.text.c_str();
    const char* p = begin + std::clamp(index, 0, static_cast<int>(e.text.size()));
    // A point on the far half of a character means the place after it: for a two-byte character at
    // offset 3, index 3 with trailing 1 gives 5.
    for (int i = 0; i < trailing && *p; ++i) p = g_utf8_next_char(p);
    return std::min(static_cast<size_t>(p - begin), e.text.size());
  }

  // --- the tree ---

  // How many pieces below o would draw, stopping once `enough` are found.
  static int countDrawn(const DisplayObject& o, int enough) {
    if (!o.visible() || o.alpha() <= 0) return 0;
    if (o.kind() != DisplayObject::Kind::Clip) return 1;
    int n = 0;
    for (auto& c : static_cast<const clips::Clip&>(o).children()) {
      // Each child is asked only for what is still missing: with 2 wanted and 1 found, the next
      // one may stop at its first piece.
      n += countDrawn(*c, enough - n);
      if (n >= enough) break;
    }
    return n;
  }

  // Device-space bounds of what o draws.
  void bounds(const DisplayObject& o, const Matrix& parent, Box& box) {
    // The same test as in drawObject, so parts that will not be drawn do not widen the box.
    if (!o.visible() || o.alpha() <= 0) return;
    Matrix w = parent * o.localMatrix();
    switch (o.kind()) {
      case DisplayObject::Kind::Clip:
        for (auto& c : static_cast<const clips::Clip&>(o).children()) bounds(*c, w, box);
        break;
      case DisplayObject::Kind::Art: {
        auto& art = static_cast<const clips::Art&>(o).art();
        box.add(w, 0, 0, art.width, art.height);
        break;
      }
      case DisplayObject::Kind::Button: {
        auto& art = static_cast<const clips::Button&>(o).look();
        box.add(w, 0, 0, art.width, art.height);
        break;
      }
      case DisplayObject::Kind::Text: {
        auto& field = static_cast<const clips::TextField&>(o);
        TextEntry& e = entry(field);
        box.add(w, 0, 0, field.boxWidth(), field.boxHeight());
        PangoRectangle ink, logical;
        pango_layout_get_extents(e.layout, &ink, &logical);
        double ox = originX(e, field);
        // Text may run past its box and glyphs may reach beyond their logical extents, so both
        // rectangles are added to the field's own box.
        for (const PangoRectangle& r : {ink, logical})
          box.add(w, ox + static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
                  static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE);
        break;
      }
    }
  }

  // --- what changed ---

  struct Hash {
    uint64_t h = 1469598103934665603ull;
    // The earlier value is mixed into each step, so the same values in another order give another
    // hash. The hash serves as the key by itself, so whatever alters a picture has to be fed in by
    // sign or its caller.
    void add(uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void add(double d) {
      uint64_t u;
      // The bits are hashed as they are, so 0.0 and -0.0 differ; that costs at most a needless
      // redraw.
      std::memcpy(&u, &d, sizeof u);
      add(u);
    }
    void add(const void* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void add(const std::string& s) { add(static_cast<uint64_t>(std::hash<std::string>{}(s))); }
  };

  // Everything about o that its picture depends on, under matrix m.
  void sign(const DisplayObject& o, const Matrix& m, Hash& h) {
    h.add(static_cast<uint64_t>(o.kind()) << 1 | o.visible());
    // For a hidden object the kind and the hidden state are all that counts, so changes beneath it
    // do not make the frame differ.
    if (!o.visible()) return;
    h.add(o.alpha());
    Matrix w = m * o.localMatrix();
    for (double v : {w.a, w.b, w.c, w.d, w.tx, w.ty}) h.add(v);
    switch (o.kind()) {
      case DisplayObject::Kind::Clip: {
        auto& clip = static_cast<const clips::Clip&>(o);
        // The count goes in ahead of the children, so the same pieces grouped in another way do
        // not feed in the same sequence.
        h.add(static_cast<uint64_t>(clip.children().size()));
        for (auto& c : clip.children()) sign(*c, w, h);
        break;
      }
      // Art is told apart by the address of its definition, not by its contents.
      case DisplayObject::Kind::Art: h.add(&static_cast<const clips::Art&>(o).art()); break;
      case DisplayObject::Kind::Button: h.add(&static_cast<const clips::Button&>(o).look()); break;
      case DisplayObject::Kind::Text: {
        auto& f = static_cast<const clips::TextField&>(o);
        h.add(f.text());
        h.add(static_cast<uint64_t>(f.version()));
        h.add(f.boxWidth());
        h.add(f.boxHeight());
        bool focused = f.input() && f.stage().focus() == &f;
        h.add(static_cast<uint64_t>(focused) << 2 | f.multiline() << 1 | f.input());
        // Caret and anchor show only in the focused field, so moving them elsewhere leaves the
        // hash as it was.
        if (focused) {
          h.add(static_cast<uint64_t>(f.caret()));
          h.add(static_cast<uint64_t>(f.anchor()));
        }
        // Its layout stays while a cached picture stands for it.
        if (auto it = texts.find(&f); it != texts.end()) it->second.seen = frame;
        break;
      }
    }
  }

  // Whether a clip is worth keeping as a picture: many pieces, or pieces
  // that are turned or scaled.
  bool worthKeeping(const DisplayObject& o, const Matrix& m, int& pieces) {
    if (!o.visible() || o.alpha() <= 0) return false;
    Matrix w = m * o.localMatrix();
    if (o.kind() == DisplayObject::Kind::Clip) {
      // pieces is shared through the whole recursion, so eight pieces spread over several nested
      // clips count together.
      for (auto& c : static_cast<const clips::Clip&>(o).children())
        if (worthKeeping(*c, w, pieces)) return true;
      return false;
    }
    if (++pieces >= kKeepPieces) return true;
    // Text adds to the count, but a turned or scaled text alone does not make a clip worth
    // keeping.
    if (o.kind() == DisplayObject::Kind::Text) return false;
    const double eps = 1e-6 * scale;
    // Upright art at the display scale is a plain copy already. Art that is turned or scaled needs
    // filtering, so a single such piece is enough.
    return !(near(w.b, 0, eps) && near(w.c, 0, eps) && near(w.a, scale, eps) && near(w.d, scale, eps));
  }

  struct Kept {
    // Owned through the kept map, whose entries are destroyed by trimKept and dropKept.
    cairo_surface_t* surface = nullptr;
    int x = 0, y = 0;  // from the clip's whole-pixel origin
    size_t bytes = 0;
    unsigned used = 0;
  };

  // An object counts as its own descendant here, and a null o gives false.
  bool descends(const DisplayObject* o, const DisplayObject& ancestor) {
    for (; o; o = o->parent())
      if (o == &ancestor) return true;
    return false;
  }

  // Draws a clip from a picture of it kept from an earlier frame, making
  // the picture once the same clip has been seen like this before.
  bool drawKept(const clips::Clip& clip, const Matrix& parent, const Matrix& w, double a) {
    // True means the clip is dealt with; false sends drawObject on to draw it piece by piece.
    int pieces = 0;
    if (!worthKeeping(clip, parent, pieces)) return false;
    // The whole-pixel part of the position is taken out before hashing, so a clip that moves by
    // full pixels can reuse its picture. Positions 12.25 and 40.25 both leave 0.25, while 12.5
    // leaves 0.5 and needs a picture of its own.
    double ix = std::floor(w.tx), iy = std::floor(w.ty);
    Matrix local = parent;
    local.tx -= ix;
    local.ty -= iy;
    Hash h;
    // The fade is baked into the picture, and the share inherited from the parents would not reach
    // the hash through sign.
    h.add(a);
    sign(clip, local, h);
    auto it = kept.find(h.h);
    if (it == kept.end()) {
      // A first sighting is only noted. The surface is made at the second, so a clip that looks
      // different in each frame never costs one.
      if (!seen.insert(h.h).second) {
        Box box;
        bounds(clip, local, box);
        // Nothing would be drawn, which counts as done.
        if (box.empty()) return true;
        Kept k;
        // Two spare pixels on each side hold soft edges. A box from 3.4 to 20.7 starts at 1 and
        // gets 20 + 2 = 22 pixels, so it ends at 23.
        k.x = static_cast<int>(std::floor(box.x0)) - 2;
        k.y = static_cast<int>(std::floor(box.y0)) - 2;
        int kw = static_cast<int>(std::ceil(box.x1 - k.x)) + 2, kh = static_cast<int>(std::ceil(box.y1 - k.y)) + 2;
        // At four bytes a pixel, a picture may take half the budget at most; at scale 1 that is 3
        // MiB, or 786432 pixels. Larger clips are drawn directly.
        if (static_cast<double>(kw) * kh * 4 > keptBudget() / 2) return false;
        k.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kw, kh);
        k.bytes = static_cast<size_t>(cairo_image_surface_get_stride(k.surface)) * kh;
        // The drawing helpers work through the members cr and cover, so both are swapped for the
        // picture and must be put back before the frame goes on.
        cairo_t* outer = cr;
        const DisplayObject* outerCover = cover;
        cover = nullptr;  // the picture must hold whatever a later frame covers
        cr = cairo_create(k.surface);
        local.tx -= k.x;
        local.ty -= k.y;
        // Calls drawClip because drawObject would apply the clip's alpha a second time and come
        // back here for the same clip.
        drawClip(clip, local, a);
        cairo_destroy(cr);
        cr = outer;
        cover = outerCover;
        cairo_surface_flush(k.surface);
        keptBytes += k.bytes;
        // The iterator is taken only now, as drawing nested clips may itself have added to the map
        // and made an older one invalid.
        it = kept.emplace(h.h, k).first;
      } else {
        // Forgetting the sightings keeps the set small; a clip then needs one more frame before it
        // gets its picture.
        if (seen.size() > 4096) seen.clear();
        return false;
      }
    }
    Kept& k = it->second;
    k.used = frame;
    cairo_identity_matrix(cr);
    // Both offsets are whole numbers, so the nearest filter copies pixel for pixel; the fraction
    // is already in the picture.
    cairo_set_source_surface(cr, k.surface, ix + k.x, iy + k.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // The covering piece was part of this picture, so what follows lies above it and must no
    // longer be skipped.
    if (cover && descends(cover, clip)) cover = nullptr;
    return true;
  }

  // 6 MiB at scale 1 or below, growing with the pixel area: 24 MiB at scale 2.
  size_t keptBudget() const { return static_cast<size_t>((6u << 20) * std::max(1.0, scale * scale)); }

  void trimKept() {
    size_t limit = keptBudget();
    while (keptBytes > limit) {
      auto oldest = kept.end();
      // Looks for the picture unused for longest, passing over those of the current frame. If all
      // were used in this frame the loop below stops, even above the limit.
      for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->second.used != frame && (oldest == kept.end() || it->second.used < oldest->second.used)) oldest = it;
      if (oldest == kept.end()) break;
      keptBytes -= oldest->second.bytes;
      cairo_surface_destroy(oldest->second.surface);
      kept.erase(oldest);
    }
  }

  // Also forgets the sightings: the keys contain the scale, so none of the old ones would match
  // after a change.
  void dropKept() {
    for (auto& [h, k] : kept) cairo_surface_destroy(k.surface);
    kept.clear();
    keptBytes = 0;
    seen.clear();
  }

  // Art that playing timelines bring soon is made ready off the frame.
  static void lookAhead(const DisplayObject& o) {
    if (!o.visible() || o.kind() != DisplayObject::Kind::Clip) return;
    auto& clip = static_cast<const clips::Clip&>(o);
    // A stopped clip is not prepared itself, but its children are still visited, as they may be
    // playing.
    if (clip.playing()) clip.prepareAhead(kLookAhead);
    for (auto& c : clip.children()) lookAhead(*c);
  }

  // --- what covers what ---

  // The topmost opaque picture drawn as a plain copy; everything below it
  // and inside it need not be drawn.
  void findCover(const DisplayObject& o, const Matrix& parent) {
    // A see-through parent rules out everything inside it, since what lies below would show
    // through.
    if (!o.visible() || o.alpha() < 1) return;
    Matrix w = parent * o.localMatrix();
    const clips::ArtDef* art = nullptr;
    switch (o.kind()) {
      case DisplayObject::Kind::Clip:
        // Children are visited in drawing order and a later find replaces an earlier one, so the
        // topmost is left at the end.
        for (auto& c : static_cast<const clips::Clip&>(o).children()) findCover(*c, w);
        return;
      case DisplayObject::Kind::Art: art = &static_cast<const clips::Art&>(o).art(); break;
      case DisplayObject::Kind::Button: art = &static_cast<const clips::Button&>(o).look(); break;
      case DisplayObject::Kind::Text: return;
    }
    const double eps = 1e-6 * scale;
    if (!(near(w.b, 0, eps) && near(w.c, 0, eps) && near(w.a, scale, eps) && near(w.d, scale, eps))) return;
    // Only large pieces are worth the look.
    if (art->width * art->height < kCoverArea) return;
    bool opaque = false;
    cairo_surface_t* r = svg.raster(*art, scale, &opaque);
    if (!opaque) return;
    cover = &o;
    // Rounded just as drawArt does, so the rectangle matches the pixels the copy will fill.
    coverX0 = std::round(w.tx);
    coverY0 = std::round(w.ty);
    coverX1 = coverX0 + cairo_image_surface_get_width(r);
    coverY1 = coverY0 + cairo_image_surface_get_height(r);
  }

  bool covered(const DisplayObject& o, const Matrix& parent) {
    if (!cover) return false;
    Box box;
    bounds(o, parent, box);
    // An object that draws nothing has an inside-out box, which passes all four tests, so it is
    // skipped too.
    return box.x0 >= coverX0 && box.y0 >= coverY0 && box.x1 <= coverX1 && box.y1 <= coverY1;
  }

  // --- the tree ---

  void drawClip(const clips::Clip& clip, const Matrix& parent, double a) {
    Matrix w = parent * clip.localMatrix();
    // Two opaque pieces at half alpha would reach 0.75 where they overlap; as a group they stay at
    // 0.5. A single piece has no overlap and is spared the extra surface.
    if (a < 1 && countDrawn(clip, 2) > 1) {
      // Overlapping pieces fade as one picture, not each on its own.
      Box box;
      bounds(clip, parent, box);
      if (box.empty()) return;
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_rectangle(cr, std::floor(box.x0) - 2, std::floor(box.y0) - 2, std::ceil(box.x1 - box.x0) + 4,
                      std::ceil(box.y1 - box.y0) + 4);
      // The clip keeps the group's surface down to the size of what is drawn, with two pixels to
      // spare for soft edges.
      cairo_clip(cr);
      cairo_push_group(cr);
      // The children start from full alpha, because the clip's own is applied once, to the
      // finished group.
      for (auto& c : clip.children()) drawObject(*c, w, 1.0);
      cairo_pop_group_to_source(cr);
      cairo_identity_matrix(cr);
      cairo_paint_with_alpha(cr, a);
      cairo_restore(cr);
    } else {
      for (auto& c : clip.children()) drawObject(*c, w, a);
    }
  }

  void drawObject(const DisplayObject& o, const Matrix& parent, double alpha) {
    if (!o.visible()) return;
    double a = std::min(1.0, alpha * o.alpha());
    if (a <= 0) return;
    // The covering piece and its parents must get through, or the cover would never be reached and
    // its place would stay unpainted.
    if (cover && &o != cover && !descends(cover, o) && covered(o, parent)) return;
    // From here on objects lie above the cover, so the skipping ends.
    if (&o == cover) cover = nullptr;
    Matrix w = parent * o.localMatrix();
    switch (o.kind()) {
      case DisplayObject::Kind::Clip: {
        auto& clip = static_cast<const clips::Clip&>(o);
        // The root has no parent and is drawn afresh; kept pictures serve the clips within it.
        // Both calls take the parent's matrix, since each applies the clip's own.
        if (o.parent() && drawKept(clip, parent, w, a)) break;
        drawClip(clip, parent, a);
        break;
      }
      case DisplayObject::Kind::Art: drawArt(static_cast<const clips::Art&>(o).art(), w, a); break;
      case DisplayObject::Kind::Button: drawArt(static_cast<const clips::Button&>(o).look(), w, a); break;
      case DisplayObject::Kind::Text: drawText(static_cast<const clips::TextField&>(o), w, a); break;
    }
  }

  void drawArt(const clips::ArtDef& art, const Matrix& w, double a) {
    if (art.width <= 0 || art.height <= 0) return;
    const double eps = 1e-6 * scale;
    if (near(w.b, 0, eps) && near(w.c, 0, eps) && near(w.a, scale, eps) && near(w.d, scale, eps)) {
      // The common case: the raster as it is, at whole device pixels.
      bool opaque = false;
      cairo_surface_t* r = svg.raster(art, scale, &opaque);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, r, std::round(w.tx), std::round(w.ty));
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      if (opaque && a >= 1) {
        // Nothing shows through: a copy, not a blend.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // A filled rectangle rather than a paint: with the source operator a paint would also wipe
        // the target outside the raster.
        cairo_rectangle(cr, std::round(w.tx), std::round(w.ty), cairo_image_surface_get_width(r),
                        cairo_image_surface_get_height(r));
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      } else {
        paint(a);
      }
      return;
    }
    double det = w.a * w.d - w.b * w.c;
    // A flattened piece has no area, and a matrix without an inverse would put the cairo context
    // into an error state.
    if (std::fabs(det) < 1e-12) return;
    // Rotated or scaled: a raster at or a little above the drawn size, in
    // quarter-octave steps so that a tween does not rasterise every frame;
    // a slight zoom (a film's slow push in) keeps the display raster.
    double want = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
    double rs = scale;
    // At scale 1 a wanted 1.5 is 2.34 quarter steps, rounded up to 3, which gives 1.68. A wanted
    // 1.05 stays at 1. The tiny subtraction keeps rounding noise from pushing an exact step to the
    // next.
    if (want > scale * kSlightZoom || want < scale / kSlightZoom)
      rs = scale * std::exp2(std::ceil(std::log2(want / scale) * 4 - 1e-9) / 4);
    // Bounds the memory of a strong zoom: art 1000 units wide is rasterised at no more than 4.096
    // and stretched from there.
    rs = std::min(rs, kMaxRaster / std::max(art.width, art.height));
    cairo_surface_t* r = svg.raster(art, rs);
    cairo_matrix_t m = toCairo(w);
    cairo_set_matrix(cr, &m);
    // The raster has rs pixels for each unit of the art, so this brings it back to the art's own
    // size before w applies.
    cairo_scale(cr, 1 / rs, 1 / rs);
    cairo_set_source_surface(cr, r, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    paint(a);
  }

  void paint(double a) {
    if (a >= 1)
      cairo_paint(cr);
    else
      cairo_paint_with_alpha(cr, a);
  }

  void drawText(const clips::TextField& field, const Matrix& w, double a) {
    TextEntry& e = entry(field);
    bool focused = field.input() && field.stage().focus() == &field;
    // Scrolls before the origin is read below. A field without the focus stays where it was last
    // scrolled to.
    if (focused) keepCaretInView(e, field);
    Rgba color = parseColor(e.style.color);
    double ox = originX(e, field);

    cairo_matrix_t m = toCairo(w);
    cairo_set_matrix(cr, &m);
    cairo_save(cr);
    if (field.input() && !e.multiline) {
      // A single-line input field is a window onto its (scrolled) text.
      cairo_rectangle(cr, 0, -field.boxHeight(), field.boxWidth(), field.boxHeight() * 3 + e.style.size * 2);
      // Only the sides are meant to cut. With a box 20 high and a font size of 16 the window runs
      // from -20 to 72, leaving room for tall glyphs.
      cairo_clip(cr);
    } else if (field.input()) {
      // A multi-line input field shows the lines in its box around the caret.
      cairo_rectangle(cr, 0, 0, field.boxWidth(), field.boxHeight());
      cairo_clip(cr);
      // Moved after clipping, so the window stays on the box while the lines slide beneath it.
      cairo_translate(cr, 0, originY(e, field));
    } else {
      cairo_translate(cr, 0, originY(e, field));
    }
    // The selection goes under the glyphs and the caret on top, so this order matters.
    if (focused && field.hasSelection()) drawSelection(e, field, ox, color, a);
    cairo_move_to(cr, ox, 0);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * a);
    pango_cairo_show_layout(cr, e.layout);
    if (focused) drawCaret(e, field, ox, color, a);
    cairo_restore(cr);
  }

  void drawSelection(const TextEntry& e, const clips::TextField& field, double ox, const Rgba& color, double a) {
    int from = static_cast<int>(std::min(field.caret(), field.anchor()));
    int to = static_cast<int>(std::max(field.caret(), field.anchor()));
    cairo_set_source_rgba(cr, color.r, color.g, color.b, 0.35 * color.a * a);
    PangoLayoutIter* it = pango_layout_get_iter(e.layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
      int lineStart = line->start_index, lineEnd = line->start_index + line->length;
      // In a do loop continue jumps to the condition, so the iterator still moves on to the next
      // line.
      if (lineEnd < from || lineStart > to) continue;
      int y0, y1;
      pango_layout_iter_get_line_yrange(it, &y0, &y1);
      int* ranges = nullptr;
      int n = 0;
      // Text of mixed direction can make one selection fall into several stretches, given as pairs
      // of left and right edges that the caller must free.
      pango_layout_line_get_x_ranges(line, std::max(from, lineStart), std::min(to, lineEnd), &ranges, &n);
      for (int i = 0; i < n; ++i) {
        double x0 = static_cast<double>(ranges[2 * i]) / PANGO_SCALE, x1 = static_cast<double>(ranges[2 * i + 1]) / PANGO_SCALE;
        cairo_rectangle(cr, ox + x0, static_cast<double>(y0) / PANGO_SCALE, x1 - x0,
                        static_cast<double>(y1 - y0) / PANGO_SCALE);
      }
      g_free(ranges);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    // One fill for all the rectangles, so the see-through colour is laid down once even where they
    // touch or overlap.
    cairo_fill(cr);
  }

  void drawCaret(const TextEntry& e, const clips::TextField& field, double ox, const Rgba& color, double a) {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(e.layout, static_cast<int>(std::min(field.caret(), e.text.size())), &strong, nullptr);
    double x = ox + static_cast<double>(strong.x) / PANGO_SCALE;
    double y0 = static_cast<double>(strong.y) / PANGO_SCALE;
    double y1 = y0 + static_cast<double>(strong.height) / PANGO_SCALE;
    if (strong.height == 0) y1 = y0 + e.style.size * 1.2;  // an empty field
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * a);
    cairo_matrix_t m;
    // Read back from cairo because drawText may have added a vertical shift to the field's matrix.
    cairo_get_matrix(cr, &m);
    if (near(m.xy, 0, 1e-9) && near(m.yx, 0, 1e-9)) {
      // Upright: one whole device pixel wide, so it stays crisp.
      double dx = x, dy0 = y0, dx1 = x, dy1 = y1;
      cairo_user_to_device(cr, &dx, &dy0);
      cairo_user_to_device(cr, &dx1, &dy1);
      cairo_save(cr);
      cairo_identity_matrix(cr);
      double px = std::floor(dx);
      // Follows the display scale in whole pixels: 1 at scale 1, 3 at 2.5. Half the width, rounded
      // down, goes to the left of the position.
      double w = std::max(1.0, std::round(scale));
      cairo_rectangle(cr, px - std::floor(w / 2), std::round(std::min(dy0, dy1)), w,
                      std::round(std::fabs(dy1 - dy0)));
      cairo_fill(cr);
      cairo_restore(cr);
    } else {
      double lw = 1, dummy = 0;
      // Turns one device pixel into the field's units, so a tilted caret stays thin under any
      // zoom. The floor keeps the line from vanishing.
      cairo_device_to_user_distance(cr, &lw, &dummy);
      cairo_set_line_width(cr, std::max(std::hypot(lw, dummy), 1e-3));
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x, y1);
      cairo_stroke(cr);
    }
  }

  // Whether the frame differs from the last one this was asked about.
  bool changed(const clips::Clip& root, double s, double offsetX, double offsetY) {
    Hash h;
    h.add(s);
    sign(root, Matrix{s, 0, 0, s, offsetX, offsetY}, h);
    // Asking also stores the new hash, so a second call without a change says false; a caller that
    // gets true has to draw.
    bool differs = h.h != lastFrame;
    lastFrame = h.h;
    return differs;
  }

  void draw(cairo_t* target, const clips::Clip& root, double s, double offsetX, double offsetY) {
    cr = target;
    // Compared before scale is overwritten. Pictures made at another scale would only take up
    // room.
    if (s != scale) dropKept();
    scale = s;
    // Moving the number on marks all layouts and pictures as unused until this frame touches them.
    ++frame;
    svg.beginFrame();
    const auto& opt = root.stage().options();
    Matrix stage{s, 0, 0, s, offsetX, offsetY};
    double sw = opt.width * s, sh = opt.height * s;
    lookAhead(root);
    cover = nullptr;
    // Needs the new scale, as it asks for rasters at that size.
    findCover(root, stage);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0x0b / 255.0, 0x08 / 255.0, 0x14 / 255.0);
    // The cover must reach all four edges of the stage; one that leaves a strip open gets the full
    // background.
    if (cover && coverX0 <= offsetX && coverY0 <= offsetY && coverX1 >= offsetX + sw && coverY1 >= offsetY + sh) {
      // A picture fills the stage: only the letterbox needs its colour.
      double tw = cairo_image_surface_get_width(cairo_get_target(cr)), th = cairo_image_surface_get_height(cairo_get_target(cr));
      // With the even-odd rule the inner rectangle cuts a hole in the outer one, leaving just the
      // borders.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_rectangle(cr, 0, 0, tw, th);
      cairo_rectangle(cr, offsetX, offsetY, sw, sh);
      cairo_fill(cr);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {
      cairo_paint(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, offsetX, offsetY, sw, sh);
    cairo_clip(cr);
    drawObject(root, stage, 1.0);
    cairo_restore(cr);
    // The pointer must not outlive the frame, as the object may be gone by the next.
    cover = nullptr;
    // Comes after the walk, when the pictures used in this frame carry its number and are passed
    // over.
    trimKept();
    // Layouts of fields that were not drawn this frame go.
    for (auto it = texts.begin(); it != texts.end();) {
      if (it->second.seen != frame) {
        g_object_unref(it->second.layout);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
    cr = nullptr;
  }

  static constexpr double kMaxRaster = 4096;  // pixels along the longer side
  static constexpr double kSlightZoom = 1.1;
  static constexpr int kKeepPieces = 8;
  static constexpr int kLookAhead = 48;  // frames of a playing timeline got ready ahead
  static constexpr double kCoverArea = 160 * 160;  // stage units

  SvgArt& svg;
  PangoContext* context = nullptr;
  std::unordered_map<const clips::TextField*, TextEntry> texts;
  unsigned frame = 0;
  cairo_t* cr = nullptr;
  double scale = 1;
  const DisplayObject* cover = nullptr;
  double coverX0 = 0, coverY0 = 0, coverX1 = 0, coverY1 = 0;
  std::unordered_map<uint64_t, Kept> kept;
  // Hashes stay here after their picture is made, so a clip whose picture was trimmed gets a new
  // one at its next sighting.
  std::unordered_set<uint64_t> seen;
  size_t keptBytes = 0;
  uint64_t lastFrame = 0;
};

Renderer::Renderer(SvgArt& art) : art_(art), impl_(std::make_unique<Impl>(art)) {}

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

void Renderer::draw(cairo_t* cr, const clips::Clip& root, double scale, double offsetX, double offsetY) {
  impl_->draw(cr, root, scale, offsetX, offsetY);
}

bool Renderer::changed(const clips::Clip& root, double scale, double offsetX, double offsetY) {
  return impl_->changed(root, scale, offsetX, offsetY);
}

// The reference is good only as long as the renderer lives. Measuring and drawing share layouts,
// so hit tests agree with what is on screen.
clips::TextMeasure& Renderer::measure() { return *impl_; }

bool writePng(Renderer& renderer, const clips::Clip& root, const std::string& path, double scale) {
  const auto& opt = root.stage().options();
  // Rounds to whole pixels and keeps at least one, so a tiny scale still gives an image.
  int w = std::max(1, static_cast<int>(std::lround(opt.width * scale)));
  int h = std::max(1, static_cast<int>(std::lround(opt.height * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // cairo reports failure through the status of a surface object, not a null pointer, so it is
  // destroyed in this case too.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_t* cr = cairo_create(surface);
  // This counts as a frame of the renderer: a scale unlike the last one drops its kept pictures.
  renderer.draw(cr, root, scale, 0, 0);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace platform
