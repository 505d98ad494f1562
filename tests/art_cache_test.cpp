// Art sizes read from the files' heads, the raster cache's budget, hit
// tests from masks and rasters, and frames drawn from kept pictures.
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cairo.h>

#include <cstdlib>

#include "GameWorld.h"
#include "platform/Renderer.h"

namespace {

// Each head is a string that may stop anywhere after the opening tag, so the size has to come from
// the text alone, without parsing a whole picture.
TEST(ArtSize, TheHeadOfTheFileGivesTheSizeOrNothing) {
  struct Case {
    const char* head;
    // Width and height in pixels, or empty when the head does not settle them.
    std::optional<std::pair<double, double>> size;
  };
  // Explicit lengths win over the viewBox, so the first case gives 300 by 200 and not 30 by 20.
  // With no lengths at all, the last two viewBox numbers serve, whether commas or blanks part
  // them.
  const Case cases[] = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 30 20\">", {{300, 200}}},
      {"<?xml version=\"1.0\"?>\n<svg width='12.5px' height='4px'>", {{12.5, 4}}},
      {"<svg\n  viewBox=\"0,0 640 500\">", {{640, 500}}},
      {"<svg width=\"10mm\" height=\"10mm\">", std::nullopt},    // other units: librsvg decides
      {"<svg width=\"100%\" height=\"100%\">", std::nullopt},
      {"<svg width=\"300\" viewBox=\"0 0 3 2\">", std::nullopt},  // one length alone
      {"<svg stroke-width=\"3\" viewBox=\"0 0 5 6\">", {{5, 6}}},  // not the width
      {"<svg this is not", std::nullopt},
      {"<svgx width=\"1\" height=\"1\">", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::svgHeadSize(c.head), c.size) << c.head;
}

// Both sides are compared as exact doubles with no tolerance, so a size taken by a shortcut must
// equal librsvg's to the last bit.
TEST(ArtSize, EveryArtOfTheGameMeasuresAsLibrsvgParsesIt) {
  platform::SvgArt art(VEILCREST_TEST_ASSETS);
  TempDir dir;
  GameWorld g(dir.path);
  // Keeps the loop below from passing on a library that loaded little or nothing.
  ASSERT_GT(g.stage().library().arts().size(), 100u);
  for (auto& [id, def] : g.stage().library().arts()) {
    std::string full = std::string(VEILCREST_TEST_ASSETS) + "/" + def.path;
    RsvgHandle* h = rsvg_handle_new_from_file(full.c_str(), nullptr);
    ASSERT_TRUE(h) << id;
    double w = 0, hh = 0;
    ASSERT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) << id;
    g_object_unref(h);
    EXPECT_EQ(art.measure(def.path), std::make_pair(w, hh)) << id;
  }
}

TEST(RasterCache, KeepsToItsBudgetButNeverDropsWhatTheFrameUses) {
  TempDir dir;
  GameWorld g(dir.path);
  platform::SvgArt art(VEILCREST_TEST_ASSETS);
  const auto& lib = g.stage().library();
  std::vector<const clips::ArtDef*> rooms;
  for (const char* id : {"locations/a", "locations/b", "locations/c", "locations/d"}) rooms.push_back(lib.art(id));
  // One room at scale 1 takes 960 pixels of 4 bytes by 640 rows, which is 2,457,600 bytes. The
  // budget below therefore holds two of the four rooms.
  const size_t one = 960 * 4 * 640;
  art.setBudget(2 * one);
  // Hit tests before any raster come from masks; they must agree with the
  // rasters that later stand in for them.
  std::vector<bool> before;
  // Steps of 37 and 41 give 18 rows of 24 points, 432 in all, each at a pixel's centre. The second
  // pass must walk them in the same order, because the two lists are compared by position.
  for (int y = 0; y < 640; y += 37)
    for (int x = 0; x < 960; x += 41) before.push_back(art.opaqueAt(*rooms[0], x + 0.5, y + 0.5));
  // Rasters asked for after this call belong to the new frame, and the cache may exceed its budget
  // to hold them.
  art.beginFrame();
  for (auto* r : rooms) art.raster(*r, 1.0);
  EXPECT_EQ(art.rasterCount(), 4u) << "all four are in use in this frame";
  // A new frame releases the claim of the last one, so the cache must be back within two rooms
  // before anything more is asked of it.
  art.beginFrame();
  EXPECT_LE(art.rasterBytes(), 2 * one);
  cairo_surface_t* kept = art.raster(*rooms[3], 1.0);
  EXPECT_EQ(art.raster(*rooms[3], 1.0), kept) << "the most recent one stays";
  // Makes sure room 0 has a raster again, whatever the trim dropped, so that the second pass has
  // one to read.
  art.raster(*rooms[0], 1.0);
  std::vector<bool> after;
  for (int y = 0; y < 640; y += 37)
    for (int x = 0; x < 960; x += 41) after.push_back(art.opaqueAt(*rooms[0], x + 0.5, y + 0.5));
  EXPECT_EQ(before, after);
}

// The frame as drawn, pixel by pixel.
std::vector<uint32_t> pixels(platform::Renderer& r, const clips::Clip& root) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 960, 640);
  cairo_t* cr = cairo_create(s);
  r.draw(cr, root, 1.0, 0, 0);
  cairo_destroy(cr);
  // Cairo may still hold drawing back, and the flush completes it before the memory is read
  // directly.
  cairo_surface_flush(s);
  auto* d = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
  // A row of 960 four-byte pixels has no padding, so the picture can be copied as one run. The
  // copy must be made before the surface that owns the memory is destroyed.
  std::vector<uint32_t> out(d, d + 960 * 640);
  cairo_surface_destroy(s);
  return out;
}

// Compares the three colour bytes of each pixel and skips the top byte, which RGB24 leaves unused.
// For 0x102030 against 0x122f30 the differences are 2, 15 and 0, so the result is 15. Both frames
// must have the same size.
int largestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int most = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8)
      most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return most;
}

TEST(Drawing, KeptPicturesAndCoveredPiecesDrawTheFrameAsAFreshDrawDoes) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.store().set("itm10", 1);
  g.store().set("slot1", "itm10");
  g.store().set("slot1Item", "Map");
  g.run("tick 5\ndown backpack/slot1/itemBox\ntick 3\n");
  // Stops here if the map did not open, since the first scene would otherwise compare plain rooms.
  ASSERT_EQ(g.root().mapOpen, true);
  platform::SvgArt art(VEILCREST_TEST_ASSETS);
  // The map over the room, then a close-up over the room.
  for (int scene = 0; scene < 2; ++scene) {
    if (scene == 1) {
      // The second press on the map's slot closes the map again before the room changes.
      g.run("down backpack/slot1/itemBox\n");
      g.root().clip.gotoAndStop("z");
      g.run("tick 3\nclick _btnPresss1copy2/btn1\ntick 3\n");
    }
    // The two renderers share the art, so what differs between them is what each one kept from
    // earlier frames.
    platform::Renderer fresh(art);
    auto expected = pixels(fresh, g.stage().root());
    platform::Renderer reused(art);
    // Three draws of an unchanged frame give the renderer the chance to keep pictures, and the
    // fourth draw is the one compared.
    for (int i = 0; i < 3; ++i) pixels(reused, g.stage().root());
    EXPECT_LE(largestDifference(pixels(reused, g.stage().root()), expected), 3) << "scene " << scene;
  }
}

// Each call to changed also becomes the reference for the next one, so the order of these lines
// matters.
TEST(Drawing, AFrameLikeTheLastIsKnownUnchanged) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  platform::SvgArt art(VEILCREST_TEST_ASSETS);
  platform::Renderer r(art);
  auto& root = g.stage().root();
  EXPECT_TRUE(r.changed(root, 1, 0, 0));
  EXPECT_FALSE(r.changed(root, 1, 0, 0));
  EXPECT_TRUE(r.changed(root, 2, 0, 0)) << "another scale";
  EXPECT_FALSE(r.changed(root, 2, 0, 0));
  g.run("over backpack/arrow1\n");
  EXPECT_TRUE(r.changed(root, 2, 0, 0)) << "a button's look";
  g.root().clip.gotoAndStop("j");
  EXPECT_TRUE(r.changed(root, 2, 0, 0)) << "another room";
}

}  // namespace
