// A stored location that names no room: Play resumes the rest of the game at
// the start room instead of resting on the blank "run" frame.
#include <gtest/gtest.h>

#include "GameWorld.h"

namespace {

struct BadPo {
  const char* name;
  const char* po;  // its JSON in the save file
};

class StoredLocation : public testing::TestWithParam<BadPo> {};

TEST_P(StoredLocation, ThatNamesNoRoomResumesAtTheStartKeepingTheRest) {
  const BadPo& c = GetParam();
  TempDir dir;
  dir.write("saveData.json", std::string(R"({"po": )") + c.po +
                                 R"(, "secs": 77, "orbCount": 5, "itm19": 1, "slot1": "itm19", "hand": "empty"})");
  {
    GameWorld g(dir.path);
    g.run("tick 200\ntrace\ndown buttons/playBtn1\n");
    EXPECT_EQ(g.label(), "k");
    EXPECT_EQ(g.store().get("po"), "k");
    EXPECT_EQ(g.store().get("secs"), 77);
    EXPECT_EQ(g.store().get("orbCount"), 5);
    EXPECT_EQ(g.store().get("slot1"), "itm19");
    EXPECT_NE(g.run("trace\n").find("names no location: resuming at k"), std::string::npos);
    g.run("click rightArrowcopy/btn1\n");
  }
  // The repaired save resumes quietly next time.
  GameWorld again(dir.path);
  again.run("tick 200\ntrace\ndown buttons/playBtn1\n");
  EXPECT_EQ(again.label(), "l");
  EXPECT_EQ(again.run("trace\n").find("names no location"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLocation,
                         testing::Values(BadPo{"unknownCode", R"("zz")"}, BadPo{"empty", R"("")"},
                                         BadPo{"number", "5"}, BadPo{"boolean", "true"},
                                         BadPo{"frameThatIsNoRoom", R"("run")"}, BadPo{"upperCase", R"("K")"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
