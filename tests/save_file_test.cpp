// The save file under trouble: text that is not UTF-8, odd files at the
// save path, leftovers of a killed run, and writes that fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <future>
#include <nlohmann/json.hpp>

#include "GameWorld.h"
#include "clips/StoreWriter.h"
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
  // A frame to look: the new pad rests on its frame 1 through the display
  // frame of the click that opens it.
  g.run("down backpack/slot1/itemBox\nclick mapMc/notesMc/NextFrameHit/btn1\ntick 1\n");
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

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SaveFileOnDisk, ALinkAtTheOldTempNameIsNotFollowed) {
  TempDir dir, outside;
  outside.write("victim", "keep me");
  GameWorld g(dir.path);
  g.playToRun();
  fs::create_symlink(outside.path / "victim", dir.path / "saveData.json.tmp");
  g.store().set("secs", 9);
  g.run("tick 1\n");
  g.stage().flush();
  EXPECT_EQ(outside.read("victim"), "keep me");
  EXPECT_EQ(nlohmann::json::parse(dir.read("saveData.json"))["secs"], 9);
  EXPECT_EQ(g.run("trace\n").find("could not write"), std::string::npos);
}

TEST(SaveFileOnDisk, TempFilesLeftByAKilledRunGoAtTheNextStart) {
  TempDir dir, outside;
  dir.write("saveData.json", R"({"po": "x"})");
  dir.write("saveData.json.tmp", R"({"po": "half)");
  dir.write("saveData.json.tmp-a1B2c3", R"({"po": "l"})");
  dir.write("saveData.json.tmp-mine-too-long", "not ours");
  dir.write("notes.txt", "not ours");
  outside.write("victim", "keep me");
  fs::create_symlink(outside.path / "victim", dir.path / "saveData.json.tmp-Zz9Yy8");
  GameWorld g(dir.path);
  g.run("tick 200\ndown buttons/playBtn1\n");
  EXPECT_EQ(g.label(), "x");
  EXPECT_EQ(filesIn(dir.path), (std::vector<std::string>{"notes.txt", "saveData.json", "saveData.json.tmp-mine-too-long"}));
  EXPECT_EQ(outside.read("victim"), "keep me");
}

TEST(SaveFileOnDisk, AFifoAtTheSavePathIsMovedAsideWithoutWaiting) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir.path / "saveData.json").c_str(), 0600), 0);
  // Started on a thread of its own, so that a hang fails the test instead
  // of stopping the suite (a hung thread is left behind).
  std::promise<std::unique_ptr<GameWorld>> promise;
  auto started = promise.get_future();
  std::thread([&promise, path = dir.path.string()] {
    auto w = std::make_unique<GameWorld>(path);
    w->playToRun();  // the store is first opened by the main menu
    promise.set_value(std::move(w));
  }).detach();
  ASSERT_EQ(started.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "start-up waits on the FIFO";
  auto g = started.get();
  EXPECT_EQ(g->label(), "k");
  std::string trace = g->run("trace\n");
  EXPECT_NE(trace.find("is not a regular file; moved aside to "), std::string::npos) << trace;
  g->stage().flush();
  EXPECT_TRUE(fs::is_regular_file(dir.path / "saveData.json"));
  int fifos = 0;
  for (auto& e : fs::directory_iterator(dir.path)) fifos += e.is_fifo();
  EXPECT_EQ(fifos, 1);  // kept aside, not removed
}

TEST(SaveFileOnDisk, QuittingWaitsForTheLastChange) {
  TempDir dir;
  {
    GameWorld g(dir.path);
    g.playToRun();
    g.run("tick 1\n");
    g.store().set("notes", "written by a handler after the last frame");
  }
  EXPECT_EQ(nlohmann::json::parse(dir.read("saveData.json"))["notes"], "written by a handler after the last frame");
}

// A store file that holds its first write until released, and throws when
// asked to save the value "throw".
struct SlowFile : clips::StoreFile {
  clips::StoreData load(const std::string&) override { return {}; }
  bool save(const std::string&, const clips::StoreData& d) override {
    if (saved.empty()) {
      started.set_value();
      release.get_future().wait();
    }
    saved.push_back(d.at("v").json());
    if (d.at("v") == clips::Value("throw")) throw std::runtime_error("disk on fire");
    return true;
  }
  std::promise<void> started, release;
  std::vector<std::string> saved;
};

TEST(StoreWriter, WritesOnlyTheNewestWaitingStateAndSurvivesAThrow) {
  SlowFile file;
  clips::StoreWriter w(file);
  auto begun = file.started.get_future();
  w.post("s", {{"v", 1}});
  begun.wait();
  for (int v = 2; v <= 5; ++v) w.post("s", {{"v", v}});
  file.release.set_value();
  w.wait();
  EXPECT_EQ(file.saved, (std::vector<std::string>{"1", "5"}));
  w.post("s", {{"v", "throw"}});
  w.wait();
  auto done = w.take();
  ASSERT_EQ(done.size(), 3u);
  EXPECT_TRUE(done[1].ok);
  EXPECT_FALSE(done[2].ok);
  EXPECT_EQ(done[2].why, "disk on fire");
}

}  // namespace
