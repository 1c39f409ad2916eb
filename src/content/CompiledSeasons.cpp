/*
 * Writes seasons and their levels as a flat run of values and reads them back. Nothing in the
 * bytes names a field, so Compile with WriteLevel and ReadRecords with ReadLevel must keep the
 * same order and widths, and a change to them needs a new FormatVersion. Read checks the header
 * before passing the rest to ReadRecords. Decoding goes on after a bad length, on zeros, and the
 * failure is looked at once at the end.
 */
#include "content/CompiledSeasons.h"

#include <bit>
#include <cstring>

#include "content/ContentStamp.h"

namespace TavroWordGame {
namespace {

constexpr char kMagic[4] = {'T', 'V', 'S', 'N'};
constexpr std::size_t kHeaderSize = CompiledSeasons::HeaderSize;

// Appends values to a growing vector. Texts carry their length first: Text counts 16-bit units and
// Bytes counts bytes, so Text of "Hi" takes 4 + 4 bytes and Bytes of it 4 + 2.
class Writer {
 public:
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  // A negative number passes as its two's complement bits, -1 as four bytes of 255, and the
  // reader's I32 turns it back.
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Text(std::u16string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    for (char16_t unit : text) Little(unit, 2);
  }
  void Bytes(std::string_view text) {
    U32(static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
  std::vector<uint8_t> bytes;

 private:
  void Little(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
};

// Every read past the end fails the reader; later reads then give zeros.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  // For a value that was read whole but is not allowed.
  void Fail() { failed_ = true; }
  bool AtEnd() const { return next_ == bytes_.size(); }

  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // A count of things each at least `each` bytes long: more than the bytes left is damage.
  uint32_t Count(std::size_t each) {
    const uint32_t count = U32();
    // Divides instead of multiplying, so a huge count cannot overflow. With 40 bytes left and 24
    // for each, a count of 2 fails. Returning 0 keeps callers from allocating for a damaged count.
    if (each > 0 && count > Left() / each) failed_ = true;
    return failed_ ? 0 : count;
  }
  // Into a string in place, so that short texts are never built twice.
  void Text(std::u16string& text) {
    const uint32_t count = Count(2);
    // After a failure the count is 0: the text becomes empty and the position stays.
    text.resize(count);
    const uint8_t* at = bytes_.data() + next_;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(text.data(), at, 2 * std::size_t{count});
    } else {
      for (char16_t& unit : text) {
        unit = static_cast<char16_t>(at[0] | at[1] << 8);
        at += 2;
      }
    }
    next_ += 2 * std::size_t{count};
  }
  std::string Bytes() {
    const uint32_t count = Count(1);
    if (failed_) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + next_), count);
    next_ += count;
    return text;
  }

 private:
  // Cannot wrap, as each read checks its length before it moves next_.
  std::size_t Left() const { return bytes_.size() - next_; }
  uint64_t Little(int count) {
    if (failed_ || Left() < static_cast<std::size_t>(count)) {
      failed_ = true;
      return 0;
    }
    uint64_t v = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Fills the low bytes of v; for a count of 4 the upper half stays zero.
      std::memcpy(&v, bytes_.data() + next_, static_cast<std::size_t>(count));
    } else {
      for (int i = 0; i < count; ++i) v |= uint64_t{bytes_[next_ + static_cast<std::size_t>(i)]} << (8 * i);
    }
    next_ += static_cast<std::size_t>(count);
    return v;
  }

  std::span<const uint8_t> bytes_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

void WriteLevel(Writer& out, const LevelDataClass& level) {
  out.Text(level.name);
  out.I32(level.rewardCoin);
  out.U32(static_cast<uint32_t>(level.answers.size()));
  for (const std::u16string& answer : level.answers) out.Text(answer);
  out.Text(level.duplicateWords);
  out.I32(static_cast<int32_t>(level.tutorialType));
  out.Text(level.msgTutorial);
}

void ReadLevel(Reader& in, LevelDataClass& level) {
  in.Text(level.name);
  level.rewardCoin = in.I32();
  // An answer takes at least the 4 bytes of its length.
  level.answers.resize(in.Count(4));
  for (std::u16string& answer : level.answers) in.Text(answer);
  in.Text(level.duplicateWords);
  const int32_t tutorial = in.I32();
  // Checked as a plain number first, so that a value outside the range is not stored as a
  // TutorialType.
  if (tutorial < static_cast<int32_t>(TutorialType::Nothing) ||
      tutorial > static_cast<int32_t>(TutorialType::ShowExtraWordReward)) {
    in.Fail();
  } else {
    level.tutorialType = static_cast<TutorialType>(tutorial);
  }
  in.Text(level.msgTutorial);
}

}  // namespace

std::vector<uint8_t> CompiledSeasons::Compile(const std::vector<SeasonGameClass>& seasons, uint64_t sourceChecksum) {
  Writer out;
  out.bytes.insert(out.bytes.end(), std::begin(kMagic), std::end(kMagic));
  out.U32(FormatVersion);
  out.U64(sourceChecksum);
  // Holds bytes 16 to 23, after 4 of magic, 4 of version and 8 of source checksum; it is filled in
  // once the records are written.
  out.U64(0);  // the body's checksum, below
  out.U32(static_cast<uint32_t>(seasons.size()));
  for (const SeasonGameClass& season : seasons) {
    out.Text(season.name);
    out.Bytes(season.icon.name);
    out.I32(season.rewardCoin);
    out.Bytes(season.Assets.deckSpr.name);
    out.Bytes(season.Assets.answerBGSpr.name);
    out.U32(static_cast<uint32_t>(season.Levels.size()));
    for (const LevelDataClass& level : season.Levels) WriteLevel(out, level);
  }
  // Starts after the header, so the number of seasons, the first value there, is covered as well.
  const uint64_t body = ContentStamp::Checksum(FileName, std::span<const uint8_t>(out.bytes).subspan(kHeaderSize));
  for (std::size_t i = 0; i < 8; ++i) out.bytes[16 + i] = static_cast<uint8_t>(body >> (8 * i));
  // A member is not moved by a plain return, which would copy all the bytes.
  return std::move(out.bytes);
}

std::optional<std::vector<SeasonGameClass>> CompiledSeasons::Read(std::span<const uint8_t> bytes,
                                                                  uint64_t sourceChecksum, std::string& why) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "is not a compiled seasons file";
    return std::nullopt;
  }
  // Spans the 20 header bytes after the magic, exactly the three reads below, so they cannot fail.
  Reader header(bytes.subspan(sizeof kMagic, kHeaderSize - sizeof kMagic));
  const uint32_t version = header.U32();
  const uint64_t source = header.U64();
  const uint64_t body = header.U64();
  if (version != FormatVersion) {
    why = "is of format version " + std::to_string(version) + ", not " + std::to_string(FormatVersion);
    return std::nullopt;
  }
  // Tested before the body's checksum, so a stale file is turned down without going through its
  // records.
  if (source != sourceChecksum) {
    why = "was compiled from another seasons.json";
    return std::nullopt;
  }
  if (body != ContentStamp::Checksum(FileName, bytes.subspan(kHeaderSize))) {
    why = "is damaged (its checksum does not match)";
    return std::nullopt;
  }
  return ReadRecords(bytes.subspan(kHeaderSize), why);
}

std::optional<std::vector<SeasonGameClass>> CompiledSeasons::ReadRecords(std::span<const uint8_t> body,
                                                                         std::string& why) {
  Reader in(body);
  // The least a season takes is 24 bytes: three text lengths and the name's, the reward and the
  // number of levels, 4 bytes each.
  std::vector<SeasonGameClass> seasons(in.Count(24));
  for (SeasonGameClass& season : seasons) {
    in.Text(season.name);
    season.icon.name = in.Bytes();
    season.rewardCoin = in.I32();
    season.Assets.deckSpr.name = in.Bytes();
    season.Assets.answerBGSpr.name = in.Bytes();
    // A level's least is also 24: name, reward, number of answers, duplicate words, tutorial type
    // and message, 4 bytes each when empty.
    season.Levels.resize(in.Count(24));
    for (LevelDataClass& level : season.Levels) ReadLevel(in, level);
  }
  // One test covers every read above, since a failure stays set. Bytes left over are refused too,
  // as they mean the records were not read as written.
  if (in.Failed() || !in.AtEnd()) {
    why = "is damaged (its records do not fill it exactly)";
    return std::nullopt;
  }
  return seasons;
}

}  // namespace TavroWordGame
