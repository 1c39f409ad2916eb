/*
 * Pins down how typed values go into the preference store and come back. A missing key is stored
 * with the default it was read with, a key of another kind gives the default and keeps its value,
 * and text of the right kind that does not decode throws. Tests write on one side, through
 * KeyPrefsHelper or through PlayerPrefs, and check on the other. StoredInFile() reopens the file
 * in between, so its checks see what was really written and not what is held in memory.
 */
#include "data/KeyPrefsHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "data/DateTimeHelper.h"
#include "engine/base/Log.h"
#include "engine/core/Utf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/Base64.h"
#include "engine/serialization/NrbfStringList.h"
#include "support/FreshProcessTest.h"

namespace ZintarEngine {
namespace {
using engine::PlayerPrefs;
using Value = engine::PreferenceStore::Value;
using Words = std::vector<std::u16string>;

// The numbers are given explicitly because an enum is stored as its integer: Word goes into the
// store as 2.
enum class Hint { None = 0, Letter = 1, Word = 2 };

class KeyPrefsHelperTest : public FreshProcessTest {
 protected:
  void SetUp() override { PlayerPrefs::Open(Folder() / "prefs.db"); }

  // What the file holds under key, read back through a store opened afresh.
  std::optional<Value> StoredInFile(std::string_view key) {
    // Opening again replaces the current store, so the calls a test makes after this one also work
    // on what came from the file.
    PlayerPrefs::Open(Folder() / "prefs.db");
    const auto& store = PlayerPrefs::Store();
    if (!store.HasKey(key)) return std::nullopt;
    // A read with the wrong kind returns its fallback, so two reads with different fallbacks agree
    // just when the kind fits. For a stored "text" the integer reads give 1 and 2 and the string
    // reads give "text" twice. What fits neither is a float.
    if (store.GetInt(key, 1) == store.GetInt(key, 2)) return store.GetInt(key);
    if (store.GetString(key, "a") == store.GetString(key, "b")) return store.GetString(key);
    return store.GetFloat(key);
  }
};

TEST_F(KeyPrefsHelperTest, ReadingAMissingKeyStoresTheDefault) {
  struct Case {
    const char* key;
    std::function<std::string()> firstRead;   // with the default under test
    std::function<std::string()> secondRead;  // with another default: the stored value wins
    std::string expected;
    Value stored;
  };
  // Shows the stored forms as well: a boolean as the text "True", an enum as an integer, a
  // date-time as fields joined by bars without leading zeros. SetDateTime() in the "t" row is held
  // to the same rule as the reads: its second call returns the time that the first one stored.
  const Case cases[] = {
      {"k", [] { return std::to_string(KeyPrefsHelper::GetInt("k", 5)); },
       [] { return std::to_string(KeyPrefsHelper::GetInt("k", 7)); }, "5", 5},
      {"b", [] { return std::string(KeyPrefsHelper::GetBool("b", true) ? "true" : "false"); },
       [] { return std::string(KeyPrefsHelper::GetBool("b", false) ? "true" : "false"); }, "true", std::string("True")},
      {"e", [] { return std::to_string(KeyPrefsHelper::GetEnum("e", Hint::Word)); },
       [] { return std::to_string(KeyPrefsHelper::GetEnum("e", Hint::Letter)); }, "2", 2},
      {"d", [] { return DateTimeHelper::GetString(KeyPrefsHelper::GetDateTime("d")); },
       [] { return DateTimeHelper::GetString(KeyPrefsHelper::GetDateTime("d", DateTime(2024, 1, 1))); }, "1|1|1|0|0|0",
       std::string("1|1|1|0|0|0")},
      {"t", [] { return DateTimeHelper::GetString(KeyPrefsHelper::SetDateTime("t", DateTime(2024, 3, 7, 14, 5, 9))); },
       [] { return DateTimeHelper::GetString(KeyPrefsHelper::SetDateTime("t")); }, "2024|3|7|14|5|9",
       std::string("2024|3|7|14|5|9")},
      {"f", [] { return std::to_string(KeyPrefsHelper::GetFloat("f", 0.25f)); },
       [] { return std::to_string(KeyPrefsHelper::GetFloat("f", 0.5f)); }, std::to_string(0.25f), 0.25f},
      {"s", [] { return engine::Utf16ToUtf8(KeyPrefsHelper::GetString("s", u"\u0633\u0644\u0627\u0645")); },
       [] { return engine::Utf16ToUtf8(KeyPrefsHelper::GetString("s", u"other")); }, "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85",
       std::string("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85")},
  };
  engine::LogCapture quiet;  // date-time reads log their text
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.firstRead(), c.expected);
    // This check reopens the file, so the second read below is answered from the file and not from
    // something the first read left in memory.
    EXPECT_EQ(StoredInFile(c.key), c.stored);
    EXPECT_EQ(c.secondRead(), c.expected);
  }
}

TEST_F(KeyPrefsHelperTest, WrittenBooleansReadBack) {
  KeyPrefsHelper::GetBool("b", true);
  KeyPrefsHelper::SetBool("b", false);
  // The fallback is the opposite of what was written, so a false here can come from the store
  // alone.
  EXPECT_FALSE(KeyPrefsHelper::GetBool("b", true));
  EXPECT_EQ(StoredInFile("b"), Value(std::string("False")));
  KeyPrefsHelper::SetEnum("e", Hint::Letter);
  EXPECT_EQ(StoredInFile("e"), Value(1));
}

TEST_F(KeyPrefsHelperTest, StoredBooleanTextParsesAsThePlatformDoes) {
  struct Case {
    std::string text;
    bool value;
  };
  const Case cases[] = {{"True", true},     {"true", true},
                        {"  TRUE\t", true}, {"\xC2\xA0tRuE\xE3\x80\x80", true},  // no-break and ideographic spaces
                        {"False", false},   {" false ", false},
                        {"yes", false},     {"", false},
                        {"1", false},       {"Tru e", false}};
  for (const auto& c : cases) {
    PlayerPrefs::SetString("b", c.text);
    // The fallback is the opposite of the expected value, so a result taken from it would fail.
    // Text that is neither word, such as "yes", "1" or the empty text, therefore reads as false
    // and not as the fallback.
    EXPECT_EQ(KeyPrefsHelper::GetBool("b", !c.value), c.value) << c.text;
  }
}

TEST_F(KeyPrefsHelperTest, AKeyOfAnotherKindReadsAsTheDefaultAndKeepsItsValue) {
  engine::LogCapture quiet;
  PlayerPrefs::SetInt("n", 7);
  // The key exists, so unlike the read of a missing key these reads must not store their defaults.
  // The integer 7 is still in the file after all four.
  EXPECT_EQ(KeyPrefsHelper::GetString("n", u"default"), u"default");
  EXPECT_EQ(KeyPrefsHelper::GetFloat("n", 1.5f), 1.5f);
  EXPECT_TRUE(KeyPrefsHelper::GetBool("n", true));
  EXPECT_EQ(KeyPrefsHelper::GetDateTime("n", DateTime(2024, 1, 2)), DateTime(2024, 1, 2));
  EXPECT_EQ(StoredInFile("n"), Value(7));

  PlayerPrefs::SetString("t", "text");
  EXPECT_EQ(KeyPrefsHelper::GetInt("t", 3), 3);
  EXPECT_EQ(KeyPrefsHelper::GetEnum("t", Hint::Letter), 1);
  EXPECT_EQ(StoredInFile("t"), Value(std::string("text")));
}

TEST_F(KeyPrefsHelperTest, InOutFormsReadWhatIsStoredAndStoreWhatIsMissing) {
  engine::LogCapture quiet;
  std::int32_t coins = 40;
  // The variable is both the default and the place for the result: its 40 is stored because the
  // key is missing, and the next call replaces it with the stored 90.
  KeyPrefsHelper::GetInt("coins", &coins);
  EXPECT_EQ(coins, 40);
  EXPECT_EQ(StoredInFile("coins"), Value(40));
  PlayerPrefs::SetInt("coins", 90);
  KeyPrefsHelper::GetInt("coins", &coins);
  EXPECT_EQ(coins, 90);

  DateTime last(2024, 5, 1, 8, 0, 0);
  KeyPrefsHelper::GetDateTime("last", &last);
  EXPECT_EQ(StoredInFile("last"), Value(std::string("2024|5|1|8|0|0")));
  PlayerPrefs::SetString("last", "2025|1|2|3|4|5");
  KeyPrefsHelper::GetDateTime("last", &last);
  EXPECT_EQ(last, DateTime(2025, 1, 2, 3, 4, 5));

  bool flag = false;
  KeyPrefsHelper::GetBool("flag", &flag);
  EXPECT_EQ(StoredInFile("flag"), Value(std::string("False")));
  std::u16string name = u"\u0639\u0644\u06CC";
  KeyPrefsHelper::GetString("name", &name);
  EXPECT_EQ(KeyPrefsHelper::GetString("name", u""), u"\u0639\u0644\u06CC");
  float volume = 0.8f;
  KeyPrefsHelper::GetFloat("volume", &volume);
  EXPECT_EQ(StoredInFile("volume"), Value(0.8f));
}

TEST_F(KeyPrefsHelperTest, AStoredDateTimeTextThatIsNoDateTimeFailsAndStays) {
  engine::LogCapture quiet;
  PlayerPrefs::SetString("d", "2024|13|1|0|0|0");
  // The text has the right kind and six fields, but there is no month 13. The error reaches the
  // caller instead of the default, and the stored text stays as it was.
  EXPECT_THROW(KeyPrefsHelper::GetDateTime("d"), std::out_of_range);
  EXPECT_EQ(StoredInFile("d"), Value(std::string("2024|13|1|0|0|0")));
}

TEST_F(KeyPrefsHelperTest, AStringListRoundTrips) {
  const Words words = {u"\u0622\u0628", u"\u0646\u0627\u0646", u"\u06A9\u062A\u0627\u0628"};
  KeyPrefsHelper::SetType("ExtraWordsFinded", words);
  EXPECT_EQ(KeyPrefsHelper::GetType("ExtraWordsFinded", Words{}), words);

  KeyPrefsHelper::SetType("empty", Words{});
  // A stored empty list is a value, not a missing key, so the default must not come back in its
  // place.
  const auto empty = KeyPrefsHelper::GetType("empty", Words{u"default"});
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  Words found = {u"default"};
  KeyPrefsHelper::GetType("ExtraWordsFinded", &found);
  EXPECT_EQ(found, words);
}

TEST_F(KeyPrefsHelperTest, AMissingListStoresTheOneGiven) {
  const Words authored = {u"\u06AF\u0644"};
  EXPECT_EQ(KeyPrefsHelper::GetType("list", authored), authored);
  ASSERT_TRUE(PlayerPrefs::HasKey("list"));
  // A read with another default still returns the first list, which shows that the missing key was
  // filled by the read above.
  EXPECT_EQ(KeyPrefsHelper::GetType("list", Words{}), authored);
}

// The stored text is Base64 (with padding) of the whole serialisation buffer: the records, then
// zeros up to its capacity of 256 bytes doubled as often as needed.
TEST_F(KeyPrefsHelperTest, AStoredListIsBase64OfTheWholePaddedBuffer) {
  struct Case {
    std::size_t words;
    std::size_t capacity;
  };
  // An empty list fits the first 256 bytes, five words need one doubling and a hundred words need
  // three: 256, 512, 1024, 2048.
  const Case cases[] = {{0, 256}, {5, 512}, {100, 2048}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const Words words(c.words, u"\u06A9\u062A\u0627\u0628");
    KeyPrefsHelper::SetType("list", words);
    const std::string text = PlayerPrefs::GetString("list");
    // Base64 turns each started group of 3 bytes into 4 characters: 256 bytes give 86 groups and
    // 344 characters. A power of two is not divisible by 3, so the last group is incomplete and
    // the text ends in '='.
    EXPECT_EQ(text.size(), (c.capacity + 2) / 3 * 4);
    EXPECT_EQ(text.back(), '=');
    const auto bytes = engine::Base64::Decode(text);
    ASSERT_EQ(bytes.size(), c.capacity);
    EXPECT_EQ(engine::NrbfStringList::Read(bytes), words);
    // Everything after the end record (the last non-zero byte) is padding.
    const auto end = std::find_if(bytes.rbegin(), bytes.rend(), [](std::uint8_t b) { return b != 0; });
    // 0x0B is the type byte of the MessageEnd record. At least one zero must follow it, which
    // shows that the whole buffer was stored and not just the part in use.
    EXPECT_EQ(*end, 0x0B);
    EXPECT_GT(end - bytes.rbegin(), 0);
  }
}

TEST_F(KeyPrefsHelperTest, AStoredListThatDoesNotDecodeFailsAndStays) {
  struct Case {
    const char* name;
    std::string stored;
    const char* message;
  };
  const Case cases[] = {
      {"empty text", "", "_data is null or empty"},
      {"not Base64", "not base64!", "invalid Base64 text"},
      {"not a serialised object", engine::Base64::Encode(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}),
       "malformed object data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetString("list", c.stored);
    Words words = {u"kept"};
    try {
      KeyPrefsHelper::GetType("list", &words);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& error) {
      // Decoding failures come back as a general error that carries the decoder's message.
      EXPECT_EQ(typeid(error) == typeid(std::runtime_error), c.stored != "") << typeid(error).name();
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
    // The failure must leave both sides alone: the caller's list keeps its word and the key keeps
    // its text.
    EXPECT_EQ(words, Words{u"kept"});
    EXPECT_EQ(StoredInFile("list"), Value(c.stored));
  }
}

TEST_F(KeyPrefsHelperTest, AStoredObjectOfAnotherTypeReadsAsNone) {
  // A serialised string "x" instead of a list: header, BinaryObjectString 1 "x", MessageEnd.
  const std::vector<std::uint8_t> stringObject = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06,
                                                  0x01, 0x00, 0x00, 0x00, 0x01, 'x',  0x0B};
  PlayerPrefs::SetString("list", engine::Base64::Encode(stringObject));
  // The data decodes properly but holds a string, so the result is empty. That sets it apart from
  // a missing key, which gives the default, and from data that does not decode, which throws.
  EXPECT_EQ(KeyPrefsHelper::GetType("list", Words{u"default"}), std::nullopt);

  engine::LogCapture log;
  Words words = {u"kept"};
  // This form has no result to return, so it reports the wrong type in the log and leaves the
  // caller's list as it was.
  KeyPrefsHelper::GetType("list", &words);
  EXPECT_EQ(words, Words{u"kept"});
  EXPECT_TRUE(log.Contains("error: preference \"list\" holds an object of another type"));
}

}  // namespace
}  // namespace ZintarEngine
