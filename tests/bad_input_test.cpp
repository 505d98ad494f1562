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

// A copy of the real asset folder with one library file changed.
struct BrokenAssets {
  // Every case gets its own copy, so the real assets stay as they are. Just the first place where
  // the text occurs is changed, and it must match the file to the blank and quote mark.
  BrokenAssets(const std::string& file, const std::string& from, const std::string& to) {
    fs::copy(VEILCREST_TEST_ASSETS, dir.path, fs::copy_options::recursive);
    fs::path target = dir.path / "library" / file;
    std::string text = readFile(target);
    size_t at = text.find(from);
    // A text that is no longer in the file stops the test here, since an unchanged library would
    // say nothing about the fault under test.
    if (at == std::string::npos) throw std::runtime_error("fixture: '" + from + "' not in " + file);
    text.replace(at, from.size(), to);
    // The stream is a temporary, so the file is closed and complete when this statement ends,
    // before a session reads it.
    std::ofstream(target, std::ios::trunc) << text;
  }
  // Tries to start a headless game on the changed folder, expects no session to come back, and
  // returns the message for the caller to examine. The save folder is fresh, so an old save cannot
  // be the cause of a failure.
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

// One replacement and the pieces its message must hold. The name becomes part of the test's name,
// which GoogleTest limits to letters, digits and underscores.
struct LibraryCase {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  std::vector<const char*> said;  // all of these in the message
};

// GoogleTest finds this by its argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const LibraryCase& c, std::ostream* out) { *out << c.name; }

class BrokenLibrary : public testing::TestWithParam<LibraryCase> {};

// The large numbers are chosen to catch a check made after narrowing. Cut to 32 bits, a frame
// count of 4294967297 would turn into 1, and the label frame 4294967298 would turn into 2, the
// very value it replaces. The messages must therefore come from a test of the number as written.
TEST_P(BrokenLibrary, IsRefusedWithTheFileAndEntryNamed) {
  const LibraryCase& c = GetParam();
  BrokenAssets a(c.file, c.from, c.to);
  std::string err = a.error();
  // Each piece is looked for separately, so the message's wording and order between the pieces may
  // change.
  for (const char* s : c.said) EXPECT_NE(err.find(s), std::string::npos) << "missing '" << s << "' in: " << err;
}

// Each case breaks one entry and leaves the rest as it was, so the message can be tied to that
// entry. Names such as 'moves/q/up' are paths into the clip's params: the table, then the room's
// label, then the direction. In answerTooShort the list loses its last number, leaving eight where
// nine are needed, and placeStopsPastItsFrames asks for a stop one frame further than before.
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
        LibraryCase{"combinationWithoutText", "backpack.json", "\"loaded\": \"You put the batteries into the flashlight.\", ", "",
                    {"backpack.json", "clip 'itemSlot'", "params entry 'loaded'", "missing"}},
        LibraryCase{"mistypedReadoutText", "orbs.json", "\"after\": \" orbs\"", "\"after\": 5",
                    {"orbs.json", "clip 'text2copy4'", "params entry 'after'", "not a text"}},
        LibraryCase{"placeStopsPastItsFrames", "places.json", "\"stopFrame\": 40", "\"stopFrame\": 41",
                    {"places.json", "clip 'iceCrystal'", "params entry 'stopFrame'"}},
        LibraryCase{"answerTooShort", "puzzle_book.json", "5, 7, 4]", "5, 7]",
                    {"puzzle_book.json", "clip 'bookMain'", "params entry 'answer'", "not 9 whole numbers from 1 to 12"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Values the game cannot use, classes that code reaches into, paths out of
// the asset folder.
INSTANTIATE_TEST_SUITE_P(
    Values, BrokenLibrary,
    testing::Values(
        // A typed field written with the wrong type.
        LibraryCase{"visibleAsText", "puzzle_scale.json", "\"visible\": false", "\"visible\": \"no\"",
                    {"puzzle_scale.json", "'visible' must be true or false"}},
        LibraryCase{"mouseAsText", "orbs.json", "\"mouse\": false", "\"mouse\": \"off\"",
                    {"orbs.json", "'mouse' must be true or false"}},
        LibraryCase{"boldAsNumber", "map.json", "\"bold\": true", "\"bold\": 1",
                    {"map.json", "'bold' must be true or false"}},
        LibraryCase{"inputAsText", "map.json", "\"input\": true", "\"input\": \"yes\"",
                    {"map.json", "'input' must be true or false"}},
        LibraryCase{"multilineAsNull", "map.json", "\"multiline\": false", "\"multiline\": null",
                    {"map.json", "'multiline' must be true or false"}},
        LibraryCase{"middleAsText", "status.json", "\"middle\": true", "\"middle\": \"true\"",
                    {"status.json", "'middle' must be true or false"}},
        LibraryCase{"sizeAsText", "map.json", "\"bold\": true", "\"bold\": true, \"size\": \"big\"",
                    {"map.json", "'size' must be a number"}},
        LibraryCase{"fontSizeTooLarge", "map.json", "\"bold\": true", "\"bold\": true, \"size\": 1e300",
                    {"map.json", "'size' must lie between 0 and 10000"}},
        // Numbers beyond what the game can hold.
        LibraryCase{"numberBeyondADouble", "orbs.json", "\"alpha\": 0.5", "\"alpha\": 1e400",
                    {"orbs.json", "not valid JSON", "1e400"}},
        LibraryCase{"frameCountBeyondAnInt", "levers.json", "\"frames\": 800,", "\"frames\": 4294967297,",
                    {"levers.json", "clip 'redLever'", "'frames' must be a whole number from 1 to 100000"}},
        LibraryCase{"frameCountThatWouldExhaustMemory", "levers.json", "\"frames\": 800,", "\"frames\": 2000000000,",
                    {"levers.json", "'frames' must be a whole number"}},
        LibraryCase{"fractionalFrameCount", "levers.json", "\"frames\": 800,", "\"frames\": 7.5,",
                    {"levers.json", "'frames' must be a whole number"}},
        LibraryCase{"labelBeyondAnInt", "status.json", "\"loop\": 2", "\"loop\": 4294967298",
                    {"status.json", "label 'loop'", "frame 4294967298 is outside"}},
        // A class that code reaches into, removed from its clip.
        LibraryCase{"backpackSlotWithoutItsClass", "backpack.json", "\"class\": \"itemSlot\", ", "",
                    {"backpack.json", "clip 'backpack'", "child 'slot1'", "class 'itemSlot'", "has no class"}},
        LibraryCase{"dialWheelWithoutItsClass", "puzzle_dial.json", "\"class\": \"Symbol2_105\", ", "",
                    {"puzzle_dial.json", "clip 'dialPuzzle', child 'dial1'", "class 'Symbol2_105'"}},
        LibraryCase{"rootWithoutItsClass", "GameRoot.json", "\"class\": \"GameRoot\",", "",
                    {"GameRoot.json", "clip 'GameRoot'", "class 'GameRoot'"}},
        // Paths that leave the asset folder.
        LibraryCase{"includeLeavingTheFolder", "GameRoot.json", "\"include\": \"locations/a.json\"",
                    "\"include\": \"../../library/GameRoot.json\"",
                    {"GameRoot.json", "'library/../../library/GameRoot.json' leaves the asset folder"}},
        LibraryCase{"artLeavingTheFolder", "GameRoot.json", "screens/menu_bg\"", "../../art/screens/menu_bg\"",
                    {"GameRoot.json", "menuBg", "leaves the asset folder"}},
        LibraryCase{"soundAtAnAbsolutePath", "sounds.json", "\"sounds/music.wav\"", "\"/etc/hostname\"",
                    {"sounds.json", "sound 'SoundId'", "'/etc/hostname' leaves the asset folder"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain test may share this name, because the parameterised ones run under the prefixes Cases/
// and Values/.
TEST(BrokenLibrary, ArtLinkedFromOutsideTheFolderIsRefused) {
  // The text is replaced by itself, which gives an unchanged copy of the whole folder to work on.
  BrokenAssets a("GameRoot.json", "screens/menu_bg\"", "screens/menu_bg\"");
  TempDir outside;
  fs::path art = a.dir.path / "art" / "screens" / "menu_bg.svg";
  // The same picture is placed outside, so its content is good and where the link leads is the one
  // thing left to object to.
  fs::copy_file(art, outside.path / "menu_bg.svg");
  // The old file has to go first, because a link cannot be created over an existing path.
  fs::remove(art);
  fs::create_symlink(outside.path / "menu_bg.svg", art);
  std::string err = a.error();
  EXPECT_NE(err.find("'art/screens/menu_bg.svg' leads out of the asset folder through a link"), std::string::npos)
      << err;
}

TEST(BrokenLibrary, TheBinaryNamesTheFolderAndExitsWithOne) {
  BrokenAssets a("puzzle_scale.json", "\"visible\": false", "\"visible\": \"no\"");
  TempDir save;
  // The script is read from standard input, and /dev/null supplies an empty one, so the run cannot
  // wait for a terminal.
  std::string cmd = std::string(VEILCREST_BINARY) + " --headless --script - --save-dir " + save.path.string() +
                    " --assets " + a.dir.path.string() + " </dev/null";
  std::string out;
  // A broken library ends the program with 1, while a bad script or command line ends it with 2.
  EXPECT_EQ(runCommand(cmd, out), 1) << out;  // -1 when it did not exit
  EXPECT_NE(out.find("the asset library in " + a.dir.path.string() + " is broken: library/puzzle_scale.json: "),
            std::string::npos)
      << out;
}

TEST(BrokenLibrary, ArtThatIsNoPictureIsNamed) {
  // The library now names an art that does not exist yet, and the next line creates it with text
  // that is not a picture. The file is there to be found, so the message has to be about its
  // content and not about a missing file.
  BrokenAssets a("levers.json", "puzzles/levers/stand", "props/lever_bad");
  std::ofstream(a.dir.path / "art" / "props" / "lever_bad.svg") << "<svg this is not";
  std::string err = a.error();
  EXPECT_NE(err.find("props/lever_bad"), std::string::npos) << err;
  EXPECT_NE(err.find("not a readable SVG"), std::string::npos) << err;
}

TEST(SaveFileTrouble, ACorruptSaveIsMovedAsideAndPlayStartsAfresh) {
  // Four ways to be no save: an object cut short, valid JSON that is a list, bytes that are no
  // JSON, and an object whose value is itself an object.
  for (const char* bad : {"{\"po\": \"x\", ", "[1, 2]", "\x01\x02 binary", "{\"po\": {\"nested\": 1}}"}) {
    // A new folder for each case, so that the count of files set aside starts at 0.
    TempDir dir;
    dir.write("saveData.json", bad);
    GameWorld g(dir.path);
    g.run("tick 200\ndown buttons/playBtn1\n");
    // A saved game skips the intro, so arriving there shows that nothing was taken from the bad
    // file.
    EXPECT_EQ(g.label(), "intro") << bad;
    std::string trace = g.run("trace\n");
    EXPECT_NE(trace.find("moved aside"), std::string::npos) << trace;
    // Counts the files set aside. Exactly one may appear, so the bad save is neither lost nor
    // copied twice.
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir.path))
      if (e.path().filename().string().rfind("saveData.json.broken-", 0) == 0) {
        ++aside;
        EXPECT_EQ(readFile(e.path()), bad);  // kept as it was
      }
    EXPECT_EQ(aside, 1);
  }
}

TEST(SaveFileTrouble, AnUnreadableSaveIsSetAside) {
  TempDir dir;
  // A folder under the save's name fails to open as a file for whoever runs the test, while
  // permission bits would not stop a superuser.
  fs::create_directories(dir.path / "saveData.json");  // cannot be read as a file
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "intro");
  EXPECT_NE(g.run("trace\n").find("saveData.json"), std::string::npos);
}

TEST(SaveFileTrouble, AnUnwritableFolderIsTracedAndPlayGoesOn) {
  TempDir dir;
  // An ordinary file stands where a parent folder is needed, so the save folder cannot be created
  // under it, whatever rights the user has.
  dir.write("blocker", "a file where the folder should be");
  GameWorld g((dir.path / "blocker" / "saves").string());
  g.playToRun();
  g.run("click rightArrowcopy/btn1\ntick 5\n");
  g.stage().flush();  // the writer's results reach the frame thread
  EXPECT_EQ(g.label(), "l");
  // The store in memory keeps the new value although writing it out failed, which is what lets
  // play go on.
  EXPECT_EQ(g.store().get("pol"), 1);
  std::string trace = g.run("trace\n");
  EXPECT_NE(trace.find("could not write the store 'saveData'"), std::string::npos) << trace;
  // The exact count matters: several writes may fail by now, and they must not add a warning each.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 2) << trace;  // CLEARING VARIABLES and one warning
  // The player is told once on the status line, and play goes on.
  g.run("tick 10\n");
  EXPECT_EQ(g.root().status.info, "Your progress could not be saved!");
  // The first wait lets the message leave the status line. The move then gives the game a reason
  // to save again, and that failure must bring back neither the message nor the warning.
  g.run("tick 200\nclick leftArrowBtncopy3/btn1\ntick 200\n");
  g.stage().flush();
  EXPECT_EQ(g.label(), "k");
  EXPECT_EQ(g.root().status.info, "");
  // The trace command hands over the lines added since it was last used, so an empty answer means
  // nothing new was reported.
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
    // Every script gets its own world and folder, so what an earlier one did before it stopped
    // cannot affect the next.
    TempDir dir;
    GameWorld g(dir.path);
    std::string err;
    // The result is the exit code the program would give for a bad script.
    EXPECT_EQ(g.runScript(c.script, err), 2) << c.script;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
  }
}

TEST(Script, AClickOnAHiddenObjectIsABadLine) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  // The arrow's clip is hidden and not the button inside it, so the check has to take the parents
  // of the clicked object into account.
  g.stage().find("rightArrowcopy")->setVisible(false);
  std::string err;
  EXPECT_EQ(g.runScript("click rightArrowcopy/btn1\n", err), 2);
  EXPECT_NE(err.find("is not visible"), std::string::npos) << err;
}

// Runs the built program itself, which covers the reading of options and script files and the exit
// codes that the tests inside the process do not reach.
TEST(CommandLine, TheBinaryRunsAScriptAndReportsBadInput) {
  TempDir dir;
  dir.write("ok.txt", "tick 200\necho at menu\nframe\n");
  dir.write("bad.txt", "tick 1\nclick nothing\n");
  auto run = [](const std::string& args, std::string& output) {
    return runCommand(std::string(VEILCREST_BINARY) + " " + args, output);
  };
  std::string out;
  std::string common = "--headless --save-dir " + dir.path.string() + " --script ";
  EXPECT_EQ(run(common + (dir.path / "ok.txt").string(), out), 0) << out;
  // The output is compared whole, so any extra line would fail. After 200 ticks the root stands on
  // frame 3, labelled menuz.
  EXPECT_EQ(out, "at menu\n{\"frame\": 3, \"label\": \"menuz\"}\n");
  EXPECT_EQ(run(common + (dir.path / "bad.txt").string(), out), 2);
  EXPECT_NE(out.find("script line 2"), std::string::npos) << out;
  // A script file that is not there, no script at all and an unknown option each end with 2, like
  // a bad script line.
  EXPECT_EQ(run(common + (dir.path / "missing.txt").string(), out), 2);
  EXPECT_EQ(run("--headless", out), 2);
  EXPECT_EQ(run("--bogus", out), 2);
}

}  // namespace
