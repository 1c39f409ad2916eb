#include "content/ContentLoader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "content/SeasonsFile.h"
#include "engine/assets/AssetFile.h"
#include "engine/base/Log.h"
#include "engine/core/Fields.h"
#include "engine/core/Paths.h"
#include "engine/core/Utf.h"

namespace TavroWordGame {
namespace {

using nlohmann::json;

// Passes the result through, so a public method can log and return in one expression. Callers name
// T when they turn the error of one result type into another. Applied at the public methods, not
// in the helpers, so a failure is logged once.
template <typename T>
ContentResult<T> Logged(ContentResult<T> result) {
  if (!result.Ok()) engine::Log::Error("Content error: " + result.Error().Describe());
  return result;
}

// The whole file, read into a buffer that is not zeroed first: the packs are megabytes.
std::optional<ContentError> ReadFile(const std::filesystem::path& file, std::unique_ptr<char[]>& buffer,
                                     std::string_view& text) {
  // A folder opens as a stream too, with a seek position that is no size.
  if (std::string problem = engine::AssetFile::Problem(file); !problem.empty())
    return ContentError{file.string(), "", std::move(problem)};
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return ContentError{file.string(), "", "cannot be opened"};
  const std::streamoff size = in.tellg();
  if (size < 0) return ContentError{file.string(), "", "cannot be read"};
  in.seekg(0, std::ios::beg);
  buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(buffer.get(), static_cast<std::streamsize>(size))) {
    return ContentError{file.string(), "", "cannot be read"};
  }
  text = std::string_view(buffer.get(), static_cast<std::size_t>(size));
  return std::nullopt;
}

// Follows the entry being read while a text is parsed, to tell where it stops being JSON (a syntax
// error, or a number too large for a double).
class JsonErrorLocator : public nlohmann::json_sax<json> {
 public:
  explicit JsonErrorLocator(std::string_view text) : text_(text) {}

  std::string entry;
  std::string message;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  // Value must come before the push: the object is an element of the array around it, and that
  // array's frame is on top only until the new frame goes on. start_array needs the same order, or
  // the array would count itself as its own element.
  bool start_object(std::size_t) override {
    Value();
    frames_.push_back(Frame{false, 0, {}});
    return true;
  }
  // The key stays in the frame after its value ends, so an error before the next key is placed at
  // the last key read.
  bool key(string_t& name) override {
    frames_.back().key = name;
    return true;
  }
  // The parent frame on top again still holds the key or count of the value just closed.
  bool end_object() override {
    frames_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override {
    Value();
    frames_.push_back(Frame{true, 0, {}});
    return true;
  }
  bool end_array() override {
    frames_.pop_back();
    return true;
  }
  // Builds the path from the open frames, outermost first. For {"Seasons":[{"name":"a"},{"name":x
  // the frames hold key Seasons, an array with count 2 and key name. The array is not innermost,
  // so its index is 2 - 1, giving Seasons[1].name. In [1,2,x the array is innermost, and its count
  // 2 is already the index of the element that failed.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
    std::string path;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const Frame& frame = frames_[i];
      // The innermost array is reading its next element; the outer ones hold the last one begun.
      const bool innermost = i + 1 == frames_.size();
      if (frame.array && (frame.count > 0 || innermost)) {
        // Appended piece by piece: g++ 12 at -O3 reports a false overflow in "[" + text.
        path += '[';
        path += std::to_string(innermost ? frame.count : frame.count - 1);
        path += ']';
      } else if (!frame.array && !frame.key.empty()) {
        if (!path.empty()) path += '.';
        path += frame.key;
      }
    }
    entry = std::move(path);
    // A syntax error's text gives its place already; a number's does not.
    const bool placed = error.id >= 100 && error.id < 200;
    message = std::string("is not valid JSON: ") + error.what() + (placed ? "" : " (at " + Place(position) + ")");
    // False ends the parse. The other handlers return true to keep it going.
    return false;
  }

 private:
  struct Frame {
    bool array;
    std::size_t count;  // elements begun so far, in an array
    std::string key;    // the last key read, in an object
  };

  // A value begins: in an array it is the next element.
  bool Value() {
    // Object members are not counted, since their key names them, and the top-level value has no
    // frame around it.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
    return true;
  }

  std::string Place(std::size_t position) const {
    const std::string_view before = text_.substr(0, std::min(position, text_.size()));
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  std::string_view text_;
  std::vector<Frame> frames_;
};

ContentResult<std::vector<SeasonGameClass>> ParseSeasonsText(std::string_view text, const std::string& file) {
  json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) {
    // Parse again only to learn where: bad files are rare, good ones parse once.
    JsonErrorLocator locator(text);
    json::sax_parse(text.begin(), text.end(), &locator);
    return ContentError{file, locator.entry, locator.message.empty() ? "is not valid JSON" : locator.message};
  }
  SeasonsFile read;
  try {
    engine::Fields::ReadRecord(document, read, "");
  } catch (const engine::FieldError& error) {
    return ContentError{file, error.Entry(), error.Problem()};
  }
  return std::move(read.Seasons);
}

// Persian letters are two-byte UTF-8 sequences: decode those straight into the list (the
// dictionary has some 200,000 words to read at start) and leave the rest to the general decoder.
// False if the line is not valid UTF-8.
bool AppendWord(std::string_view line, WordList& words) {
  // Each unit takes two bytes here, so the length test below lets at most 128 bytes into the
  // buffer. Longer lines go to the general decoder.
  constexpr std::size_t kMaxUnits = 64;
  char16_t units[kMaxUnits];
  std::size_t count = 0;
  // An odd length cannot be made of two-byte letters alone. An empty line would pass as a word
  // without letters, so the caller has to skip those.
  bool twoByteLetters = line.size() % 2 == 0 && line.size() <= 2 * kMaxUnits;
  for (std::size_t i = 0; twoByteLetters && i < line.size(); i += 2) {
    const auto lead = static_cast<uint8_t>(line[i]);
    const auto trail = static_cast<uint8_t>(line[i + 1]);
    // C2 to DF are the lead bytes of two-byte sequences; C0 and C1 could only start overlong
    // forms. A trail byte has 10 as its top bits. One pair that fails ends the loop.
    twoByteLetters = lead >= 0xC2 && lead <= 0xDF && (trail & 0xC0) == 0x80;
    // Joins five bits of the lead with six of the trail: D8 A7 gives 0x18 << 6 | 0x27 = 0x0627,
    // the letter alef. A unit from a failed pair is stored too, but is never used, as the general
    // decoder then starts again from the whole line.
    units[count++] = static_cast<char16_t>(((lead & 0x1F) << 6) | (trail & 0x3F));
  }
  if (twoByteLetters) {
    words.push_back(std::u16string_view(units, count));
    return true;
  }
  const std::u16string word = engine::Utf8ToUtf16(line);
  // The replacement character is taken as the sign of bytes that could not be decoded, so a line
  // that really contains U+FFFD is refused as well.
  if (word.find(u'\uFFFD') != std::u16string::npos) return false;
  words.push_back(word);
  return true;
}

ContentResult<ExtraWordDatabase::PackWordClass> ParsePackText(std::string_view text, const std::string& file) {
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first word.
  if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
  ExtraWordDatabase::PackWordClass pack;
  // Room for Persian words (two bytes a letter, a line break each) so the lists allocate once;
  // other text only makes them grow. Reserved pages that are never written cost nothing.
  pack.words.reserve(text.size() / 3 + 1, text.size() / 2 + 1);
  // Blank lines are counted too, so the number in an error matches what a text editor shows.
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    // The last line may lack a line break. start then becomes size + 1, which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Lists saved with CRLF line ends give the same words. Other spaces are kept as part of the
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    if (!AppendWord(line, pack.words)) {
      return ContentError{file, "line " + std::to_string(lineNumber), "is not valid UTF-8 text"};
    }
  }
  return pack;
}

ContentResult<std::vector<SeasonGameClass>> ReadSeasonsFile(const std::filesystem::path& file) {
  std::unique_ptr<char[]> buffer;
  std::string_view text;
  // The buffer lives until the parse returns. The seasons own their strings, so nothing points
  // into it afterwards.
  if (auto error = ReadFile(file, buffer, text)) return *error;
  return ParseSeasonsText(text, file.string());
}

struct LoadedPacks {
  ExtraWordDatabase database;
  std::vector<std::string> names;
};

// The text lists of a folder, read whole, with their stamp.
struct PackTexts {
  // files, buffers and texts run in parallel: index i is the same pack in all three. The texts
  // point into the buffers' heap blocks, which stay where they are when this struct is moved.
  std::vector<std::filesystem::path> files;
  std::vector<std::unique_ptr<char[]>> buffers;
  std::vector<std::string_view> texts;
  CompactDictionary::SourceStamp stamp;
};

ContentResult<PackTexts> ReadPackTexts(const std::filesystem::path& folder) {
  std::error_code code;
  // With an error code, a missing or unreadable folder comes back as false instead of an
  // exception.
  if (!std::filesystem::is_directory(folder, code)) {
    return ContentError{folder.string(), "", "is not a folder of extra-word packs"};
  }
  PackTexts read;
  read.files = ContentLoader::PackFiles(folder);
  for (const std::filesystem::path& file : read.files) {
    std::string_view text;
    // The slot is added first so that ReadFile fills it in place. When the vector grows, the
    // pointers move but the bytes do not, so earlier views stay valid.
    read.buffers.emplace_back();
    if (auto error = ReadFile(file, read.buffers.back(), text)) return *error;
    read.texts.push_back(text);
    // Takes the name and the raw bytes, in the sorted order of PackFiles, so the order in which
    // the system lists the folder has no effect on the stamp.
    read.stamp.Add(file.filename().string(), text);
  }
  return read;
}

ContentResult<std::vector<ExtraWordDatabase::PackWordClass>> ParsePackTexts(const PackTexts& read) {
  std::vector<ExtraWordDatabase::PackWordClass> packs;
  // Packs keep the order of the files, which is what ties a pack's index to its name in
  // LoadedPacks.
  for (std::size_t i = 0; i < read.files.size(); ++i) {
    auto pack = ParsePackText(read.texts[i], read.files[i].string());
    if (!pack.Ok()) return pack.Error();
    packs.push_back(std::move(pack.Value()));
  }
  return packs;
}

// The compiled dictionary when it is sound and compiled from these very lists; else the lists
// themselves, with the reason in the log. Either way the player finds the same words.
ContentResult<LoadedPacks> ReadExtraWordsFolder(const std::filesystem::path& folder) {
  auto read = ReadPackTexts(folder);
  if (!read.Ok()) return read.Error();
  LoadedPacks loaded;
  for (const auto& file : read.Value().files) loaded.names.push_back(file.filename().string());

  const std::filesystem::path compiledFile = folder / ContentLoader::CompiledDictionaryName;
  // Its absence is no fault (the lists are read instead); anything else in its place is.
  if (engine::AssetFile::IsThere(compiledFile)) {
    std::string why;
    if (auto database = ExtraWordDatabase::OpenCompiled(compiledFile, read.Value().stamp.Value(), why)) {
      loaded.database = std::move(*database);
      return loaded;
    }
    engine::Log::Error("Content error: " + compiledFile.string() + " " + why +
                       "; the extra words are read from the text lists instead");
  }
  auto packs = ParsePackTexts(read.Value());
  if (!packs.Ok()) return packs.Error();
  loaded.database.SetPackWords(std::move(packs.Value()));
  return loaded;
}

}  // namespace

std::filesystem::path ContentLoader::DefaultContentDir() { return engine::Paths::AssetsDir() / "content"; }

// All or nothing: if the seasons fail, the packs are not read, and if the packs fail, the seasons
// are dropped.
ContentResult<GameContent> ContentLoader::Load(const std::filesystem::path& contentDir) {
  auto seasons = ReadSeasonsFile(contentDir / SeasonsFileName);
  if (!seasons.Ok()) return Logged<GameContent>(seasons.Error());
  auto packs = ReadExtraWordsFolder(contentDir / ExtraWordsFolderName);
  if (!packs.Ok()) return Logged<GameContent>(packs.Error());
  GameContent content;
  content.seasons = std::move(seasons.Value());
  content.extraWords = std::move(packs.Value().database);
  content.packFiles = std::move(packs.Value().names);
  return content;
}

ContentResult<std::vector<SeasonGameClass>> ContentLoader::LoadSeasons(const std::filesystem::path& file) {
  return Logged(ReadSeasonsFile(file));
}

// Opens no file: fileLabel only names the text in errors. ParsePack uses its label the same way.
ContentResult<std::vector<SeasonGameClass>> ContentLoader::ParseSeasons(std::string_view json,
                                                                        const std::string& fileLabel) {
  return Logged(ParseSeasonsText(json, fileLabel));
}

ContentResult<ExtraWordDatabase> ContentLoader::LoadExtraWords(const std::filesystem::path& folder) {
  auto packs = ReadExtraWordsFolder(folder);
  if (!packs.Ok()) return Logged<ExtraWordDatabase>(packs.Error());
  // The move has to be written out, since a member of a local result is not moved by a plain
  // return.
  return std::move(packs.Value().database);
}

// Works from the text lists alone and returns the bytes without writing them anywhere. The stamp
// comes from the same read as the words, so ReadExtraWordsFolder can later match the dictionary to
// the lists.
ContentResult<std::vector<uint8_t>> ContentLoader::CompileExtraWords(const std::filesystem::path& folder) {
  auto read = ReadPackTexts(folder);
  if (!read.Ok()) return Logged<std::vector<uint8_t>>(read.Error());
  auto packs = ParsePackTexts(read.Value());
  if (!packs.Ok()) return Logged<std::vector<uint8_t>>(packs.Error());
  // Points into packs, which must stay unchanged until Compile has returned.
  std::vector<const WordList*> lists;
  for (const auto& pack : packs.Value()) lists.push_back(&pack.words);
  std::string error;
  auto bytes = CompactDictionary::Compile(lists, read.Value().stamp.Value(), error);
  if (!bytes) return Logged<std::vector<uint8_t>>(ContentError{folder.string(), "", error});
  return std::move(*bytes);
}

ContentResult<ExtraWordDatabase::PackWordClass> ContentLoader::ParsePack(std::string_view text,
                                                                         const std::string& fileLabel) {
  return Logged(ParsePackText(text, fileLabel));
}

// Looks at the folder itself, not at folders below it. One that cannot be opened gives an empty
// list, so ReadPackTexts tests for a folder first.
std::vector<std::filesystem::path> ContentLoader::PackFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code code;
  for (std::filesystem::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
    // The extension must match exactly, including its case.
    if (it->is_regular_file(code) && it->path().extension() == PackExtension) {
      files.push_back(it->path());
    }
  }
  // Directory order is unspecified. Sorting by name fixes the pack indices and the order in which
  // the stamp is built.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
  return files;
}

}  // namespace TavroWordGame
