// The game as a desktop installs it: `cmake --install` into a staging
// folder, the installed binary run from elsewhere, and the menu entry and
// software-centre listing checked by the desktop's own validators.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <regex>

#include "GameWorld.h"

namespace fs = std::filesystem;

namespace {

// Runs `command -v` through the shell with its output discarded, so the exit status alone decides.
// The name goes in unquoted and must be a plain command name.
bool have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Single quotes keep spaces and shell characters literal; the path itself must not contain a
// single quote.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// One staged install for every test here; a prefix other than the one the
// build was configured for, so that only the path beside the binary leads
// to the installed assets.
struct Installed {
  TempDir stage;
  fs::path root;
  fs::path bin;
  fs::path share;
  std::string log;
  int status;
  Installed() {
    // With DESTDIR set, the install lands at the staging folder plus the prefix. The prefix is
    // repeated here without its leading slash, because `/` on fs::path drops the left side when
    // the right side is absolute.
    root = stage.path / "opt/veilcrest-staged";
    bin = root / "bin/veilcrest";
    share = root / "share";
    // The status is stored, not asserted, since a fatal gtest assertion cannot be used in a
    // constructor. The tests that use the install assert it first and print the log.
    status = runCommand("DESTDIR=" + quoted(stage.path) + " cmake --install " + quoted(VEILCREST_BUILD_DIR) +
                            " --prefix /opt/veilcrest-staged",
                        log);
  }
  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // search in the caller.
  std::string read(const fs::path& rel) const {
    std::ifstream in(share / rel);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// The static local runs the install on the first call and shares it for the rest of the process. A
// test that alters the installed tree must put it back.
const Installed& installed() {
  static Installed i;
  return i;
}

const char* const kMetainfo = "metainfo/com.lanternwick.veilcrest.metainfo.xml";

TEST(Install, TheInstalledGameFindsItsOwnAssetsFromAnyFolder) {
  const Installed& in = installed();
  ASSERT_EQ(in.status, 0) << in.log;
  TempDir elsewhere;
  // The binary is named by its absolute path while the working folder is an unrelated one, so a
  // lookup relative to that folder would find no assets. The script named here is written before
  // the command runs.
  std::string run = "cd " + quoted(elsewhere.path) + " && " + quoted(in.bin) + " --headless --save-dir " +
                    quoted(elsewhere.path) + " --script " + quoted(elsewhere.path / "s.txt");
  elsewhere.write("s.txt", "tick 200\nframe\n");
  std::string out;
  ASSERT_EQ(runCommand(run, out), 0) << out;
  EXPECT_EQ(out, "{\"frame\": 3, \"label\": \"menuz\"}\n");
  // Proof that it read the installed copy: broken there, the game says where.
  fs::path library = in.share / "veilcrest/assets/library/GameRoot.json";
  // The text has to be read before the file is opened for writing, because std::ofstream truncates
  // on opening.
  std::string kept;
  {
    std::ifstream f(library);
    kept.assign(std::istreambuf_iterator<char>(f), {});
  }
  // The temporary stream closes at the semicolon, so the broken text is on disk before the game
  // starts.
  std::ofstream(library) << "{";
  int rc = runCommand(run, out);
  std::ofstream(library) << kept;
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find((in.share / "veilcrest/assets").string() + " is broken"), std::string::npos) << out;
}

TEST(Install, TheMenuEntryAndIconsAreWhereTheDesktopLooks) {
  const Installed& in = installed();
  ASSERT_EQ(in.status, 0) << in.log;
  std::string entry = in.read("applications/veilcrest.desktop");
  // The newlines on both sides make this a whole-line match: `Exec=veilcrest --x` would fail.
  EXPECT_NE(entry.find("\nExec=veilcrest\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=veilcrest\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nCategories=Game;"), std::string::npos) << entry;
  EXPECT_TRUE(fs::is_regular_file(in.share / "icons/hicolor/scalable/apps/veilcrest.svg"));
  for (int size : {16, 32, 48, 64, 128, 256}) {
    std::string s = std::to_string(size);
    fs::path png = in.share / ("icons/hicolor/" + s + "x" + s + "/apps/veilcrest.png");
    // On failure cairo returns a surface carrying an error status, not null, so the status is
    // checked before the pixels are read.
    cairo_surface_t* icon = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(icon), CAIRO_STATUS_SUCCESS) << png;
    EXPECT_EQ(cairo_image_surface_get_width(icon), size) << png;
    EXPECT_EQ(cairo_image_surface_get_height(icon), size) << png;
    // Drawn: the middle pixel is opaque.
    cairo_surface_flush(icon);
    // Rows are stepped by stride, which may exceed width times four. For size 16 this is row 8,
    // byte 32, and the top byte of that 32-bit pixel is its alpha.
    auto* px = cairo_image_surface_get_data(icon) + (size / 2) * cairo_image_surface_get_stride(icon) + (size / 2) * 4;
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(px) >> 24, 0xFFu) << png;
    cairo_surface_destroy(icon);
  }
}

TEST(Install, TheListingNamesTheVersionTheBinaryReports) {
  const Installed& in = installed();
  ASSERT_EQ(in.status, 0) << in.log;
  std::smatch m;
  std::string meta = in.read(kMetainfo);
  // The match keeps iterators into `meta`, so that string must stay alive and unchanged while `m`
  // is read.
  ASSERT_TRUE(std::regex_search(meta, m, std::regex("<release version=\"([^\"]+)\""))) << meta;
  std::string out;
  EXPECT_EQ(runCommand(quoted(in.bin) + " --version", out), 0);
  EXPECT_EQ(out, "veilcrest " + m[1].str() + "\n");
}

TEST(Install, TheDesktopValidatorsAcceptEntryAndListing) {
  const Installed& in = installed();
  ASSERT_EQ(in.status, 0) << in.log;
  if (!have("desktop-file-validate") || !have("appstreamcli"))
    GTEST_SKIP() << "desktop-file-utils or appstream is not installed";
  std::string out;
  EXPECT_EQ(runCommand("desktop-file-validate " + quoted(in.share / "applications/veilcrest.desktop"), out), 0) << out;
  // Exit status 0 is not enough; a hint or warning printed by the validator fails the test too.
  EXPECT_EQ(out, "");
  // --no-net: the screenshot's address is checked by format, not fetched.
  EXPECT_EQ(runCommand("appstreamcli validate --no-net --pedantic " + quoted(in.share / kMetainfo), out), 0) << out;
}

TEST(CommandLine, VersionAndHelpPrintAndSucceedAnUnknownOptionFailsInOneLine) {
  std::string bin = VEILCREST_BINARY, out;
  EXPECT_EQ(runCommand(bin + " --version", out), 0);
  EXPECT_TRUE(std::regex_match(out, std::regex("veilcrest [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;
  EXPECT_EQ(runCommand(bin + " --help", out), 0);
  // rfind with position 0 can match only at the start, which makes it a starts-with test.
  EXPECT_EQ(out.rfind("usage: veilcrest ", 0), 0u) << out;
  EXPECT_NE(out.find("--version"), std::string::npos) << out;
  EXPECT_EQ(runCommand(bin + " --headless --bogus", out), 2);
  EXPECT_EQ(out, "veilcrest: unknown option '--bogus' (see --help)\n");
}

}  // namespace
