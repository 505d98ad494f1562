// The save file under trouble: text that is not UTF-8, odd files at the
// save path, leftovers of a killed run, and writes that fail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "clips/Utf8.h"

namespace fs = std::filesystem;

namespace {

TEST(CleanUtf8, ReplacesEachIllFormedRunAndKeepsValidText) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain ascii", "plain ascii"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91"},
      {"caf\xe9", "caf\xef\xbf\xbd"},                                  // Latin-1
      {"\x80x", "\xef\xbf\xbdx"},                                      // a lone continuation byte
      {"\xc0\x80", "\xef\xbf\xbd\xef\xbf\xbd"},                        // overlong
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},        // a surrogate
      {"\xe2\x82", "\xef\xbf\xbd"},                                    // cut short at the end
      {"\xe2\x82x", "\xef\xbf\xbdx"},                                  // cut short inside
      {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
  };
  for (auto& [in, want] : cases) EXPECT_EQ(clips::cleanUtf8(in), want) << in;
}

void openNotesWithMap(GameWorld& g) {
  g.store().set("itm10", 1);
  g.store().set("slot1", "itm10");
  g.store().set("slot1Item", "Map");
  g.run("down backpack/slot1/itemBox\nclick mapMc/notesMc/NextFrameHit/btn1\n");
}

TEST(TextOutsideUtf8, PastedLatin1IsCleanedSavedAndReloaded) {
  TempDir dir;
  const std::string want = "caf\xef\xbf\xbd \xef\xbf\xbd" "5 ok\xef\xbf\xbd";
  {
    GameWorld g(dir.path);
    g.playToRun();
    openNotesWithMap(g);
    g.session->clipboard().set("caf\xe9 \xa3" "5");  // a Latin-1 owner of the clipboard
    g.stage().key(clips::KeyName::Paste);
    g.run("type  ok\xff\ntick 2\n");
    EXPECT_EQ(g.stage().find("mapMc/notesMc/txtNotes/notes")->property("text"), want);
    EXPECT_EQ(g.store().get("notes"), want);
    g.stage().flush();
    EXPECT_EQ(nlohmann::json::parse(dir.read("saveData.json"))["notes"], want);
  }
  GameWorld g(dir.path);
  g.run("tick 130\ndown buttons/playBtn1\n");
  ASSERT_EQ(g.label(), "k");
  EXPECT_EQ(g.store().get("notes"), want);
}

TEST(TextOutsideUtf8, BadBytesStoredByOtherMeansAreSavedReplaced) {
  TempDir dir;
  GameWorld g(dir.path);
  g.playToRun();
  g.store().set("notes", "\xe9t\xe9");
  g.run("tick 1\n");
  g.stage().flush();
  EXPECT_EQ(nlohmann::json::parse(dir.read("saveData.json"))["notes"], "\xef\xbf\xbdt\xef\xbf\xbd");
  EXPECT_EQ(g.run("trace\n").find("could not write"), std::string::npos);
}

}  // namespace
