// The compiled extra-word dictionary: the shipped file matches the text lists it is compiled from,
// the game answers from it exactly, and a bad or stale file leaves the game on the text lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/CompactDictionary.h"
#include "content/ContentLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Utf.h"
#include "support/TempFolder.h"

namespace TavroWordGame {
namespace {

namespace fs = std::filesystem;

// Both folders come from path macros set by the build, so the tests read the source tree and not
// an installed copy. Nothing here writes to either folder; the tests that do damage work on a
// copy.
const fs::path kShippedPacks = fs::path(TAVRO_SOURCE_ASSETS) / "content" / "extra_words";
const fs::path kSmallPacks = fs::path(TAVRO_TEST_FIXTURES) / "content" / "small" / "extra_words";

// A file that cannot be opened gives an empty vector and no error, because the iterator of a
// failed stream already equals the end iterator. Callers have to notice the emptiness or the
// mismatch themselves.
std::vector<uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, and binary mode keeps newline bytes as they are. A failed open is not
// reported, which the damage cases that put a folder or a link loop at this path depend on.
void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The words of the text lists of a folder, as the lists themselves give them.
std::vector<ExtraWordDatabase::PackWordClass> TextPacks(const fs::path& folder) {
  // Goes through ParsePack file by file and not through LoadExtraWords, so the result is an
  // independent yardstick for what the compiled file answers. A list that fails to parse is
  // reported and left out, which moves the later packs down one index.
  std::vector<ExtraWordDatabase::PackWordClass> packs;
  for (const fs::path& file : ContentLoader::PackFiles(folder)) {
    const std::vector<uint8_t> bytes = ReadBytes(file);
    auto pack = ContentLoader::ParsePack(std::string(bytes.begin(), bytes.end()), file.string());
    EXPECT_TRUE(pack.Ok()) << file;
    if (pack.Ok()) packs.push_back(std::move(pack.Value()));
  }
  return packs;
}

// Compiles the lists again in memory and wants the same bytes as the file on disk, so a list
// edited without recompiling fails here. Comparing inside EXPECT_TRUE keeps a mismatch from
// printing both byte arrays.
TEST(ShippedDictionaryFile, IsCompiledFromTheTextListsInTheTree) {
  const auto compiled = ContentLoader::CompileExtraWords(kShippedPacks);
  ASSERT_TRUE(compiled.Ok()) << compiled.Error().Describe();
  EXPECT_TRUE(ReadBytes(kShippedPacks / ContentLoader::CompiledDictionaryName) == compiled.Value())
      << "assets/content/extra_words/" << ContentLoader::CompiledDictionaryName
      << " does not match the text lists beside it: run build/tools/content_builder/tavro_compile_dictionary "
         "and commit the file";
}

// Loads the dictionary once per test suite and shares it through static pointers, which the tests
// only read. ShippedNonWord inherits these hooks, so its suite makes a load of its own.
class ShippedDictionary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The capture has to exist before the load to see its lines. They are copied into loadLog
    // because the capture ends with this function.
    engine::LogCapture log;
    auto loaded = ContentLoader::LoadExtraWords(kShippedPacks);
    // A failed load returns before any of the four pointers is assigned, so the tests check mapped
    // before using it.
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
    mapped = new ExtraWordDatabase(std::move(loaded.Value()));
    loadLog = new std::vector<std::string>(log.Lines());
    textPacks = new std::vector<ExtraWordDatabase::PackWordClass>(TextPacks(kShippedPacks));
    textWords = new std::set<std::u16string>();
    for (const auto& pack : *textPacks) {
      // The set keeps its own copy of each word and folds repeats, so its size is the number of
      // distinct words across the packs.
      for (std::u16string_view word : pack.words) textWords->emplace(word);
    }
  }
  static void TearDownTestSuite() {
    delete mapped;
    delete loadLog;
    delete textPacks;
    delete textWords;
  }
  static ExtraWordDatabase* mapped;
  static std::vector<std::string>* loadLog;
  static std::vector<ExtraWordDatabase::PackWordClass>* textPacks;
  static std::set<std::u16string>* textWords;
};

ExtraWordDatabase* ShippedDictionary::mapped = nullptr;
std::vector<std::string>* ShippedDictionary::loadLog = nullptr;
std::vector<ExtraWordDatabase::PackWordClass>* ShippedDictionary::textPacks = nullptr;
std::set<std::u16string>* ShippedDictionary::textWords = nullptr;

TEST_F(ShippedDictionary, IsMappedWithoutComplaint) {
  ASSERT_NE(mapped, nullptr);
  EXPECT_TRUE(mapped->IsMapped());
  // The streamed front() is evaluated only when the check fails, and then the log has at least one
  // line.
  EXPECT_TRUE(loadLog->empty()) << loadLog->front();
}

TEST_F(ShippedDictionary, FindsEveryWordOfTheTextListsAndKeepsThePacks) {
  ASSERT_NE(mapped, nullptr);
  ASSERT_FALSE(textWords->empty());
  std::size_t missing = 0;
  for (const std::u16string& word : *textWords) {
    // Counts every missing word but names only the first five. With 12 missing, five are printed
    // and the check after the loop reports 12.
    if (!mapped->IsExtraWord(word) && ++missing <= 5) ADD_FAILURE() << "not found: " << engine::Utf16ToUtf8(word);
  }
  EXPECT_EQ(missing, 0u);
  // A word listed in two packs has to count once, as it does in the set.
  EXPECT_EQ(mapped->WordCount(), textWords->size());
  ASSERT_EQ(mapped->PackWords().size(), textPacks->size());
  // Packs are matched by position, so the same packs in another order would fail.
  for (std::size_t p = 0; p < textPacks->size(); ++p) {
    EXPECT_TRUE(mapped->PackWords()[p].words == (*textPacks)[p].words) << "pack " << p;
  }
}

struct NonWordCase {
  const char* name;
  std::u16string item;
};

class ShippedNonWord : public ShippedDictionary, public testing::WithParamInterface<NonWordCase> {};

TEST_P(ShippedNonWord, IsNoExtraWord) {
  ASSERT_NE(mapped, nullptr);
  // Most cases are near misses of this word. If it left the lists, they would be refused for want
  // of any resemblance and prove little.
  ASSERT_TRUE(mapped->IsExtraWord(u"کتاب")) << "the cases are built around this word";
  // Tells a list that has since gained the word apart from a lookup that accepts too much.
  ASSERT_FALSE(textWords->contains(GetParam().item)) << "the case is a word of the lists";
  EXPECT_FALSE(mapped->IsExtraWord(GetParam().item));
}

// The near misses test that lookup is exact: three letters of a four-letter word, the word with ی
// and ش added, and the word with a tatweel inside. U+0643 and U+064A resemble the Persian letters
// U+06A9 and U+06CC but are other code points, and they must not be folded together. The last case
// is one letter repeated 300 times.
INSTANTIATE_TEST_SUITE_P(Cases, ShippedNonWord,
                         testing::Values(NonWordCase{"Prefix", u"کتا"}, NonWordCase{"WordPlusALetter", u"کتابیش"},
                                         NonWordCase{"ArabicYehForFarsiYeh", u"کتاب\u064A"},
                                         NonWordCase{"ArabicKafForKeheh", u"\u0643تاب"},
                                         NonWordCase{"Tatweel", u"کتـاب"}, NonWordCase{"LatinLetter", u"کتابx"},
                                         NonWordCase{"Empty", u""}, NonWordCase{"LongerThanAnyWord", u"کتابکتاب"},
                                         NonWordCase{"LongerThanTheCodeAllows", std::u16string(300, u'ب')}),
                         [](const testing::TestParamInfo<NonWordCase>& testCase) {
                           // GoogleTest builds the test name from this string, so each case name
                           // must be unique and made of letters and digits.
                           return std::string(testCase.param.name);
                         });

// A copy of the small fixture's lists with their compiled file, to damage.
class CompiledFixture {
 public:
  // The lists are copied first, then compiled from the copies, then the result is written beside
  // them. If compiling fails, bytes stays empty, which the tests check before going on.
  CompiledFixture() {
    for (const fs::path& file : ContentLoader::PackFiles(kSmallPacks)) fs::copy_file(file, Folder() / file.filename());
    auto compiled = ContentLoader::CompileExtraWords(Folder());
    if (compiled.Ok()) bytes = std::move(compiled.Value());
    WriteBytes(File(), bytes);
  }
  fs::path Folder() const { return temp.Path(); }
  fs::path File() const { return Folder() / ContentLoader::CompiledDictionaryName; }

  // The compiled file in memory. Editing it changes nothing on disk until it is passed to
  // WriteBytes.
  std::vector<uint8_t> bytes;

 private:
  TempFolder temp;
};

// Reads four bytes, lowest first: 02 01 00 00 gives 2 + 256 = 258. There is no bounds check, so at
// + 3 must lie inside the bytes.
uint32_t HeaderField(const std::vector<uint8_t>& bytes, std::size_t at) {
  return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
}
// The reverse of HeaderField: 258 is stored as 02 01 00 00. It works at any offset, not just in
// the header, and leaves the checksum as it was.
void SetHeaderField(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

TEST(CompiledDictionary, TheSoundFileIsMappedAndAnswersAsTheLists) {
  CompiledFixture fixture;
  ASSERT_FALSE(fixture.bytes.empty());
  engine::LogCapture log;
  auto loaded = ContentLoader::LoadExtraWords(fixture.Folder());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
  // A silent log matters as much as a good answer, since falling back to the lists would also find
  // the words.
  EXPECT_TRUE(log.Lines().empty());
  ExtraWordDatabase database = std::move(loaded.Value());
  EXPECT_TRUE(database.IsMapped());
  const ExtraWordDatabase fromText(TextPacks(kSmallPacks));
  EXPECT_EQ(database.WordCount(), fromText.WordCount());
  ASSERT_EQ(database.PackWords().size(), fromText.PackWords().size());
  for (std::size_t p = 0; p < fromText.PackWords().size(); ++p) {
    EXPECT_TRUE(database.PackWords()[p].words == fromText.PackWords()[p].words) << "pack " << p;
  }
  for (std::u16string_view word : {u"کتاب", u"دریا", u"باران", u"کوهستان", u"یکی"}) {
    EXPECT_TRUE(database.IsExtraWord(word));
  }
  // The first three letters of کوهستان, which is in the lists, so a match on the beginning of a
  // word would show here.
  EXPECT_FALSE(database.IsExtraWord(u"کوه"));
}

struct DamageCase {
  const char* name;
  // Damages the compiled bytes, or the lists beside them.
  std::function<void(std::vector<uint8_t>& bytes, const fs::path& folder)> damage;
  const char* reason;  // a fragment of the logged reason
};

class DamagedDictionary : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedDictionary, FallsBackToTheTextListsWithAnErrorInTheLog) {
  CompiledFixture fixture;
  ASSERT_FALSE(fixture.bytes.empty());
  // Damage comes after the sound file is in place and before the bytes are written back. For a
  // folder or a link loop the write cannot open its target, so the obstacle stays.
  GetParam().damage(fixture.bytes, fixture.Folder());
  WriteBytes(fixture.File(), fixture.bytes);

  // Opened after the damage, so the single line expected below can only come from the load.
  engine::LogCapture log;
  auto loaded = ContentLoader::LoadExtraWords(fixture.Folder());
  ASSERT_TRUE(loaded.Ok()) << loaded.Error().Describe();
  const ExtraWordDatabase& database = loaded.Value();
  EXPECT_FALSE(database.IsMapped());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(fixture.File().string())) << log.Lines().front();
  EXPECT_TRUE(log.Contains(GetParam().reason)) << log.Lines().front();
  EXPECT_TRUE(log.Contains("read from the text lists instead")) << log.Lines().front();
  // Read from the damaged folder and not from the original fixture, so a changed list is compared
  // with its changed self.
  const ExtraWordDatabase fromText(TextPacks(fixture.Folder()));
  EXPECT_EQ(database.WordCount(), fromText.WordCount());
  for (const auto& pack : fromText.PackWords()) {
    for (std::u16string_view word : pack.words) EXPECT_TRUE(database.IsExtraWord(word));
  }
}

// Where the header keeps its sizes, and where the first word's end sits after the code and packs.
constexpr std::size_t kVersionField = 8, kCodeCountField = 16, kPackCountField = 20, kSlotCountField = 32;
// The code table starts at this offset, right after the header.
constexpr std::size_t kHeaderSize = 60;

std::size_t FirstWordEnd(const std::vector<uint8_t>& bytes) {
  // Each code takes two bytes, and the packs start at the next multiple of four. With 15 codes and
  // 2 packs, 60 + 30 = 90 rounds up to 92, and 4 bytes per pack give 100.
  const std::size_t packs = (kHeaderSize + 2 * HeaderField(bytes, kCodeCountField) + 3) & ~std::size_t{3};
  return packs + 4 * HeaderField(bytes, kPackCountField);
}

// Each reason pins down which check refuses the file. Cutting to 20 bytes leaves less than the
// 60-byte header, while dropping the last four bytes leaves a whole header with a wrong length.
// The version edit is not sealed again and still has to be reported as a version, not as a
// checksum error.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDictionary,
    testing::Values(DamageCase{"Empty", [](auto& bytes, auto&) { bytes.clear(); }, "is truncated"},
                    DamageCase{"CutInsideTheHeader", [](auto& bytes, auto&) { bytes.resize(20); }, "is truncated"},
                    DamageCase{"CutBeforeItsEnd", [](auto& bytes, auto&) { bytes.resize(bytes.size() - 4); },
                               "truncated or overlong"},
                    DamageCase{"NotADictionary", [](auto& bytes, auto&) { bytes[0] = 'X'; }, "is not a compiled"},
                    DamageCase{"AnotherVersion", [](auto& bytes, auto&) { SetHeaderField(bytes, kVersionField, 2); },
                               "has format version 2"},
                    DamageCase{"AFlippedLetter", [](auto& bytes, auto&) { bytes[bytes.size() - 5] ^= 1; }, "checksum"},
                    DamageCase{"ATableThatCannotEndAProbe",
                               [](auto& bytes, auto&) {
                                 SetHeaderField(bytes, kSlotCountField, 3);
                                 // Sealing after the edit keeps a checksum mismatch from being the
                                 // reason, so the size check itself is exercised.
                                 CompactDictionary::Seal(bytes);
                               },
                               "impossible sizes"},
                    DamageCase{"AWordPastTheLetters",
                               [](auto& bytes, auto&) {
                                 // Puts the end of the first word at 65535, far beyond the letters
                                 // of this small fixture. The log counts words from 1.
                                 SetHeaderField(bytes, FirstWordEnd(bytes), 0xFFFF);
                                 CompactDictionary::Seal(bytes);
                               },
                               "word 1 outside its letters"},
                    DamageCase{"AFolderInItsPlace",
                               [](auto&, const fs::path& folder) {
                                 // The file has to go first, since a directory cannot be created
                                 // under a name already taken by a file.
                                 fs::remove(folder / ContentLoader::CompiledDictionaryName);
                                 fs::create_directory(folder / ContentLoader::CompiledDictionaryName);
                               },
                               "is not a regular file"},
                    DamageCase{"ALoopOfLinksInItsPlace",
                               [](auto&, const fs::path& folder) {
                                 fs::remove(folder / ContentLoader::CompiledDictionaryName);
                                 // The two links point at each other, so following either one
                                 // never reaches a file. The expected text is the operating
                                 // system's own message.
                                 fs::create_symlink("loop", folder / ContentLoader::CompiledDictionaryName);
                                 fs::create_symlink(ContentLoader::CompiledDictionaryName, folder / "loop");
                               },
                               "Too many levels of symbolic links"},
                    DamageCase{"ListGrewAWord",
                               [](auto&, const fs::path& folder) {
                                 // The temporary stream closes at the end of this statement, so
                                 // the new line is on disk before the load. The compiled file
                                 // itself stays sound.
                                 std::ofstream(folder / "02-last.txt", std::ios::app) << "ماه\n";
                               },
                               "is stale"},
                    DamageCase{"ListChangedALetterOfTheSameSize",
                               [](auto&, const fs::path& folder) {
                                 // Read and written in binary, so only the one letter differs and
                                 // the size stays equal. A staleness check by size alone would
                                 // miss this.
                                 const std::vector<uint8_t> before = ReadBytes(folder / "01-first.txt");
                                 std::string text(before.begin(), before.end());
                                 const std::size_t at = text.find("باران");
                                 ASSERT_NE(at, std::string::npos);
                                 text.replace(at, std::string("باران").size(), "بارون");  // ا and و: two bytes each
                                 std::ofstream(folder / "01-first.txt", std::ios::binary | std::ios::trunc) << text;
                               },
                               "is stale"}),
    [](const testing::TestParamInfo<DamageCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace TavroWordGame
