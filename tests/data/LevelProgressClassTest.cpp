/*
 * Checks that progress is stored in PlayerPrefs as JSON text, one record per pair of indices, so
 * {0, 2} goes to the key LevelProgress_0_2. Write and Read must round-trip a record, and writing
 * an empty one removes its key. Text that FromText refuses makes Read return an empty record, log
 * the key and move the text to a key ending in _Unreadable.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/LevelProgressClass.h"
#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "support/FreshProcessTest.h"

using namespace TavroWordGame;
using engine::PlayerPrefs;

namespace {

class LevelProgressRecord : public FreshProcessTest {
 protected:
  void SetUp() override { PlayerPrefs::Open(Folder() / "prefs.db"); }
};

TEST_F(LevelProgressRecord, EachLevelKeepsItsOwnRecordAndAnEmptyOneIsNone) {
  const LevelProgressClass::Progress first{{u"چمن", u"نم"}, {{u"مرد", 0}, {u"مرد", 1}}};
  const LevelProgressClass::Progress second{{}, {{u"دم", 0}}};
  LevelProgressClass::Write({0, 2}, first);
  LevelProgressClass::Write({3, 2}, second);
  EXPECT_EQ(LevelProgressClass::Read({0, 2}), first);
  EXPECT_EQ(LevelProgressClass::Read({3, 2}), second);
  EXPECT_TRUE(LevelProgressClass::Read({0, 3}).Empty());
  EXPECT_TRUE(PlayerPrefs::HasKey("LevelProgress_0_2"));
  LevelProgressClass::Write({0, 2}, {});
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelProgress_0_2")) << "an empty record is removed";
  LevelProgressClass::Remove({3, 2});
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelProgress_3_2"));
}

TEST_F(LevelProgressRecord, TextThatIsNoRecordReadsAsNoneAndIsKeptAside) {
  // A revealed entry must be a word with a whole number from 0 up that fits its integer:
  // 99999999999 is past the 32-bit limit of 2147483647. The last text is well-formed JSON but for
  // the byte \xff, which no UTF-8 string can hold.
  const char* const texts[] = {
      "",
      "not json",
      "[]",
      R"({"found": ["a"]})",
      R"({"found": "a", "revealed": []})",
      R"({"found": [1], "revealed": []})",
      R"({"found": [], "revealed": [["a"]]})",
      R"({"found": [], "revealed": [["a", -1]]})",
      R"({"found": [], "revealed": [["a", 1.5]]})",
      R"({"found": [], "revealed": [["a", 99999999999]]})",
      "{\"found\": [\"\xff\"], \"revealed\": []}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(LevelProgressClass::FromText(text));
    // Drops the copy kept for the text before, so that the check of the _Unreadable key sees this
    // text's own.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("LevelProgress_1_4", text);
    engine::LogCapture log;
    EXPECT_TRUE(LevelProgressClass::Read({1, 4}).Empty());
    EXPECT_TRUE(log.Contains("LevelProgress_1_4")) << "the log names the key";
    EXPECT_EQ(PlayerPrefs::GetString("LevelProgress_1_4_Unreadable"), text);
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelProgress_1_4"));
  }
}

}  // namespace
