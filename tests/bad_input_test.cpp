// Bad input gets a clear message and loses nothing: a broken asset
// library, a corrupt or unreadable save, an unwritable save folder, a bad
// script line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "GameWorld.h"

namespace fs = std::filesystem;

namespace {

// A copy of the real library with one file changed, beside the real art.
struct BrokenAssets {
  BrokenAssets(const std::string& file, const std::string& from, const std::string& to) {
    fs::path real = VEILCREST_TEST_ASSETS;
    fs::copy(real / "library", dir.path / "library", fs::copy_options::recursive);
    fs::create_directory_symlink(real / "art", dir.path / "art");
    fs::create_directory_symlink(real / "sounds", dir.path / "sounds");
    fs::path target = dir.path / "library" / file;
    std::ifstream in(target);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture: '" + from + "' not in " + file);
    text.replace(at, from.size(), to);
    std::ofstream(target, std::ios::trunc) << text;
  }
  std::string error() {
    TempDir save;
    app::Options o;
    o.headless = true;
    o.saveDir = save.path;
    o.assets = dir.path;
    std::string err;
    auto s = app::Session::create(o, "", err);
    EXPECT_EQ(s, nullptr);
    return err;
  }
  TempDir dir;
};

struct LibraryCase {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::vector<const char*> said;  // all of these in the message
};

class BrokenLibrary : public testing::TestWithParam<LibraryCase> {};

TEST_P(BrokenLibrary, IsRefusedWithTheFileAndEntryNamed) {
  const LibraryCase& c = GetParam();
  BrokenAssets a(c.file, c.from, c.to);
  std::string err = a.error();
  for (const char* s : c.said) EXPECT_NE(err.find(s), std::string::npos) << "missing '" << s << "' in: " << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLibrary,
    testing::Values(
        LibraryCase{"unknownClip", "locations/k.json", "\"clip\": \"leftArrowBtncopy3\"", "\"clip\": \"leftArrowBtncopyX\"",
                    {"locations/k.json", "unknown clip 'leftArrowBtncopyX'"}},
        LibraryCase{"unknownClass", "menus.json", "\"class\": \"buttons\"", "\"class\": \"buttonz\"",
                    {"menus.json", "clip 'buttons'", "unknown class 'buttonz'"}},
        LibraryCase{"unknownArt", "GameRoot.json", "screens/menu_bg\"", "screens/menu_bgg\"",
                    {"GameRoot.json", "menuBg", "unknown art 'screens/menu_bgg'"}},
        LibraryCase{"labelOnTheWrongFrame", "status.json", "\"loop\": 2", "\"loop\": 3",
                    {"status.json", "clip 'textPopup'", "label 'loop' stands on frame 3", "frame 2"}},
        LibraryCase{"missingChild", "menus.json", "\"name\": \"playBtn1\"", "\"name\": \"playBtn9\"",
                    {"menus.json", "clip 'buttons'", "'playBtn1'"}},
        LibraryCase{"notJson", "views.json", "{\"clips\": [", "{\"clips\": [[",
                    {"views.json", "not valid JSON"}},
        LibraryCase{"misspelledField", "levers.json", "\"frames\": 800,", "\"frame\": 800,",
                    {"levers.json", "clip 'redLever'", "unknown field 'frame'"}},
        LibraryCase{"missingLocation", "GameRoot.json", "\"av\": 53", "\"avv\": 53",
                    {"clip 'GameRoot'", "'av'"}},
        LibraryCase{"missingMove", "GameRoot.json", "\"q\": {\"up\": \"v\", ", "\"q\": {",
                    {"GameRoot.json", "clip 'GameRoot'", "params entry 'moves/q/up'", "missing"}},
        LibraryCase{"moveToNowhere", "GameRoot.json", "\"right\": \"au\"", "\"right\": \"zz\"",
                    {"GameRoot.json", "params entry 'moves/at/right'", "'zz' is none of"}},
        LibraryCase{"mistypedMove", "GameRoot.json", "\"down\": \"at\"}", "\"down\": 7}",
                    {"GameRoot.json", "params entry 'moves/av/down'", "not a text"}},
        LibraryCase{"mistypedPrice", "items.json", "\"price\": 25", "\"price\": \"25\"",
                    {"items.json", "clip 'Item_10copy'", "params entry 'price'", "not a whole number"}},
        LibraryCase{"pickupWithoutText", "items.json", "\"text\": \"You found a blue key.\", ", "",
                    {"items.json", "clip 'Item_3'", "params entry 'text'", "missing"}},
        LibraryCase{"placeStopsPastItsFrames", "places.json", "\"stopFrame\": 40", "\"stopFrame\": 41",
                    {"places.json", "clip 'iceCrystal'", "params entry 'stopFrame'"}},
        LibraryCase{"answerTooShort", "puzzle_book.json", "5, 7, 4]", "5, 7]",
                    {"puzzle_book.json", "clip 'bookMain'", "params entry 'answer'", "not 9 whole numbers from 1 to 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenLibrary, ArtThatIsNoPictureIsNamed) {
  BrokenAssets a("levers.json", "puzzles/levers/stand", "props/lever_bad");
  fs::remove(a.dir.path / "art");
  fs::create_directories(a.dir.path / "art");
  fs::path real = VEILCREST_TEST_ASSETS;
  for (auto& e : fs::directory_iterator(real / "art"))
    fs::create_directory_symlink(e.path(), a.dir.path / "art" / e.path().filename());
  fs::remove(a.dir.path / "art" / "props");
  fs::copy(real / "art" / "props", a.dir.path / "art" / "props", fs::copy_options::recursive);
  std::ofstream(a.dir.path / "art" / "props" / "lever_bad.svg") << "<svg this is not";
  std::string err = a.error();
  EXPECT_NE(err.find("props/lever_bad"), std::string::npos) << err;
  EXPECT_NE(err.find("not a readable SVG"), std::string::npos) << err;
}

TEST(SaveFileTrouble, ACorruptSaveIsMovedAsideAndPlayStartsAfresh) {
  for (const char* bad : {"{\"po\": \"x\", ", "[1, 2]", "\x01\x02 binary", "{\"po\": {\"nested\": 1}}"}) {
    TempDir dir;
    dir.write("saveData.json", bad);
    GameWorld g(dir.path);
    g.run("tick 200\ndown buttons/playBtn1\n");
    EXPECT_EQ(g.label(), "intro") << bad;
    std::string trace = g.run("trace\n");
    EXPECT_NE(trace.find("moved aside"), std::string::npos) << trace;
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind("saveData.json.broken-", 0) == 0) {
        ++aside;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), bad);  // kept as it was
      }
    EXPECT_EQ(aside, 1);
  }
}

TEST(SaveFileTrouble, AnUnreadableSaveIsSetAside) {
  TempDir dir;
  fs::create_directories(dir.path / "saveData.json");  // cannot be read as a file
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "intro");
  EXPECT_NE(g.run("trace\n").find("saveData.json"), std::string::npos);
}

TEST(SaveFileTrouble, AnUnwritableFolderIsTracedAndPlayGoesOn) {
  TempDir dir;
  dir.write("blocker", "a file where the folder should be");
  GameWorld g((dir.path / "blocker" / "saves").string());
  g.playToRun();
  g.run("click rightArrowcopy/btn1\ntick 5\n");
  g.stage().flush();  // the writer's results reach the frame thread
  EXPECT_EQ(g.label(), "l");
  EXPECT_EQ(g.store().get("pol"), 1);
  std::string trace = g.run("trace\n");
  EXPECT_NE(trace.find("could not write the store 'saveData'"), std::string::npos) << trace;
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2) << trace;  // CLEARING VARIABLES and one warning
  // The player is told once on the status line, and play goes on.
  g.run("tick 10\n");
  EXPECT_EQ(g.root().info, "Your progress could not be saved!");
  g.run("tick 200\nclick leftArrowBtncopy3/btn1\ntick 200\n");
  g.stage().flush();
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.root().info, "");
  EXPECT_EQ(g.run("trace\n"), "");
}

struct ScriptCase {
  const char* script;
  const char* said;
};

TEST(Script, ABadLineStopsTheRunNamingTheLine) {
  const ScriptCase cases[] = {
      {"tick 1\n\nfrobnicate\n", "script line 3: unknown command 'frobnicate'"},
      {"click nowhere/btn1\n", "script line 1: no object at 'nowhere/btn1'"},
      {"tick many\n", "script line 1: 'many' is not a count"},
      {"tick 200\nframe zooms\n", "script line 2: no object at 'zooms'"},
      {"key hyper\n", "unknown key 'hyper'"},
      {"tick 1\nget\n", "script line 2: 'get' needs an argument"},
  };
  for (const ScriptCase& c : cases) {
    TempDir dir;
    GameWorld g(dir.path);
    std::istringstream in(c.script);
    std::ostringstream err;
    EXPECT_EQ(g.script->run(in, err), 2) << c.script;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }
}

TEST(Script, AClickOnAHiddenObjectIsABadLine) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.stage().find("rightArrowcopy")->setVisible(false);
  std::istringstream in("click rightArrowcopy/btn1\n");
  std::ostringstream err;
  EXPECT_EQ(g.script->run(in, err), 2);
  EXPECT_NE(err.str().find("is not visible"), std::string::npos) << err.str();
}

TEST(CommandLine, TheBinaryRunsAScriptAndReportsBadInput) {
  TempDir dir;
  dir.write("ok.txt", "tick 200\necho at menu\nframe\n");
  dir.write("bad.txt", "tick 1\nclick nothing\n");
  std::string bin = VEILCREST_BINARY;
  auto run = [&](const std::string& args, std::string& output) {
    FILE* p = popen((bin + " " + args + " 2>&1").c_str(), "r");
    char buf[4096];
    output.clear();
    while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
    return WEXITSTATUS(pclose(p));
  };
  std::string out;
  std::string common = "--headless --save-dir " + dir.path.string() + " --script ";
  EXPECT_EQ(run(common + (dir.path / "ok.txt").string(), out), 0) << out;
  EXPECT_EQ(out, "at menu\n{\"frame\": 3, \"label\": \"menuz\"}\n");
  EXPECT_EQ(run(common + (dir.path / "bad.txt").string(), out), 2);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
  EXPECT_EQ(run(common + (dir.path / "missing.txt").string(), out), 2);
  EXPECT_EQ(run("--headless", out), 2);
  EXPECT_EQ(run("--bogus", out), 2);
}

}  // namespace
