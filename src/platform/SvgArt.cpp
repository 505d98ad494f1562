/*
 * Turns SVG files into sizes, hit masks and cairo rasters, with two threads at work. prepare()
 * queues a job, the worker renders it from a document of its own and leaves the result in made_,
 * and beginFrame() or raster() moves it into the cache. The mutex covers queue_, busy_, made_ and
 * stop_; the worker never touches the raster cache, parsed handles, sizes or masks, so those
 * belong to the calling thread and need no lock. raster() renders on the spot whatever the worker
 * has not made. Surfaces given out are borrowed, and beginFrame() is what makes them open to
 * eviction.
 */
#include "platform/SvgArt.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

// Each kept handle is a whole parsed document, so the list stays short.
constexpr size_t kHandlesKept = 8;
constexpr uint64_t kRecentFrames = 64;
// On the 0 to 255 alpha scale this is about a tenth; both the mask and the raster hit test use it,
// so they agree on the shape's edge.
constexpr unsigned kShapeAlpha = 26;  // a faint glow is not part of the shape

// Rounding to thousandths gives the cache an exact key from a floating scale: 1.25 becomes 1250,
// and 1.2341 and 1.2344 share 1234.
int scaleKey(double scale) { return static_cast<int>(std::lround(scale * 1000)); }

// The value of attribute `name` in the tag text, if any.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // The name must follow white space, so looking for "width" passes over "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    // Without an equals sign this was just the same word inside some value, so the search goes on.
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
    size_t end = tag.find(tag[p], p + 1);
    if (end == std::string::npos) return std::nullopt;
    return tag.substr(p + 1, end - p - 1);
  }
  return std::nullopt;
}

// A plain or px length; anything in other units is left to librsvg.
std::optional<double> pixels(const std::string& s) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str()) return std::nullopt;
  // What strtod left over is the unit: "120px" gives 120, while "50%" and "2em" give nothing.
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (!unit.empty() && unit != "px") return std::nullopt;
  // Also turns away "inf" and "nan", which strtod accepts as numbers.
  if (!std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

bool endsAsSvg(const std::string& text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  // `end` is the index of the final '>', so the six characters of the closing tag start at end -
  // 5; the test on end keeps that from wrapping below zero.
  return end != std::string::npos && end >= 5 && text.compare(end - 5, 6, "</svg>") == 0;
}

}  // namespace

std::optional<std::pair<double, double>> svgHeadSize(const std::string& text) {
  size_t open = text.find("<svg");
  if (open == std::string::npos || open + 4 >= text.size() || !std::isspace(static_cast<unsigned char>(text[open + 4])))
    return std::nullopt;
  size_t close = text.find('>', open);
  // With a head that was cut before the tag closes there is no answer here, and measure() falls
  // back to librsvg.
  if (close == std::string::npos) return std::nullopt;
  std::string tag = text.substr(open + 4, close - open - 4);
  auto w = attribute(tag, "width"), h = attribute(tag, "height");
  if (w && h) {
    auto pw = pixels(*w), ph = pixels(*h);
    if (pw && ph) return std::make_pair(*pw, *ph);
    return std::nullopt;
  }
  // With just one of the two given, the other has to be worked out from it, which is left to
  // librsvg.
  if (w || h) return std::nullopt;
  auto vb = attribute(tag, "viewBox");
  if (!vb) return std::nullopt;
  std::string nums = *vb;
  // Commas and spaces may both separate the numbers, so "0,0,120,80" reads like "0 0 120 80" and
  // gives 120 by 80.
  std::replace(nums.begin(), nums.end(), ',', ' ');
  double v[4];
  const char* p = nums.c_str();
  for (double& x : v) {
    char* end = nullptr;
    x = std::strtod(p, &end);
    if (end == p) return std::nullopt;
    p = end;
  }
  if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
  return std::make_pair(v[2], v[3]);
}

// Owns one librsvg document and its size in pixels. load() returns null rather than a handle
// without a usable size, so callers can use w and h as a viewport unchecked.
struct SvgArt::Handle {
  RsvgHandle* svg = nullptr;
  double w = 0, h = 0;
  ~Handle() {
    if (svg) g_object_unref(svg);
  }

  static std::unique_ptr<Handle> load(const std::string& full) {
    auto h = std::make_unique<Handle>();
    GError* err = nullptr;
    h->svg = rsvg_handle_new_from_file(full.c_str(), &err);
    if (!h->svg) {
      if (err) g_error_free(err);
      return nullptr;
    }
    gdouble w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h->svg, &w, &hh)) {
      // No width and height: fall back to the view box.
      gboolean hasW, hasH, hasVb;
      RsvgLength lw, lh;
      RsvgRectangle vb;
      rsvg_handle_get_intrinsic_dimensions(h->svg, &hasW, &lw, &hasH, &lh, &hasVb, &vb);
      if (hasVb) {
        w = vb.width;
        hh = vb.height;
      }
    }
    if (w <= 0 || hh <= 0) return nullptr;
    h->w = w;
    h->h = hh;
    return h;
  }
};

// A thread count already set in the environment wins, as setenv is told not to overwrite.
SvgArt::SvgArt(std::string assetDir) : dir_(std::move(assetDir)) {
  // librsvg's filters run on a thread pool that spins between jobs; art is
  // made ahead on our own worker, so two threads there (one for it, one for
  // the frame) are plenty.
  setenv("RAYON_NUM_THREADS", "2", 0);
}

// A render in progress is finished first, since the worker looks at stop_ only between jobs. After
// the join no other thread is left, so made_ can be read without the lock; its surfaces were never
// collected and must be freed apart from the cache's.
SvgArt::~SvgArt() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
  }
  for (auto& [k, m] : made_) cairo_surface_destroy(m.surface);
  for (auto& [k, e] : rasters_) cairo_surface_destroy(e.made.surface);
}

// A budget from setBudget() comes first, then the environment, then the default, which grows with
// the pixel count: 12 MiB at scale 1 or below, 48 MiB at scale 2. A variable that does not parse
// to a positive number is ignored.
size_t SvgArt::budget() const {
  if (budget_) return budget_;
  if (const char* mib = std::getenv("VEILCREST_RASTER_MIB")) {
    long v = std::atol(mib);
    if (v > 0) return static_cast<size_t>(v) << 20;
  }
  return static_cast<size_t>((12u << 20) * std::max(1.0, displayScale_ * displayScale_));
}

// The pointer is borrowed: it lasts until enough other documents are asked for to push this one
// off the end of the list, so use it at once and do not store it.
SvgArt::Handle* SvgArt::handle(const std::string& relPath) {
  for (auto it = handles_.begin(); it != handles_.end(); ++it)
    if (it->first == relPath) {
      handles_.splice(handles_.begin(), handles_, it);
      return it->second.get();
    }
  auto h = Handle::load(dir_ + "/" + relPath);
  if (!h) return nullptr;
  handles_.emplace_front(relPath, std::move(h));
  if (handles_.size() > kHandlesKept) handles_.pop_back();
  return handles_.front().second.get();
}

std::optional<std::pair<double, double>> SvgArt::measure(const std::string& relPath) {
  if (auto it = sizes_.find(relPath); it != sizes_.end()) return it->second;
  std::optional<std::pair<double, double>> size;
  // Opened at its end so that tellg() gives the length. A missing file counts as length 0, and the
  // empty head and tail then lead to the fallback below.
  std::ifstream in(dir_ + "/" + relPath, std::ios::binary | std::ios::ate);
  std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::string head(static_cast<size_t>(std::min<std::streamoff>(length, 4096)), '\0');
  std::string tail(static_cast<size_t>(std::min<std::streamoff>(length, 64)), '\0');
  in.seekg(0);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  in.seekg(length - static_cast<std::streamoff>(tail.size()));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  // A file cut short is no picture; the head alone would not show it.
  if (in && length > 0 && endsAsSvg(tail)) size = svgHeadSize(head);
  if (!size) {
    if (Handle* h = handle(relPath)) size = std::make_pair(h->w, h->h);
  }
  // A failure is remembered too, so a broken file is not read again on each call.
  sizes_[relPath] = size;
  return size;
}

void SvgArt::drawVector(cairo_t* cr, const clips::ArtDef& art) {
  Handle* h = handle(art.path);
  if (!h) return;
  // The viewport is the document's own size, so one unit of cr's transform is one pixel of the
  // art.
  RsvgRectangle vp{0, 0, h->w, h->h};
  rsvg_handle_render_document(h->svg, cr, &vp, nullptr);
}

// Runs on both threads, so it must use nothing but its arguments; the handle must belong to the
// calling thread. The caller owns the surface that comes back.
SvgArt::Made SvgArt::render(Handle& h, int pw, int ph, double scale) {
  Made m;
  m.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(m.surface);
  cairo_scale(cr, scale, scale);
  RsvgRectangle vp{0, 0, h.w, h.h};
  rsvg_handle_render_document(h.svg, cr, &vp, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(m.surface);
  // Opaque art can be copied rather than blended.
  const unsigned char* data = cairo_image_surface_get_data(m.surface);
  int stride = cairo_image_surface_get_stride(m.surface);
  // Alpha is the top byte of each ARGB32 pixel, and the scan ends at the first one below 255.
  // Sizes are rounded up, so art 10.2 wide at scale 1.5 covers 15.3 of 16 columns, and its thinly
  // covered last column makes it count as not opaque.
  m.opaque = true;
  for (int y = 0; y < ph && m.opaque; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < pw; ++x)
      if ((row[x] >> 24) != 0xff) {
        m.opaque = false;
        break;
      }
  }
  return m;
}

// Takes ownership of the surface in either case. For a key already present the newcomer is freed,
// not the old one, because a caller may still hold the old pointer.
void SvgArt::insert(const Key& key, Made made) {
  if (rasters_.count(key)) {
    cairo_surface_destroy(made.surface);
    return;
  }
  order_.push_front(key);
  Entry e;
  e.made = made;
  e.bytes = static_cast<size_t>(cairo_image_surface_get_stride(made.surface)) *
            cairo_image_surface_get_height(made.surface);
  // List iterators survive changes elsewhere in the list, so raster() can move this entry to the
  // front without searching.
  e.order = order_.begin();
  bytes_ += e.bytes;
  rasters_.emplace(key, e);
}

// Walks from the least recently used end and stops once the total fits. Entries used in this frame
// are stepped over, as their surfaces may still be in use, so the total can stay above the limit.
void SvgArt::evict() {
  size_t limit = budget();
  for (auto it = order_.end(); bytes_ > limit && it != order_.begin();) {
    --it;
    auto found = rasters_.find(*it);
    if (found->second.used == frame_) continue;
    bytes_ -= found->second.bytes;
    cairo_surface_destroy(found->second.made.surface);
    rasters_.erase(found);
    // erase() returns the place after the removed key, and the next --it steps on towards the
    // front.
    it = order_.erase(it);
  }
}

void SvgArt::collect() {
  for (auto& [key, made] : made_) insert(key, made);
  made_.clear();
}

cairo_surface_t* SvgArt::raster(const clips::ArtDef& art, double scale, bool* opaque) {
  Key key{art.path, scaleKey(scale)};
  auto hit = rasters_.find(key);
  if (hit == rasters_.end() && worker_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Made already, or being made: take it rather than make it twice.
    done_.wait(lock, [&] { return !busy_ || *busy_ != key; });
    collect();
    // This thread is about to take or make the raster, so a job still queued for it would be
    // wasted work.
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; }),
                 queue_.end());
    hit = rasters_.find(key);
  }
  // The lock is already released here, so the worker can go on with other jobs during this render.
  if (hit == rasters_.end()) {
    int pw = std::max(1, static_cast<int>(std::ceil(art.width * scale)));
    int ph = std::max(1, static_cast<int>(std::ceil(art.height * scale)));
    Made made;
    if (Handle* h = handle(art.path)) {
      made = render(*h, pw, ph, scale);
    } else {
      made.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);  // draws nothing
    }
    // The blank surface for unreadable art is cached as well, which spares a new attempt on each
    // frame.
    insert(key, made);
    hit = rasters_.find(key);
  }
  Entry& e = hit->second;
  // Must come before evict(), which would otherwise be free to destroy the very surface being
  // returned.
  e.used = frame_;
  order_.splice(order_.begin(), order_, e.order);
  if (opaque) *opaque = e.made.opaque;
  cairo_surface_t* s = e.made.surface;
  evict();
  return s;
}

void SvgArt::prepare(const clips::ArtDef& art) {
  if (!worker_.joinable() || art.width <= 0 || art.height <= 0) return;
  Key key{art.path, scaleKey(displayScale_)};
  if (rasters_.count(key)) return;
  // The job carries its own copy of size and scale, so the worker need not read displayScale_,
  // which this thread may change.
  Job job{key, art.width, art.height, displayScale_};
  // Made ahead only into room that recent frames leave in the budget:
  // it must not push out what is in use.
  size_t recent = 0;
  for (auto& k : order_) {
    const Entry& e = rasters_.at(k);
    if (e.used + kRecentFrames < frame_) break;
    recent += e.bytes;
  }
  if (recent + static_cast<size_t>(std::ceil(job.w * job.scale)) * 4 * std::ceil(job.h * job.scale) > budget()) return;
  {
    // A key can be in the worker's hands in three places: being made, made but not collected, or
    // queued. Each is checked under one lock so that it cannot slip from one to the next unseen.
    std::lock_guard<std::mutex> lock(mutex_);
    if (busy_ == key) return;
    for (auto& [k, m] : made_)
      if (k == key) return;
    for (auto& j : queue_)
      if (j.key == key) return;
    queue_.push_back(job);
  }
  wake_.notify_one();
}

void SvgArt::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Job job = queue_.front();
    queue_.pop_front();
    // Set before unlocking, so that raster() and setDisplayScale() can tell a job is running
    // although it has left the queue.
    busy_ = job.key;
    lock.unlock();
    Made made;
    // A document of its own: handles are not shared between threads.
    if (auto h = Handle::load(dir_ + "/" + job.key.first)) {
      int pw = std::max(1, static_cast<int>(std::ceil(job.w * job.scale)));
      int ph = std::max(1, static_cast<int>(std::ceil(job.h * job.scale)));
      made = render(*h, pw, ph, job.scale);
    }
    lock.lock();
    busy_.reset();
    // Art that failed to load leaves nothing behind; raster() then finds no entry and handles it
    // itself.
    if (made.surface) made_.emplace_back(job.key, made);
    done_.notify_all();
  }
}

void SvgArt::startWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
}

void SvgArt::beginFrame() {
  // Advancing the frame first is what lets evict() remove rasters last used in the previous frame.
  ++frame_;
  if (worker_.joinable()) {
    std::lock_guard<std::mutex> lock(mutex_);
    collect();
  }
  evict();
}

void SvgArt::setDisplayScale(double scale) {
  if (scale == displayScale_ && rasters_.empty()) return;
  displayScale_ = scale;
  if (worker_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With the queue emptied the worker cannot start another job at the old scale, so waiting for
    // the current one is enough. Its result is collected only to be freed with the rest below.
    queue_.clear();
    done_.wait(lock, [&] { return !busy_; });
    collect();
  }
  for (auto& [k, e] : rasters_) cairo_surface_destroy(e.made.surface);
  rasters_.clear();
  order_.clear();
  bytes_ = 0;
}

// One bit per pixel at scale 1, built on first use and then kept. Art that cannot be loaded keeps
// its zeroed bits, so it is never hit.
const SvgArt::Mask& SvgArt::mask(const clips::ArtDef& art) {
  auto it = masks_.find(art.path);
  if (it != masks_.end()) return it->second;
  Mask& m = masks_[art.path];
  m.w = std::max(1, static_cast<int>(std::ceil(art.width)));
  m.h = std::max(1, static_cast<int>(std::ceil(art.height)));
  m.bits.assign((static_cast<size_t>(m.w) * m.h + 7) / 8, 0);
  Handle* h = handle(art.path);
  if (!h) return m;
  Made made = render(*h, m.w, m.h, 1.0);
  const unsigned char* data = cairo_image_surface_get_data(made.surface);
  int stride = cairo_image_surface_get_stride(made.surface);
  for (int y = 0; y < m.h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < m.w; ++x) {
      // Bits run on from row to row without padding: in a mask 10 wide, pixel (2, 1) is number 12,
      // which is bit 4 of byte 1.
      size_t i = static_cast<size_t>(y) * m.w + x;
      if ((row[x] >> 24) >= kShapeAlpha) m.bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
  }
  cairo_surface_destroy(made.surface);
  return m;
}

bool SvgArt::opaqueAt(const clips::ArtDef& art, double x, double y) {
  // Checked before the casts, which cut towards zero and would turn -0.5 into pixel 0.
  if (x < 0 || y < 0) return false;
  // The raster being drawn, where there is one; else the art's mask.
  if (auto it = rasters_.find({art.path, scaleKey(displayScale_)}); it != rasters_.end()) {
    cairo_surface_t* s = it->second.made.surface;
    // Stage-sized art coordinates become raster pixels: x = 10.6 at display scale 2 is column 21.
    int px = static_cast<int>(x * displayScale_), py = static_cast<int>(y * displayScale_);
    if (px >= cairo_image_surface_get_width(s) || py >= cairo_image_surface_get_height(s)) return false;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(py) * stride + px * 4);
    return (pixel >> 24) >= kShapeAlpha;
  }
  const Mask& m = mask(art);
  int px = static_cast<int>(x), py = static_cast<int>(y);
  if (px >= m.w || py >= m.h) return false;
  size_t i = static_cast<size_t>(py) * m.w + px;
  return m.bits[i / 8] >> (i % 8) & 1;
}

}  // namespace platform
