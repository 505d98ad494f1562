#pragma once
// SVG art through librsvg: sizes read from the file's head, compact masks
// for the hit test, and rasters at the display scale in a byte-bounded
// least-recently-used cache, made ahead of need on a worker thread.
#include <cairo.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clips/Library.h"

namespace platform {

// Width and height from an SVG file's root element (plain or px lengths, or
// the view box), without parsing the document; nothing when the head does
// not say.
std::optional<std::pair<double, double>> svgHeadSize(const std::string& text);

class SvgArt : public clips::ArtShapes {
 public:
  explicit SvgArt(std::string assetDir);
  ~SvgArt() override;
  SvgArt(const SvgArt&) = delete;
  SvgArt& operator=(const SvgArt&) = delete;

  std::optional<std::pair<double, double>> measure(const std::string& relPath) override;
  bool opaqueAt(const clips::ArtDef& art, double x, double y) override;
  // Queues the art at the display scale for the worker (once it runs).
  void prepare(const clips::ArtDef& art) override;

  // The art rasterised at this scale, owned by the cache; it stays valid
  // until the next beginFrame(). `opaque` tells whether every pixel is.
  cairo_surface_t* raster(const clips::ArtDef& art, double scale, bool* opaque = nullptr);
  // Draws the art straight from its vector form into cr's current transform.
  void drawVector(cairo_t* cr, const clips::ArtDef& art);

  // The scale the window draws at; rasters at other scales go.
  void setDisplayScale(double scale);
  double displayScale() const { return displayScale_; }
  void dropRasters() { setDisplayScale(displayScale_); }
  // Rasters used since the last call are kept whatever the budget.
  void beginFrame();
  // Starts the worker that makes prepared rasters (a window needs it; a
  // headless run draws too little to).
  void startWorker();
  // Bytes of rasters the cache keeps; by default 12 MiB per 960 x 640 of
  // display scale squared, or VEILCREST_RASTER_MIB.
  void setBudget(size_t bytes) { budget_ = bytes; }
  size_t budget() const;
  size_t rasterBytes() const { return bytes_; }
  size_t rasterCount() const { return rasters_.size(); }

 private:
  struct Handle;
  struct Made {
    cairo_surface_t* surface = nullptr;
    bool opaque = false;
  };
  using Key = std::pair<std::string, int>;  // (path, scale * 1000)
  struct Entry {
    Made made;
    size_t bytes = 0;
    uint64_t used = 0;
    std::list<Key>::iterator order;
  };
  struct Job {
    Key key;
    double w = 0, h = 0, scale = 1;
  };
  struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> bits;
  };

  Handle* handle(const std::string& relPath);
  Made render(Handle& h, int pw, int ph, double scale);
  void insert(const Key& key, Made made);
  void collect();  // takes what the worker made (lock held)
  void evict();
  void work();
  const Mask& mask(const clips::ArtDef& art);

  std::string dir_;
  // Parsed documents: only the few last used stay.
  std::list<std::pair<std::string, std::unique_ptr<Handle>>> handles_;
  std::map<std::string, std::optional<std::pair<double, double>>> sizes_;
  std::map<Key, Entry> rasters_;
  std::list<Key> order_;  // most recently used first
  std::map<std::string, Mask> masks_;
  size_t bytes_ = 0, budget_ = 0;
  uint64_t frame_ = 1;
  double displayScale_ = 1;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<Job> queue_;
  std::optional<Key> busy_;
  std::vector<std::pair<Key, Made>> made_;
  bool stop_ = false;
};

}  // namespace platform
